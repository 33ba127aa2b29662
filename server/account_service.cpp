/*
 * Answers the three JSON calls by which a client signs in or makes an account. `Salt` comes first
 * and steers the client: an account with a stored digest goes on to `SignIn`, any other name to
 * `ResetPassword` with a token. Between calls, an account's salt and token digest wait in a
 * `ServiceSignIn` record under its lower-case name, while a name without an account is tracked
 * only by its signed token. Both paths end in `SignedIn`.
 */
#include "server/account_service.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>

#include "server/accounts.h"
#include "server/core/json.h"
#include "server/core/secrets.h"
#include "server/state/accounts.pb.h"

namespace server {
namespace {

// No such account or call; the name is taken.
constexpr int kUnknown = 40001;
// Also the answer when the password is not valid Base64 or the client's digest of it does not
// agree.
constexpr int kWrongPassword = 40002;

std::string Base64(const unsigned char* bytes, size_t size) {
  // `EVP_EncodeBlock` writes four characters for each three bytes or part of them, and then a NUL.
  // For a digest of 20 bytes that is 28 + 1, exactly the 6 * 4 + 5 reserved; the resize drops the
  // NUL.
  std::string text(size / 3 * 4 + 5, '\0');
  text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size)));
  return text;
}

std::optional<std::string> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  const int size =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (size < 0) return std::nullopt;
  // `EVP_DecodeBlock` counts padding as zero bytes: "TQ==" decodes to 3, and taking off its two
  // "=" leaves the 1 real byte.
  bytes.resize(size - std::ranges::count(text, '='));
  return bytes;
}

// As the client makes it: the Base64 text of the SHA-1 digest.
std::string Sha1Text(const std::string& text) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return Base64(digest.data(), digest.size());
}

std::string Refused(int code) { return Json{{"errcode", code}}.dump(); }

// Folding the case lets "Bob" and "BOB" share one record and one signature. The cast matters
// because `tolower` is undefined for negative values.
std::string NameKey(const std::string& name) {
  std::string key = name;
  for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return "service:" + key;
}

std::string SignedIn(Context& context, const std::string& account_id) {
  return Json{{"openid", account_id}, {"access_token", NewSignInToken(context, account_id)}, {"is_admin", false}}
      .dump();
}

// How long a token for a name without an account stays good.
constexpr int64_t kNewNameTokenSeconds = 600;

// Made on first use and then kept, since a name token can only be checked with the key that signed
// it. If no random bytes come, it throws before the record exists, so a later call can try again.
const std::string& ServiceKey(Context& context) {
  constexpr char kKey[] = "account service";
  if (!context.records().Has<state::ServiceKey>(kKey)) {
    std::array<unsigned char, 32> key{};
    if (RAND_bytes(key.data(), key.size()) != 1) throw std::runtime_error("no randomness for a key");
    context.records().Edit<state::ServiceKey>(kKey).set_key(key.data(), key.size());
  }
  return context.records().Get<state::ServiceKey>(kKey).key();
}

std::string Signature(Context& context, const std::string& name, const std::string& body) {
  const std::string& key = ServiceKey(context);
  // Signing the name along with the body ties a token to that name; it fails for any other.
  const std::string signed_text = NameKey(name) + "\n" + body;
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(signed_text.data()), signed_text.size(), mac.data(), &size);
  return Digest(std::string(reinterpret_cast<const char*>(mac.data()), size));
}

// A token for a name that has no account: it carries its own time limit and signature, so that
// nothing needs storing for a name that anybody may ask about.
std::string NewNameToken(Context& context, const std::string& name) {
  // At time 1000 the body is "1600." and a random token, and the signature follows after another
  // dot.
  const std::string body = fmt::format("{}.{}", context.now() + kNewNameTokenSeconds, NewToken());
  return body + "." + Signature(context, name, body);
}

bool IsNewNameToken(Context& context, const std::string& name, const std::string& token) {
  // The body has a dot of its own, so the split is at the last one; the signature's text must
  // therefore never contain a dot.
  const size_t dot = token.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string body = token.substr(0, dot);
  const std::string expected = Signature(context, name, body);
  const std::string given = token.substr(dot + 1);
  // The sizes are compared first because `CRYPTO_memcmp` reads the same number of bytes from both.
  if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0)
    return false;
  // Parsing stops at the first dot, which leaves just the time limit. The limit itself still
  // counts as in time: 1600 passes, 1601 does not.
  const int64_t until = std::strtoll(body.c_str(), nullptr, 10);
  return context.now() <= until;
}

