#include "protocol/xxtea.h"

#include <vector>

namespace protocol::xxtea {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9;

uint32_t RoundCount(size_t words) { return static_cast<uint32_t>(6 + 52 / words); }

// What a round adds to one word: a mix of its two neighbours, the key and the round's sum. Inline,
// since every word of every message passes through it some six times each way.
inline uint32_t Mix(uint32_t before, uint32_t after, size_t at, uint32_t sum, const Key& key) {
  const uint32_t key_word = key[(at ^ (sum >> 2)) & 3];
  return ((before >> 5 ^ after << 2) + (after >> 3 ^ before << 4)) ^ ((sum ^ after) + (key_word ^ before));
}

size_t WordsFor(size_t bytes) { return std::max<size_t>((bytes + 3) / 4, 1) + 1; }

std::vector<uint32_t> ToWords(std::string_view bytes, size_t count) {
  std::vector<uint32_t> words(count);
  for (size_t i = 0; i < bytes.size(); ++i) words[i / 4] |= uint32_t{static_cast<uint8_t>(bytes[i])} << (i % 4 * 8);
  return words;
}

std::string ToBytes(std::span<const uint32_t> words, size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(words[i / 4] >> (i % 4 * 8));
  return bytes;
}

}  // namespace

void EncryptWords(std::span<uint32_t> words, const Key& key) {
  const size_t last = words.size() - 1;
  for (uint32_t round = 1, rounds = RoundCount(words.size()); round <= rounds; ++round) {
    const uint32_t sum = round * kDelta;
    for (size_t at = 0; at < last; ++at)
      words[at] += Mix(words[at == 0 ? last : at - 1], words[at + 1], at, sum, key);
    words[last] += Mix(words[last == 0 ? 0 : last - 1], words[0], last, sum, key);
  }
}

void DecryptWords(std::span<uint32_t> words, const Key& key) {
  const size_t last = words.size() - 1;
  for (uint32_t round = RoundCount(words.size()); round >= 1; --round) {
    const uint32_t sum = round * kDelta;
    words[last] -= Mix(words[last == 0 ? 0 : last - 1], words[0], last, sum, key);
    for (size_t at = last; at-- > 0;) words[at] -= Mix(words[at == 0 ? last : at - 1], words[at + 1], at, sum, key);
  }
}

Key makeKey(uint64_t seed) {
  Key key{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  EncryptWords(key, {});
  return key;
}

std::string encrypt(std::string_view bytes, const Key& key) {
  std::vector<uint32_t> words = ToWords(bytes, WordsFor(bytes.size()));
  words.back() = static_cast<uint32_t>(bytes.size());
  EncryptWords(words, key);
  return ToBytes(words, words.size() * 4);
}

std::optional<std::string> decrypt(std::string_view bytes, const Key& key) {
  if (bytes.size() < 8 || bytes.size() % 4 != 0) return std::nullopt;
  std::vector<uint32_t> words = ToWords(bytes, bytes.size() / 4);
  DecryptWords(words, key);
  if (WordsFor(words.back()) != words.size()) return std::nullopt;
  return ToBytes(words, words.back());
}

}  // namespace protocol::xxtea
