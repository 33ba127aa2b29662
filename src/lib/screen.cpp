/*
 * Gives screens their common tools: a checked root node, text and click helpers, and a dispatcher
 * that can take over input for a while. The dispatcher must be made before it is pushed, and
 * popping puts back the one that was current at the push.
 */
#include "lib/screen.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/widget/button.h"
#include "engine/widget/layouts.h"

namespace game {

engine::Node& Screen::root() const {
  if (!root_node_) throw engine::Error("a screen was used before its Init: " + name_);
  return *root_node_;
}

void Screen::LoadLayout(const std::string& file) { SetRootNode(engine().layouts().Load(file)); }

void Screen::SetText(std::string_view path, std::string text) const {
  auto* button = dynamic_cast<engine::Button*>(root().FindOrNull(path));
  (button ? button->title() : Find<engine::Text>(path)).SetString(std::move(text));
}

void Screen::OnClick(engine::Widget& widget, std::function<void()> action) const {
  widget.OnRelease([&audio = audio(), action = std::move(action)] {
    audio.PlayEffect("click");
    action();
  });
}

void Screen::MakeEventDispatcher() { event_dispatcher_ = engine().input().MakeDispatcher(); }

void Screen::PushEventDispatcher() {
  // A second push would save this screen's own dispatcher as the origin and lose the one to return
  // to.
  if (!event_dispatcher_ || origin_event_dispatcher_) throw engine::Error(name_ + " has no dispatcher to push");
  origin_event_dispatcher_ = engine().input().dispatcher();
  engine().input().SetDispatcher(event_dispatcher_);
}

void Screen::PopEventDispatcher() {
  if (!origin_event_dispatcher_) throw engine::Error(name_ + " has pushed no dispatcher");
  // Emptying the saved origin is what allows the next push.
  engine().input().SetDispatcher(std::exchange(origin_event_dispatcher_, nullptr));
}

}  // namespace game
