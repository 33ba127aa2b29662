#pragma once

#include <string>

#include "server/core/context.h"

namespace server {

enum class SessionState { kValid, kReplaced, kUnknown };

// Puts out the player's earlier session and answers the new one's token.
std::string OpenSession(Context& player, const std::string& account_id, const std::string& lang);

// Of the session whose token has that digest.
SessionState CheckSession(Records& records, const std::string& user_id, const std::string& token_digest);

// The language that the player logged in with: "en", "th", or another that stands for Chinese.
const std::string& LanguageOf(const Context& player);

template <class T>
const T& InLanguage(const Context& player, const T& tw, const T& en, const T& th) {
  return LanguageOf(player) == "en" ? en : LanguageOf(player) == "th" ? th : tw;
}

}  // namespace server
