/*
 * Declares the scene that owns the leader-creation panel and its prompt, and updates both in each
 * frame.
 */
#pragma once

#include "lib/scene_screens.h"
#include "scene/scene.h"
#include "ui/common/prompt_panel.h"
#include "ui/login/create_leader_panel.h"

namespace game {

// A player's first stop on a server.
class CreateLeaderScene : public Scene {
 public:
  using Scene::Scene;

  void Update(double elapsed) override;

 protected:
  void Entered() override;

 private:
  void OnResult(const std::string& result);
  void ReportRegistration();

  // Both panels need `context()`, which works here because the base is constructed before the
  // members.
  CreateLeaderPanel panel_{context()};
  PromptPanel prompt_panel_{context()};
};

}  // namespace game
