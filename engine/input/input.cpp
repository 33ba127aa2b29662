/*
 * Keeps the fingers that are down, each with the dispatcher it began on, and turns their positions
 * into touches for it. Callbacks may come back in here, so state is copied or taken out before
 * they run. Typed text and edit keys go to the one client that has the keyboard, and are dropped
 * if there is none.
 */
#include "engine/input/input.h"

#include <utility>

namespace engine {

Input::Input(const ErrorBoundary& errors) : errors_(errors), dispatcher_(MakeDispatcher()) {}

void Input::BeginTouch(int id, Vec2 location) {
  // An id that is still down is cancelled first, so that its claimants hear an end before the new
  // beginning.
  Lift(id, location, TouchPhase::kCancelled);
  if (!dispatcher_->enabled()) return;
  if (keyboard_client_ != nullptr && !keyboard_client_->InputArea().Contains(location))
    keyboard_closing_ = {id, keyboard_client_};
  // A copy, because a callback may lift this very finger or swap the dispatcher.
  const Finger finger = fingers_[id] = {{id, TouchPhase::kBegan, location, location, location}, dispatcher_};
  finger.dispatcher->DispatchTouches({&finger.touch, 1});
}

void Input::MoveTouch(int id, Vec2 location) {
  const auto moved = fingers_.find(id);
  if (moved == fingers_.end() || moved->second.touch.location == location) return;
  if (!IsListening(moved->second)) return Lift(id, location, TouchPhase::kCancelled);

  std::vector<Touch> touches;
  // If one finger goes from x = 10 to 14 while another rests at 50, the second is sent too, with
  // previous and location both 50.
  for (auto& [finger_id, finger] : fingers_) {
    finger.touch.phase = TouchPhase::kMoved;
    finger.touch.previous =
        std::exchange(finger.touch.location, finger_id == id ? location : finger.touch.location);
    if (IsListening(finger)) touches.push_back(finger.touch);
  }
  std::shared_ptr(dispatcher_)->DispatchTouches(touches);
}

void Input::Lift(int id, Vec2 location, TouchPhase phase) {
  // Taken out before any callback, so a nested lift of the same id finds nothing.
  const auto entry = fingers_.extract(id);
  if (!entry) return;
  Finger& finger = entry.mapped();
  const bool closes = keyboard_closing_ && keyboard_closing_->finger == id;
  if (closes && keyboard_closing_->client == keyboard_client_)
    errors_.Guard([&] { keyboard_client_->FinishComposing(); });
  finger.touch.phase = IsListening(finger) ? phase : TouchPhase::kCancelled;
  finger.touch.previous = std::exchange(finger.touch.location, location);
  finger.dispatcher->DispatchTouches({&finger.touch, 1});
  if (closes) {
    // Unless the touch gave the keyboard to another field.
    if (std::exchange(keyboard_closing_, std::nullopt)->client == keyboard_client_) CloseKeyboard();
  }
}

void Input::CancelTouches() {
  // Starts again from the front each time, as callbacks may change the map.
  while (!fingers_.empty()) {
    const Touch touch = fingers_.begin()->second.touch;
    Lift(touch.id, touch.location, TouchPhase::kCancelled);
  }
}

void Input::Tap(Vec2 location) {
  // A fresh id for each tap keeps a nested one from cancelling the tap around it.
  const int id = ++last_injected_id_;
  BeginTouch(id, location);
  EndTouch(id, location);
}

void Input::TurnWheel(Vec2 location, float notches) {
  if (dispatcher_->enabled() && fingers_.empty()) std::shared_ptr(dispatcher_)->DispatchWheel(location, notches);
}

void Input::PressBack() {
  if (keyboard_client_ != nullptr) return CloseKeyboard();
  if (dispatcher_->enabled()) std::shared_ptr(dispatcher_)->DispatchBackKey();
}

void Input::Accelerate(const Acceleration& reading) {
  if (accelerometer_on_ && dispatcher_->enabled()) std::shared_ptr(dispatcher_)->DispatchAcceleration(reading);
}

void Input::OpenKeyboard(KeyboardClient& client) {
  // Must come before the assignment, since closing clears keyboard_client_.
  if (keyboard_client_ != &client) CloseKeyboard();
  keyboard_client_ = &client;
}

void Input::CloseKeyboard() {
  // Cleared before the call, so closing again from LoseKeyboard does nothing.
  if (KeyboardClient* client = std::exchange(keyboard_client_, nullptr))
    errors_.Guard([&] { client->LoseKeyboard(); });
}

void Input::TypeText(const std::string& text) {
  if (keyboard_client_ != nullptr) errors_.Guard([&] { keyboard_client_->InsertText(text); });
}

void Input::Compose(const std::string& text) {
  if (keyboard_client_ != nullptr) errors_.Guard([&] { keyboard_client_->SetComposition(text); });
}

void Input::PressKey(EditKey key) {
  if (keyboard_client_ != nullptr) errors_.Guard([&] { keyboard_client_->PressKey(key); });
}

}  // namespace engine
