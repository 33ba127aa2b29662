#pragma once

#include <memory>
#include <string>

#include "lib/scene_host.h"
#include "scene/screen_registry.h"

namespace game {

// Drives every frame, and switches the top-level scenes.
class SceneManager final : public SceneHost {
 public:
  static constexpr engine::Size kDesignSize{640, 1136};

  SceneManager(Services& services, Mirrors& mirrors);
  // The manager behind a screen's host, for the scene room's screens. Every host is a manager.
  static SceneManager& Of(const ScreenContext& context) {
    return dynamic_cast<SceneManager&>(context.scene_manager);
  }

  // Starts the tick: the server clock, then the running scene's `Update`. `Clear` stops it.
  void Init();
  void Clear() { tick_.Cancel(); }

  void ChangeScene(const ScreenRequest& request) override { EnterScene(request); }
  // The same, handing out the new scene.
  Scene& EnterScene(const ScreenRequest& asked);
  // Over the running scene, with no arguments and without any of that bookkeeping.
  template <ScreenArguments Arguments>
  void PushScene() {
    PushScene(Arguments{});
  }

  const std::string& GetCurrentSceneName() const override { return current_scene_name_; }
  // Null during the start logo.
  Scene* RunningScene() const;
  std::string_view RunningSceneName() const override;

  // Every screen that can be asked for.
  ScreenRegistry& screens() { return screens_; }
  const ScreenContext& context() const { return context_; }

  void setDesignLayout();
  void setBorderShow(bool show);
  // Null when the screen is not wider than the design.
  std::shared_ptr<engine::Node> createBorder() const;

  void createLogo(engine::Node& scene);
  // To the second logo.
  void changeLogo();

 private:
  const ScreenRegistry::SceneMaker& MakerOf(const std::string& name) const;
  void PushScene(const ScreenRequest& request);
  void AttachBorder(engine::Node* scene);
  void RefitBorder();

  Services& services_;
  ScreenContext context_;
  ScreenRegistry screens_;
  std::string current_scene_name_;
  std::weak_ptr<engine::Node> newest_scene_;
  std::weak_ptr<engine::Node> border_layer_;
  bool border_shown_ = true;
  std::weak_ptr<engine::Node> logo_scene_;
  engine::Subscription tick_;
  engine::Subscription on_resize_;
};

}  // namespace game
