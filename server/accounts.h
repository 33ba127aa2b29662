#pragma once

#include "server/core/routes.h"

namespace server {

// The stand-in for the publisher's account service, under "/account/". Calls and answers are JSON.
void AddAccountRoutes(Routes& routes);

// Of an account's name, in bytes.
inline constexpr size_t kLongestName = 64;

// The id of the account with that name, in any case.
std::optional<std::string> FindAccount(Context& context, const std::string& name);
// Answers the new id. Refuses with "invalid_char", "short_password" or "name_taken".
std::string RegisterAccount(Context& context, const std::string& name, const std::string& password);

// Of the record that gives an account's user id on one server.
std::string CharacterKey(int server_id, const std::string& account_id);

// A single-sign-on token that the game login takes with the account id. Only its digest is kept.
std::string NewSignInToken(Context& context, const std::string& account_id);
bool HasPassword(Context& context, const std::string& account_id, const std::string& password);
bool HasToken(Context& context, const std::string& account_id, const std::string& token);

}  // namespace server
