#pragma once

#include <string>
#include <string_view>

namespace server {

// 256 random bits as hexadecimal text.
std::string NewToken();

// SHA-256 as hexadecimal text. Tokens are stored only as their digests.
std::string Digest(std::string_view token);

// A salted, slow hash that records its own salt and rounds.
std::string HashPassword(std::string_view password, int rounds);
bool PasswordMatches(std::string_view password, const std::string& hash);

}  // namespace server
