#pragma once

#include <functional>
#include <memory>

#include "util/event_listener.h"
#include "util/event_type.h"

namespace game {

// The UI event bus. Anyone raises events on it, and only screens listen. An event is a struct that
// names its number:
//
//   struct UpdateBag {
//     static constexpr EVENT_TYPE kType = EVENT_TYPE::update_bag;
//   };
//
// Dispatch is synchronous and re-entrant. Handlers last until the next scene change.
class Graphic {
 public:
  using Observer = std::function<void(EVENT_TYPE, const void* event)>;

  // `handler` takes a const reference to the event's struct.
  template <class Handler>
  void RegisterEvent(Handler handler) {
    using Event = HandledBy<Handler>;
    event_listener_->Register(Event::kType,
                              [handler](const void* event) { handler(*static_cast<const Event*>(event)); });
  }

  template <class Event>
  void DispatchEvent(const Event& event) {
    if (observer_) observer_(Event::kType, &event);
    // Held here, since a handler may change the scene.
    std::shared_ptr(event_listener_)->Dispatch(Event::kType, &event);
  }

  // Drops every handler. A dispatch under way runs to its end.
  void BindEventListener() { event_listener_ = std::make_shared<Listener>(); }
  void Init() { BindEventListener(); }

  // Sees every event, in every scene. For tests and tools.
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  using Listener = MultiEventListener<EVENT_TYPE, const void*>;

  std::shared_ptr<Listener> event_listener_ = std::make_shared<Listener>();
  Observer observer_;
};

}  // namespace game
