/*
 * Drives the wait between login and the next scene. Each arrived atlas texture and the end of the
 * queries raise `next_progress_` by 20 through `Forward`; `Update` moves `progress_` towards that
 * target and changes scene at 100. `WatchQueries` gives up when neither the query message nor the
 * bar has moved for too long.
 */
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

}  // namespace

void LoadingScene::Entered() {
  const int skin = engine().random().Int(1, 6);
  const auto figure = services().skeleton_manager.GetNode("loading");
  figure->SetPosition({320, 568});
  figure->SetSkin(std::to_string(skin));
  figure->SetAnimation(0, "animation", true);
  AddChild(figure);
  engine::Pictures& pictures = engine().pictures();
  pictures.RemoveAtlas("login.plist");
  // The next scene must be named before this runs, or the atlases are not requested and their four
  // steps of 20 never come.
  if (next_scene_ && next_scene_->name() == screen::WorldScene::kName) LoadAtlases();

  graphic().RegisterEvent([this](const event::UserFinishQueryInfo&) {
    if (scene_manager().GetCurrentSceneName() == screen::LoadingScene::kName) Forward();
  });
  graphic().RegisterEvent(
      [this](const event::LostConnection&) { scene_manager().ChangeScene(screen::LoginScene{}); });
}

void LoadingScene::LoadAtlases() {
  engine::Pictures& pictures = engine().pictures();
  for (const std::string stem : {"ui/ui", "ui/mercenary", "ui/block", "ui/carnival"}) {
    // `stem` is captured by copy because the loop's string is gone when the load completes. The
    // plist is added only once its texture has arrived.
    loads_.push_back(pictures.LoadTextureAsync(stem + ".png", [this, &pictures, stem] {
      Forward();
      pictures.AddAtlas(stem + ".plist");
    }));
  }
}

void EnterLoading(SceneManager& scene_manager, User& user) {
  // The cast to a reference throws `std::bad_cast` if the entered scene is of another type.
  auto& loading = dynamic_cast<LoadingScene&>(scene_manager.EnterScene(screen::LoadingScene{}));
  user.Query();
  loading.SetNextSceneName(screen::WorldScene{});
}

void LoadingScene::Forward() { next_progress_ += SINGLE_TASK_PROGRESS; }

// A lost or failed reply, or a batch that ends with another message than the one awaited, stops the chain for
// good, and nothing else would notice. Giving up ends the session, so that the next login starts a new one.
void LoadingScene::WatchQueries(double elapsed) {
  const std::string& message = services().network->cur_msg_name();
  // A bar still short of its target counts as movement, so the stall is timed only while the bar
  // waits for a task.
  const bool moves = message != last_message_ || progress_ < next_progress_;
  stalled_seconds_ = moves ? 0 : stalled_seconds_ + elapsed;
  last_message_ = message;
  if (stalled_seconds_ <= kPatienceSeconds) return;
  services().network->SetSession("", "");
  graphic().DispatchEvent(event::LostConnection{});
}

void LoadingScene::Update(double elapsed) {
  mirrors().user->PollQueryMsg();
  WatchQueries(elapsed);
  // `ceil` lifts each fraction to a whole point: at 1/60 s, 0 + 0.33 becomes 1, so the bar gains a
  // point per frame and covers a task in 20 frames. `min` holds it at the target until the next
  // task ends.
  progress_ = std::ceil(std::min(progress_ + SINGLE_TASK_PROGRESS * elapsed, next_progress_));
  if (progress_ < 100) return;
  // Starting again from 0 keeps the next ordinary frame from requesting the change a second time.
  progress_ = 0;
  if (!next_scene_) throw engine::Error("no scene is named as the next");
  scene_manager().ChangeScene(*next_scene_);
}

}  // namespace game
