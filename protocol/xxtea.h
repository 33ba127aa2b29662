#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The cipher of the wire. Its key ships with every client, so it keeps out the curious and is no
// substitute for TLS.
namespace protocol::xxtea {

using Key = std::array<uint32_t, 4>;

Key makeKey(uint64_t seed);

// The bytes are padded with zeros to whole little-endian words, and one more word holds their count.
std::string encrypt(std::string_view bytes, const Key& key);
// Nothing for bytes that `encrypt` cannot have made with this key.
std::optional<std::string> decrypt(std::string_view bytes, const Key& key);

// The same in words that the caller holds, for a message that is written or read in place.
// How many words carry so many bytes.
size_t WordsFor(size_t bytes);
// Enciphers `WordsFor(bytes)` words whose front holds the bytes, padded with zeros.
void EncryptInPlace(std::span<uint32_t> words, size_t bytes, const Key& key);
// Deciphers the words and answers how many bytes lie at their front; nothing for words that
// `encrypt` cannot have made with this key.
std::optional<size_t> DecryptInPlace(std::span<uint32_t> words, const Key& key);

// The block cipher itself, on two or more words.
void EncryptWords(std::span<uint32_t> words, const Key& key);
void DecryptWords(std::span<uint32_t> words, const Key& key);

}  // namespace protocol::xxtea
