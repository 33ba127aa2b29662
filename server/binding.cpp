/*
 * Moves the player's character from the session's account to a named account whose password the
 * request proves. It goes through the servers one by one, re-keying the character from the old
 * account to the new, and finally points the session at the new account.
 */
#include "server/binding.h"

#include "protocol/session.pb.h"
#include "server/accounts.h"
#include "server/state/accounts.pb.h"

namespace server {
namespace {

// The session says whose leader moves. The request's `guest_account` is only a claim, and is not read.
void BindAccount(Context& context, const pb::BindAccount& request, pb::BindAccountRet& /*reply*/) {
  const std::string& account_id = request.user();
  Require(HasToken(context, account_id, request.password()), "invalid_pwd");
  const std::string guest_id = context.Get<state::Session>().account_id();
  // Without this, the character would be found under its own key below and refused as
  // invalid_account.
  if (account_id == guest_id) return;

  Records& records = context.records();
  for (const auto& server : context.data().Get<state::ServerListData>("servers").servers()) {
    const std::string from = CharacterKey(server.id(), guest_id);
    const std::string to = CharacterKey(server.id(), account_id);
    if (records.Get<state::Character>(from).user_id() != context.user_id()) continue;
    // A character already on the target account is not overwritten.
    Require(!records.Has<state::Character>(to), "invalid_account");
    records.Edit<state::Character>(to).set_user_id(context.user_id());
    records.Remove<state::Character>(from);
  }
  context.Edit<state::Session>().set_account_id(account_id);
}

}  // namespace

void AddBindingRoutes(Routes& routes) { routes.On(BindAccount); }

}  // namespace server
