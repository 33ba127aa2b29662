#pragma once

#include <optional>
#include <vector>

#include "lib/scene_screens.h"
#include "scene/scene.h"

namespace game {

class SceneManager;
class User;

// Between the login and the world: it runs the post-login queries and loads the world's atlases.
class LoadingScene : public Scene {
 public:
  using Scene::Scene;

  // The caller sets it in the frame in which it changes to this scene; only the world loads the atlases.
  void SetNextSceneName(ScreenRequest scene) { next_scene_ = std::move(scene); }
  void Update(double elapsed) override;

 protected:
  void Entered() override;

 private:
  void LoadAtlases();
  void WatchQueries(double elapsed);
  void Forward();

  std::optional<ScreenRequest> next_scene_;
  // Out of 100: what is shown to have been done, and what has.
  double progress_ = 0;
  double next_progress_ = 0;
  std::string last_message_;
  double stalled_seconds_ = 0;
  std::vector<engine::Subscription> loads_;
};

// Changes to the loading scene, queues the queries and names the world as where it leads, all in one frame.
void EnterLoading(SceneManager& scene_manager, User& user);

}  // namespace game
