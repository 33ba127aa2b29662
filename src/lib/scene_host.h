#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/screen_request.h"

namespace engine {
class EditBox;
class TextField;
}  // namespace engine

namespace game {

// The scene manager as every screen sees it. The panels lie below the scenes, so they cannot see
// `SceneManager` itself: they reach it through this interface, which it implements, and so name or
// change the running scene without an include against the arrows. It hands out nothing of the scene
// room: the scenes and the registry are reached through `SceneManager` itself, which only that room sees.
class SceneHost {
 public:
  SceneHost() = default;
  virtual ~SceneHost() = default;
  SceneHost(const SceneHost&) = delete;
  SceneHost& operator=(const SceneHost&) = delete;

  // The new scene enters at the start of the next frame. The old one's event handlers are dropped at
  // once. "download" is another name for "login". Throws for a name that is no scene's.
  virtual void ChangeScene(const ScreenRequest& request) = 0;
  // Of the last change, which may not have entered yet.
  virtual const std::string& GetCurrentSceneName() const = 0;
  // Empty during the start logo.
  virtual std::string_view RunningSceneName() const = 0;

  // Hides the field and puts an edit box that looks like it in its place. It needs no scene, so it is
  // defined here, where the panels that take text (the leader's name, the gift code) can reach it.
  static engine::EditBox& createEditBox(engine::TextField& field, std::optional<float> font_size = std::nullopt);
};

}  // namespace game
