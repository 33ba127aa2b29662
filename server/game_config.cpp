#include "server/game_config.h"

#include "protocol/game_config.pb.h"

namespace server {
namespace {

void GameConfig(Context& context, const pb::GameConfig& /*request*/, pb::GameConfigRet& reply) {
  reply = context.data().Get<pb::GameConfigRet>("game_config");
}

}  // namespace

void AddGameConfigRoutes(Routes& routes) { routes.On(GameConfig); }

}  // namespace server
