#pragma once

#include <vector>

#include "scene/scene.h"

namespace game {

namespace screen {
struct LoadingScene {
  static constexpr std::string_view kName = "loading";
};
}  // namespace screen

// Between the login and the world: it runs the post-login queries and loads the world's atlases.
class LoadingScene : public Scene {
 public:
  using Scene::Scene;

  void Update(double elapsed) override;

 protected:
  void Entered() override;

 private:
  void LoadAtlases();
  void WatchQueries(double elapsed);
  void Forward();

  // Out of 100: what is shown to have been done, and what has.
  double progress_ = 0;
  double next_progress_ = 0;
  std::string last_message_;
  double stalled_seconds_ = 0;
  std::vector<engine::Subscription> loads_;
};

}  // namespace game
