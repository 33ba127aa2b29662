#pragma once

struct _SDL_Sensor;

namespace engine {

class Engine;
class Window;

// Turns what happened to the window into the engine's input and app events: the mouse is a finger,
// Escape is the back key, and minimising is going to the background. While the app is in the
// background this waits for an event.
class DesktopEvents {
 public:
  DesktopEvents() = default;
  ~DesktopEvents();
  DesktopEvents(const DesktopEvents&) = delete;
  DesktopEvents& operator=(const DesktopEvents&) = delete;

  void Pump(Engine& engine, const Window& window);

 private:
  // The system's accelerometer, where it has one, open while the game wants readings.
  void SyncSensor(Engine& engine);
  // The system's input method is on exactly while a field has the keyboard, and starts afresh, with
  // its candidates beside it, when another field takes it.
  void SyncTextInput(Engine& engine, const Window& window);

  _SDL_Sensor* sensor_ = nullptr;
  // Only compared: the field that the input method was last started for.
  const void* text_client_ = nullptr;
};

}  // namespace engine
