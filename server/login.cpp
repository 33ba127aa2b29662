/*
 * Logs a client in and opens its session. Login checks the chosen server, has Authenticate turn
 * the credentials into an account id, then finds or creates the character of that account on that
 * server. The character's user id, not the account id, is what the rest of the game knows the
 * player by.
 */
#include "server/login.h"

#include "protocol/session.pb.h"
#include "server/accounts.h"
#include "server/core/sessions.h"
#include "server/leader.h"
#include "server/state/accounts.pb.h"

namespace server {
namespace {

constexpr int64_t kFirstUserId = 100'001;
constexpr int kShutDown = 4;

// The account SDK's road brings an account id and its token. The inner net brings what was typed,
// and there the first login under a name registers it.
std::string Authenticate(Context& context, const pb::Login& request) {
  if (context.records().Has<state::Account>(request.user())) {
    Require(HasToken(context, request.user(), request.password()), "auth_failure");
    return request.user();
  }
  if (const std::optional<std::string> account_id = FindAccount(context, request.user())) {
    Require(HasPassword(context, *account_id, request.password()), "invalid_pwd");
    return *account_id;
  }
  try {
    return RegisterAccount(context, request.user(), request.password());
  } catch (const Refusal& refusal) {
    // Other reasons for a refused registration are folded into "invalid_pwd".
    throw Refusal{refusal.result == "invalid_char" ? "invalid_char" : "invalid_pwd"};
  }
}

void Login(Context& context, const pb::Login& request, pb::LoginRet& reply) {
  const auto& servers = context.data().Get<state::ServerListData>("servers").servers();
  const auto server = std::ranges::find(servers, request.server_id(), &state::ServerListData::Entry::id);
  Require(server != servers.end() && server->status() != kShutDown, "server_is_busy");
  const std::string account_id = Authenticate(context, request);

  auto& character = context.records().Edit<state::Character>(CharacterKey(request.server_id(), account_id));
  // One account has a separate user id on each server. A NextId of 1 gives 100001.
  if (!character.has_user_id())
    character.set_user_id(std::to_string(kFirstUserId - 1 + context.records().NextId("user")));
  // The request came without a session, so the player's own state is reached through this second
  // context.
  Context player = context.As(character.user_id());
  reply.set_reconnect_token(OpenSession(player, account_id, request.lang()));
  reply.set_user_id(player.user_id());
  reply.set_server_time(context.now());
  if (!HasLeader(player)) reply.set_result("create_leader");
}

}  // namespace

// Login is what opens a session, so it cannot require one.
void AddLoginRoutes(Routes& routes) { routes.On(Login, /*needs_session=*/false); }

}  // namespace server