// An account whose digest is known signs in with it; any other name gets a token, with which the
// next call proves the password and sets the digest, or makes the account. Only a name that has an
// account keeps what the call handed out.
std::string Salt(Context& context, const Json& call) {
  const std::string name = Text(call, "account");
  // Names refused here get no token, so `ResetPassword` cannot register them either.
  if (name.empty() || name.size() > kLongestName) return Refused(kUnknown);
  const std::optional<std::string> account_id = FindAccount(context, name);
  if (!account_id) return Json{{"salt", NewToken()}, {"access_token", NewNameToken(context, name)}}.dump();

  // Each call overwrites the last salt, so only the newest one works.
  auto& pending = context.records().Edit<state::ServiceSignIn>(NameKey(name));
  pending.set_salt(NewToken());
  Json reply = {{"salt", pending.salt()}};
  if (context.records().Get<state::Account>(*account_id).has_password_digest_hash()) {
    // Drops a token left by an earlier call; without a token digest, `ResetPassword` refuses this
    // account.
    pending.clear_token_digest();
    reply["is_new"] = true;
  } else {
    const std::string token = NewToken();
    // Only the digest is kept; `ResetPassword` digests the token it receives and compares the two.
    pending.set_token_digest(Digest(token));
    reply["access_token"] = token;
  }
  return reply.dump();
}

std::string SignIn(Context& context, const Json& call) {
  const std::string name = Text(call, "account");
  const std::optional<std::string> account_id = FindAccount(context, name);
  const std::string salt = Text(call, "salt");
  // The test for an empty salt is needed because a used salt is cleared, and a cleared field reads
  // as empty and would match.
  if (!account_id || salt.empty() || salt != context.records().Get<state::ServiceSignIn>(NameKey(name)).salt())
    return Refused(kUnknown);
  // A salt is good for one call.
  context.records().Edit<state::ServiceSignIn>(NameKey(name)).clear_salt();
  const auto& account = context.records().Get<state::Account>(*account_id);
  // The salt is already spent here, so after a wrong password the client must ask for a new one.
  if (!PasswordMatches(context, Text(call, "passwd"), account.password_digest_hash()))
    return Refused(kWrongPassword);
  return SignedIn(context, *account_id);
}

std::string ResetPassword(Context& context, const Json& call) {
  const std::string name = Text(call, "account");
  std::optional<std::string> account_id = FindAccount(context, name);
  if (account_id) {
    const auto& pending = context.records().Get<state::ServiceSignIn>(NameKey(name));
    if (!pending.has_token_digest() || pending.token_digest() != Digest(Text(call, "token")))
      return Refused(kUnknown);
    // Removed before the password is looked at, so a token allows one attempt and a failure sends
    // the client back to `Salt`.
    context.records().Remove<state::ServiceSignIn>(NameKey(name));
  } else if (!IsNewNameToken(context, name, Text(call, "token"))) {
    return Refused(kUnknown);
  }

  const std::optional<std::string> password = FromBase64(Text(call, "originpwd"));
  if (!password) return Refused(kWrongPassword);
  const auto& salt = context.data().Get<state::AccountServiceData>("accounts").common_salt();
  const std::string digest = Sha1Text(*password + salt);
  // The client must reach the same digest from the password, the common salt and its own seed
  // before that digest is stored.
  if (Text(call, "passwd") != Sha1Text(digest + Text(call, "seed"))) return Refused(kWrongPassword);

  // An existing account has to show the password it already has, so this call adds a digest but
  // does not change the password.
  if (account_id && !HasPassword(context, *account_id, *password)) return Refused(kWrongPassword);
  if (!account_id) {
    try {
      account_id = RegisterAccount(context, name, *password);
    } catch (const Refusal&) {
      return Refused(kUnknown);
    }
  }
  // From now on `Salt` hands out no token for this account, and `SignIn` takes over.
  context.records().Edit<state::Account>(*account_id).set_password_digest_hash(HashOfNewPassword(context, digest));
  return SignedIn(context, *account_id);
}

}  // namespace

void AddAccountServiceRoutes(Routes& routes) {
  routes.web["/account-server/v1/signinsalt.json"] = JsonRoute(Salt);
  routes.web["/account-server/v1/signin.json"] = JsonRoute(SignIn);
  routes.web["/account-server/v1/resetpwd.json"] = JsonRoute(ResetPassword);
}

}  // namespace server
