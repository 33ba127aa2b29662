/*
 * Answers the client's request for settings with a single named one, whose value is worked out for
 * the asking player by FreeTransmigrationSetting.
 */
#include "server/game_config.h"

#include "protocol/game_config.pb.h"
#include "server/troop/growth.h"

namespace server {
namespace {

void GameConfig(Context& context, const pb::GameConfig& /*request*/, pb::GameConfigRet& reply) {
  auto& setting = *reply.add_configs();
  setting.set_name("ACTIVITY_TRANSMIGRATE");
  setting.set_value(FreeTransmigrationSetting(context));
}

}  // namespace

void AddGameConfigRoutes(Routes& routes) { routes.On(GameConfig); }

}  // namespace server
