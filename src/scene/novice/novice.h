#pragma once

#include "protocol/codec.h"
#include "scene/sub_scene.h"
#include "util/client_constants.h"

namespace game {

namespace event {
// A place in the game where a lesson may begin, such as the first golem that the mine shows.
struct TriggerNoviceGuide {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::trigger_novice_guide;

  client_constants::NOVICE_TRIGGER_TYPE type;
  int parameter = 0;
};
}  // namespace event

// The tutorial's overlay, which the world scene lays over everything but its boxes. The world scene
// offers it the moments where a lesson may begin, and while it shows, the touches and the server's
// messages that the lesson waits for.
class Novice : public SubScene {
 public:
  using SubScene::SubScene;

  // Answers whether a lesson starts there; it then becomes the current one.
  virtual bool Trigger(client_constants::NOVICE_TRIGGER_TYPE type, int parameter) = 0;
  // Shows the overlay and plays the current lesson.
  virtual void Show() = 0;
  // Puts the overlay away; the lesson does not go on.
  using SubScene::Hide;
  virtual void Hide() { root().SetVisible(false); }
  // Whether it keeps touches from the screens below.
  virtual bool CanSwallowTouchEvent() const = 0;
  // A touch that it kept has ended.
  virtual void OnTouch() = 0;
  // The last message of the server, for steps that wait for one.
  virtual void OnRecvMsg(const std::string& name, const protocol::Message& content) = 0;
};

}  // namespace game
