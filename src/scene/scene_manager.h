#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scene/screen_registry.h"

namespace engine {
class EditBox;
class TextField;
}  // namespace engine

namespace game {

// Drives every frame, and switches the top-level scenes.
class SceneManager {
 public:
  static constexpr engine::Size kDesignSize{640, 1136};

  SceneManager(Services& services, Mirrors& mirrors);

  // Starts the tick: the server clock, then the running scene's `Update`. `Clear` stops it.
  void Init();
  void Clear() { tick_.Cancel(); }

  // The new scene enters at the start of the next frame. The old one's event handlers are dropped at
  // once. "download" is another name for "login". Throws for a name that is no scene's.
  Scene& ChangeScene(const ScreenRequest& request);
  // Over the running scene, with no arguments and without any of that bookkeeping.
  template <ScreenArguments Arguments>
  void PushScene() {
    PushScene(Arguments{});
  }

  // Of the last change, which may not have entered yet.
  const std::string& GetCurrentSceneName() const { return current_scene_name_; }
  // Null, and empty, during the start logo.
  Scene* RunningScene() const;
  std::string_view RunningSceneName() const;

  ScreenRegistry& screens() { return screens_; }
  const ScreenContext& context() const { return context_; }

  void setDesignLayout();
  void setBorderShow(bool show);
  // Null when the screen is not wider than the design.
  std::shared_ptr<engine::Node> createBorder() const;

  void createLogo(engine::Node& scene);
  // To the second logo.
  void changeLogo();

  // Hides the field and puts an edit box that looks like it in its place.
  static engine::EditBox& createEditBox(engine::TextField& field, std::optional<float> font_size = std::nullopt);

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
