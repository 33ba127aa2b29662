/*
 * Keeps one session record for each player, with the digest of the current token and those of up
 * to eight earlier ones. `OpenSession` moves the old digest to the replaced list and answers a new
 * token, of which only the digest is stored. `CheckSession` looks in both places, and so can tell
 * a token put out by a later login from an unknown one.
 */
#include "server/core/sessions.h"

#include "server/core/secrets.h"
#include "server/state/accounts.pb.h"

namespace server {

std::string OpenSession(Context& player, const std::string& account_id, const std::string& lang) {
  constexpr int kRemembered = 8;
  auto& session = player.Edit<state::Session>();
  if (session.has_token_digest()) session.add_replaced_digests(session.token_digest());
  // Drops the oldest, which is first. Each login adds at most one, so dropping one is enough.
  if (session.replaced_digests_size() > kRemembered) session.mutable_replaced_digests()->DeleteSubrange(0, 1);

  std::string token = NewToken();
  session.set_token_digest(Digest(token));
  session.set_account_id(account_id);
  // "en-US" is kept as "en", the form that `InLanguage` compares with.
  session.set_lang(lang.substr(0, 2));
  session.set_login_time(player.now());
  // The queries after login bring everything that was waiting.
  player.records().Remove<state::PushQueue>(player.user_id());
  // A new session counts its requests anew.
  player.records().Remove<state::RequestLog>(player.user_id());
  return token;
}

SessionState CheckSession(Records& records, const std::string& user_id, const std::string& digest) {
  const auto& session = records.Get<state::Session>(user_id);
  if (session.token_digest() == digest) return SessionState::kValid;
  return std::ranges::count(session.replaced_digests(), digest) > 0 ? SessionState::kReplaced
                                                                    : SessionState::kUnknown;
}

const std::string& LanguageOf(const Context& player) { return player.Get<state::Session>().lang(); }

}  // namespace server
