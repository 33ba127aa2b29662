/*
 * Makes random tokens, digests text and hashes passwords with OpenSSL. `HashPassword` and
 * `PasswordMatches` share `Stretch`: a password is checked by working out the whole hash text
 * again, from the rounds and salt written in the stored one, and comparing the two. When OpenSSL
 * reports a failure, these functions throw instead of answering.
 */
#include "server/core/secrets.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {

using Block = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

std::string ToHex(const Block& block) {
  std::string text;
  // High half first: the byte 0xa3 becomes "a3", and 32 bytes become 64 characters.
  for (const unsigned char byte : block) text += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
  return text;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Stretch(std::string_view password, int rounds, std::string_view salt) {
  Block block;
  if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                         static_cast<int>(salt.size()), rounds, EVP_sha256(), block.size(), block.data())) {
    throw std::runtime_error("cannot hash a password");
  }
  // `PasswordMatches` reads the salt back up to the next space, so a salt must hold none. The
  // hexadecimal text of `NewToken` meets that.
  return fmt::format("{} {} {}", rounds, salt, ToHex(block));
}

}  // namespace

std::string NewToken() {
  Block block;
  if (RAND_bytes(block.data(), block.size()) != 1) throw std::runtime_error("no randomness for a token");
  return ToHex(block);
}

std::string Digest(std::string_view token) {
  // Every request's token is digested, and finding the algorithm by name costs more than using it.
  static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                                                      &EVP_MD_free);
  Block block;
  if (!sha256 || !EVP_Digest(token.data(), token.size(), block.data(), nullptr, sha256.get(), nullptr))
    throw std::runtime_error("cannot digest a token");
  return ToHex(block);
}

// The salt is a fresh token, so hashing one password twice gives two different texts.
std::string HashPassword(std::string_view password, int rounds) { return Stretch(password, rounds, NewToken()); }

bool PasswordMatches(std::string_view password, const std::string& hash) {
  int rounds = 0;
  std::string salt;
  // A stored text that does not start with a number and a word matches no password.
  if (!(std::istringstream(hash) >> rounds >> salt)) return false;
  const std::string candidate = Stretch(password, rounds, salt);
  // The comparison reads `hash.size()` bytes of both texts, so the sizes must be found equal
  // first. Its time does not tell where they differ.
  return candidate.size() == hash.size() && CRYPTO_memcmp(candidate.data(), hash.data(), hash.size()) == 0;
}

}  // namespace server
