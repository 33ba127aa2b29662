#include "scene/loading_scene.h"

#include <cmath>

#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "logic/store.h"
#include "logic/user.h"
#include "scene/login_scene.h"
#include "scene/scene_manager.h"
#include "scene/world/world_scene.h"
#include "util/network.h"

namespace game {
namespace {

// Five tasks: four atlases and the queries.
constexpr double SINGLE_TASK_PROGRESS = 20;
constexpr double kPatienceSeconds = 10;
// Where each of the six figures is seen on the road.
constexpr const char* kRoads[] = {"forest", "countryro", "mountain", "dforest", "beach", "desertoa"};

}  // namespace

void LoadingScene::Entered() {
  const int skin = engine().random().Int(1, 6);
  auto& road = Add<engine::Image>(std::string("battle_background/") + kRoads[skin - 1] + ".png");
  road.SetPosition({320, 568});
  // Drawn at half size, as the battle room shows it.
  road.SetScale(2);
  const auto figure = services().skeleton_manager.GetNode("loading");
  figure->SetPosition({320, 568});
  figure->SetSkin(std::to_string(skin));
  figure->SetAnimation(0, "animation", true);
  AddChild(figure);
  LoadAtlases();

  graphic().RegisterEvent([this](const event::UserFinishQueryInfo&) { Forward(); });
  graphic().RegisterEvent([this](const event::LostConnection&) {
    services().network->SetSession("", "");
    scene_manager().ChangeScene(screen::LoginScene{i18n().Get("account_connect_failure")});
  });
  mirrors().user->Query();
}

void LoadingScene::LoadAtlases() {
  engine::Pictures& pictures = engine().pictures();
  pictures.RemoveAtlas("login.plist");
  for (const std::string stem : {"ui/ui", "ui/mercenary", "ui/block", "ui/carnival"}) {
    loads_.push_back(pictures.LoadTextureAsync(stem + ".png", [this, &pictures, stem] {
      Forward();
      pictures.AddAtlas(stem + ".plist");
    }));
  }
}

void LoadingScene::Forward() { next_progress_ += SINGLE_TASK_PROGRESS; }

// A lost, failed or misordered reply stops the chain for good, and nothing else would notice.
void LoadingScene::WatchQueries(double elapsed) {
  const std::string& message = services().network->cur_msg_name();
  const bool moves = message != last_message_ || progress_ < next_progress_;
  stalled_seconds_ = moves ? 0 : stalled_seconds_ + elapsed;
  last_message_ = message;
  if (stalled_seconds_ > kPatienceSeconds) graphic().DispatchEvent(event::LostConnection{});
}

void LoadingScene::Update(double elapsed) {
  mirrors().user->PollQueryMsg();
  WatchQueries(elapsed);
  progress_ = std::ceil(std::min(progress_ + SINGLE_TASK_PROGRESS * elapsed, next_progress_));
  if (progress_ < 100) return;
  progress_ = 0;
  scene_manager().ChangeScene(screen::WorldScene{});
}

}  // namespace game
