/*
 * Turns SDL events into calls on the engine and its input. Each Pump first matches the
 * accelerometer to what the input asks for, then drains the event queue through Handle, and last
 * matches SDL's text input to the current keyboard client, which the handled events may have
 * changed. sensor_ and text_client_ remember what was set up before, so that SDL is called only on
 * a change.
 */
#include "engine/input/desktop_events.h"

#include <SDL.h>

#include <utility>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/window.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;

// For text that SDL hands over: it is copied and then released with SDL_free, and null gives an
// empty string. Text stored inside an event must not come here.
std::string TakeText(char* text) {
  std::string taken = text ? text : "";
  SDL_free(text);
  return taken;
}

void HandleKey(Input& input, const SDL_KeyboardEvent& event) {
  switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      // Holding the key counts as one press. The editing keys below do repeat, so a held backspace
      // goes on deleting.
      if (!event.repeat) input.PressBack();
      return;
    case SDLK_BACKSPACE: return input.PressKey(EditKey::kBackspace);
    case SDLK_DELETE: return input.PressKey(EditKey::kDelete);
    case SDLK_LEFT: return input.PressKey(EditKey::kLeft);
    case SDLK_RIGHT: return input.PressKey(EditKey::kRight);
    case SDLK_HOME: return input.PressKey(EditKey::kHome);
    case SDLK_END: return input.PressKey(EditKey::kEnd);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return input.PressKey(EditKey::kReturn);
  }
  // By its place on the keyboard, so that pasting works with a Thai layout too.
  if (event.keysym.scancode == SDL_SCANCODE_V && (event.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
    input.TypeText(TakeText(SDL_GetClipboardText()));
  }
}

// The system's readings come in metres a second squared; the game's are in units of gravity.
void Read(Input& input, const SDL_SensorEvent& event) {
  const double g = SDL_STANDARD_GRAVITY;
  // A reading of 9.80665 becomes 1, and the timestamp goes from milliseconds to seconds.
  input.Accelerate({event.data[0] / g, event.data[1] / g, event.data[2] / g, event.timestamp / 1000.0});
}

void Handle(Engine& engine, const Window& window, const SDL_Event& event) {
  Input& input = engine.input();
  const View& view = engine.view();
  // Mouse positions come in window units and finger positions as fractions of the window, so each
  // has its own way to frame pixels. At 2 pixels a unit, mouse x 100 is pixel 200; so is finger x
  // 0.25 in a frame 800 wide.
  const auto mouse = [&](int x, int y) { return view.ToDesign(Vec2(x, y) * window.pixels_per_unit()); };
  const auto finger = [&] {
    return view.ToDesign(Vec2(event.tfinger.x, event.tfinger.y) * view.frame_size().ToVec2());
  };
  // The low 16 bits plus one give 1 to 65536, which keeps clear of kMouseFinger: SDL's finger 0
  // becomes 1.
  const auto finger_id = [&] { return 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFF); };

  switch (event.type) {
    case SDL_QUIT: return engine.Quit();
    // A touch screen's fingers come as fingers, and once more as a mouse that the system makes of
    // them: that one would be a second touch.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        input.BeginTouch(kMouseFinger, mouse(event.button.x, event.button.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        input.EndTouch(kMouseFinger, mouse(event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input.MoveTouch(kMouseFinger, mouse(event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEWHEEL:
      // A purely sideways turn has no vertical part and is dropped.
      if (event.wheel.preciseY != 0)
        input.TurnWheel(mouse(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
      return;
    case SDL_FINGERDOWN: return input.BeginTouch(finger_id(), finger());
    case SDL_FINGERMOTION: return input.MoveTouch(finger_id(), finger());
    case SDL_FINGERUP: return input.EndTouch(finger_id(), finger());
    case SDL_SENSORUPDATE: return Read(input, event.sensor);
    case SDL_KEYDOWN: return HandleKey(input, event.key);
    case SDL_TEXTINPUT: return input.TypeText(event.text.text);
    case SDL_TEXTEDITING: return input.Compose(event.edit.text);
    // The extended event carries its text on the heap and leaves freeing it to the receiver,
    // unlike the plain one above.
    case SDL_TEXTEDITING_EXT: return input.Compose(TakeText(event.editExt.text));
    case SDL_APP_DIDENTERBACKGROUND: return engine.SetInBackground(true);
    case SDL_APP_DIDENTERFOREGROUND: return engine.SetInBackground(false);
    case SDL_RENDER_DEVICE_RESET: return engine.RecreateRenderer();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return engine.SetInBackground(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return engine.SetInBackground(false);
        // The size is asked of the window in pixels, as the event's own numbers are in window
        // units.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return engine.SetFrameSize(window.pixel_size());
      }
  }
}

}  // namespace

void DesktopEvents::SyncTextInput(Engine& engine, const Window& window) {
  const KeyboardClient* client = engine.input().keyboard_client();
  const bool active = SDL_IsTextInputActive() == SDL_TRUE;
  // Returns when input is off and nobody wants it, or on for the same client. A move straight from
  // one client to another gets through, so that input restarts with the new area.
  if ((client != nullptr) == active && (client == nullptr || client == text_client_)) return;
  // Stopping clears whatever the method still composed for the field before, which has taken it as typed.
  if (active) SDL_StopTextInput();
  text_client_ = client;
  if (client == nullptr) return;
  const Rect area = client->InputArea();
  // SDL's rectangle starts at its upper left corner, hence the area's top. Dividing by the pixels
  // per unit goes from frame pixels back to window units, the reverse of the mouse's way in
  // Handle.
  const glm::ivec2 corner = engine.view().ToFrame({area.x, area.top()}) / window.pixels_per_unit();
  const glm::ivec2 extent = area.size().ToVec2() * engine.view().scale() / window.pixels_per_unit();
  const SDL_Rect rect{corner.x, corner.y, extent.x, extent.y};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

DesktopEvents::~DesktopEvents() {
  if (sensor_ != nullptr) SDL_SensorClose(sensor_);
}

void DesktopEvents::SyncSensor(Engine& engine) {
  Input& input = engine.input();
  if (input.accelerometer_on() == (sensor_ != nullptr)) return;
  if (sensor_ != nullptr) {
    // Cleared as it is closed, so that the destructor does not close it a second time.
    SDL_SensorClose(std::exchange(sensor_, nullptr));
  } else if (SDL_WasInit(SDL_INIT_SENSOR) != 0 || SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    // Takes the first accelerometer that opens; one that fails to open leaves null, and the search
    // goes on.
    for (int index = 0; index < SDL_NumSensors() && sensor_ == nullptr; ++index) {
      if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(index);
    }
  }
  input.SetHasSensor(sensor_ != nullptr);
}

void DesktopEvents::Pump(Engine& engine, const Window& window) {
  // Sleeps until something happens instead of spinning. With null the event stays in the queue, so
  // the loop below still handles it, such as the one that ends the background state.
  if (engine.in_background()) SDL_WaitEvent(nullptr);
  SyncSensor(engine);
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(engine, window, event);
  SyncTextInput(engine, window);
}

}  // namespace engine
