#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/dispatcher.h"

namespace engine {

enum class EditKey { kBackspace, kDelete, kLeft, kRight, kHome, kEnd, kReturn };

// Whatever has the keyboard.
class KeyboardClient {
 public:
  virtual ~KeyboardClient() = default;

  virtual void InsertText(const std::string& text) = 0;
  // What an input method is still composing; it is shown and not yet part of the text.
  virtual void SetComposition(const std::string& text) = 0;
  // Takes what is being composed as typed: the player sees it as theirs, and a touch elsewhere, or the keyboard
  // closing, keeps it.
  virtual void FinishComposing() = 0;
  virtual void PressKey(EditKey key) = 0;
  virtual void LoseKeyboard() = 0;
  // In design points, for the input method's candidate list.
  virtual Rect InputArea() const = 0;
};

// Where fingers and keys enter the engine, from the window, a test or the game itself. Points are
// design points. A touch stays with the dispatcher that it began on, and is cancelled if that one
// is swapped out or disabled meanwhile.
class Input {
 public:
  explicit Input(const ErrorBoundary& errors);

  std::shared_ptr<Dispatcher> MakeDispatcher() const { return std::make_shared<Dispatcher>(errors_); }
  const std::shared_ptr<Dispatcher>& dispatcher() const { return dispatcher_; }
  void SetDispatcher(std::shared_ptr<Dispatcher> dispatcher) { dispatcher_ = std::move(dispatcher); }

  void BeginTouch(int id, Vec2 location);
  // Multi-touch listeners get every finger that is down, as on a touch screen.
  void MoveTouch(int id, Vec2 location);
  void EndTouch(int id, Vec2 location) { Lift(id, location, TouchPhase::kEnded); }
  void CancelTouches();
  // A whole touch, delivered before this returns. Safe from inside any callback.
  void Tap(Vec2 location);
  void TurnWheel(Vec2 location, float notches);
  // Closes the keyboard if it is open, and is the back key otherwise.
  void PressBack();

  // The accelerometer runs while someone wants its readings; whatever supplies them (the window's
  // sensor, or a phone of our own) asks whether it should, and hands each one in here. A supplier
  // that is the real sensor says so, and the others then hold back theirs.
  bool accelerometer_on() const { return accelerometer_on_; }
  void SetAccelerometerOn(bool on) { accelerometer_on_ = on; }
  bool has_sensor() const { return has_sensor_; }
  void SetHasSensor(bool has) { has_sensor_ = has; }
  void Accelerate(const Acceleration& reading);

  KeyboardClient* keyboard_client() const { return keyboard_client_; }
  void OpenKeyboard(KeyboardClient& client);
  void CloseKeyboard();
  void TypeText(const std::string& text);
  void Compose(const std::string& text);
  void PressKey(EditKey key);

 private:
  struct Finger {
    Touch touch;
    std::shared_ptr<Dispatcher> dispatcher;
  };

  bool IsListening(const Finger& finger) const {
    return finger.dispatcher == dispatcher_ && dispatcher_->enabled();
  }
  void Lift(int id, Vec2 location, TouchPhase phase);

  const ErrorBoundary& errors_;
  std::shared_ptr<Dispatcher> dispatcher_;
  std::map<int, Finger> fingers_;
  // A touch that began outside the keyboard's field closes the keyboard when it lifts, so that a
  // screen that moves with the keyboard stays where it was while the finger is down: the touch goes
  // to what lay under the finger on the screen as the player saw it. What an input method was
  // composing is taken before the touch is handed on, so that a button that reads the field reads it
  // whole.
  struct KeyboardClosing {
    int finger;
    KeyboardClient* client;
  };
  std::optional<KeyboardClosing> keyboard_closing_;
  int last_injected_id_ = 1 << 20;
  bool accelerometer_on_ = false;
  bool has_sensor_ = false;
  KeyboardClient* keyboard_client_ = nullptr;
};

}  // namespace engine
