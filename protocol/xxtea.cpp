#include "protocol/xxtea.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace protocol::xxtea {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9;

uint32_t RoundCount(size_t words) { return static_cast<uint32_t>(6 + 52 / words); }

// What a round adds to one word: a mix of its two neighbours, the key word that the round and the
// place choose, and the round's sum. Inline, since every word of every message passes through it
// some six times each way.
inline uint32_t Mix(uint32_t before, uint32_t after, uint32_t sum, uint32_t key_word) {
  return ((before >> 5 ^ after << 2) + (after >> 3 ^ before << 4)) ^ ((sum ^ after) + (key_word ^ before));
}

// The words are little-endian on the wire, as they are in memory here.
static_assert(std::endian::native == std::endian::little);

std::vector<uint32_t> ToWords(std::string_view bytes, size_t count) {
  std::vector<uint32_t> words(count);
  std::memcpy(words.data(), bytes.data(), std::min(bytes.size(), count * 4));
  return words;
}

std::string ToBytes(std::span<const uint32_t> words, size_t count) {
  std::string bytes(count, '\0');
  std::memcpy(bytes.data(), words.data(), std::min(count, words.size() * 4));
  return bytes;
}

}  // namespace

// Each word takes its left neighbour as it has just become, so that neighbour stays at hand in
// `before` rather than being read again.
void EncryptWords(std::span<uint32_t> words, const Key& key) {
  const size_t last = words.size() - 1;
  for (uint32_t round = 1, rounds = RoundCount(words.size()); round <= rounds; ++round) {
    const uint32_t sum = round * kDelta;
    const uint32_t choice = sum >> 2;
    uint32_t before = words[last];
    for (size_t at = 0; at < last; ++at)
      before = words[at] += Mix(before, words[at + 1], sum, key[(at ^ choice) & 3]);
    words[last] += Mix(before, words[0], sum, key[(last ^ choice) & 3]);
  }
}

// The other way, from the last word down, each word's left neighbour is still as it was.
void DecryptWords(std::span<uint32_t> words, const Key& key) {
  const size_t last = words.size() - 1;
  for (uint32_t round = RoundCount(words.size()); round >= 1; --round) {
    const uint32_t sum = round * kDelta;
    const uint32_t choice = sum >> 2;
    words[last] -= Mix(words[last == 0 ? 0 : last - 1], words[0], sum, key[(last ^ choice) & 3]);
    uint32_t after = words[last];
    for (size_t at = last; at-- > 1;) after = words[at] -= Mix(words[at - 1], after, sum, key[(at ^ choice) & 3]);
    if (last > 0) words[0] -= Mix(words[last], after, sum, key[choice & 3]);
  }
}

Key makeKey(uint64_t seed) {
  Key key{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  EncryptWords(key, {});
  return key;
}

size_t WordsFor(size_t bytes) { return std::max<size_t>((bytes + 3) / 4, 1) + 1; }

void EncryptInPlace(std::span<uint32_t> words, size_t bytes, const Key& key) {
  words.back() = static_cast<uint32_t>(bytes);
  EncryptWords(words, key);
}

std::optional<size_t> DecryptInPlace(std::span<uint32_t> words, const Key& key) {
  if (words.size() < 2) return std::nullopt;
  DecryptWords(words, key);
  if (WordsFor(words.back()) != words.size()) return std::nullopt;
  return words.back();
}

std::string encrypt(std::string_view bytes, const Key& key) {
  std::vector<uint32_t> words = ToWords(bytes, WordsFor(bytes.size()));
  EncryptInPlace(words, bytes.size(), key);
  return ToBytes(words, words.size() * 4);
}

std::optional<std::string> decrypt(std::string_view bytes, const Key& key) {
  if (bytes.size() < 8 || bytes.size() % 4 != 0) return std::nullopt;
  std::vector<uint32_t> words = ToWords(bytes, bytes.size() / 4);
  const std::optional<size_t> count = DecryptInPlace(words, key);
  if (!count) return std::nullopt;
  return ToBytes(words, *count);
}

}  // namespace protocol::xxtea
