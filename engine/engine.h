#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/scheduler.h"
#include "engine/files/file_system.h"
#include "engine/render/view.h"
#include "engine/scene/stage.h"

namespace engine {

class Audio;
class Fonts;
class Http;
class Input;
class KeyValueStore;
class Layouts;
class Pictures;
class Skeletons;
struct Bitmap;

struct EngineOptions {
  std::filesystem::path resource_root;
  std::filesystem::path writable_folder;
  // Opens no window on a display: frames are stepped by hand and drawn only when asked for.
  bool offscreen = false;
  bool use_sound_card = true;
  // Seconds since the epoch; the system's clock unless given.
  std::function<double()> device_clock;
};

enum class EngineEvent { kBackground, kForeground, kRendererRecreated, kFrameResized };

// Owns the engine's services and runs its frames. Everything happens on the thread that made it.
// A process may hold several; each must outlive its nodes.
class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();

  Console& console() { return console_; }
  ErrorBoundary& errors() { return errors_; }
  FileSystem& files() { return files_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Stage& stage() { return stage_; }
  View& view() { return view_; }
  Audio& audio();
  Fonts& fonts();
  Http& http();
  Input& input();
  KeyValueStore& key_values();
  Layouts& layouts();
  Pictures& pictures();
  Skeletons& skeletons();

  double DeviceTime() const;

  Subscription On(EngineEvent event, std::function<void()> listener);

  // Offscreen, this only marks the window as open and the frame keeps its size.
  void OpenWindow(const std::string& title, Size size);
  bool has_window() const { return has_window_; }
  void SetFrameRate(double frames_per_second) { frame_seconds_ = 1 / frames_per_second; }

  // Runs one frame by the wall clock: the window's events, `Step`, `Draw`, and sleep for the rest.
  void RunFrame();
  void Quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }

  // One frame without drawing: completions, the scene change, actions, timers, and last the nodes' deaths.
  void Step(double elapsed);
  // Answers the number of draw calls. With `wait`, returns only when the driver is done.
  int Draw(bool wait = false);
  Bitmap Capture();
  // Draws the node and what it holds, as they stand now, into a picture of `size`, a pixel a point,
  // the node's own bottom left at the picture's bottom left; transparent where nothing is drawn.
  Bitmap DrawNode(Node& node, Size size);

  // What the system does to an app; tests do the same.
  void SetFrameSize(Size pixels);
  void SetInBackground(bool in_background);
  bool in_background() const { return in_background_; }
  void RecreateRenderer();

  // Forgets every picture, layout, skeleton and sound that was read, and where files were found.
  void PurgeCaches();
  // Once the next frame has let the driver drop what is no longer drawn, hands the memory that the
  // allocator holds free back to the system. Worth it when a whole session's screens and pictures
  // have just gone: the allocator would otherwise keep most of it for good.
  void ReturnFreeMemoryAfterNextFrame() { returns_free_memory_ = true; }

 private:
  struct Services;
  struct Listener {
    EngineEvent event;
    std::function<void()> call;
  };

  void Raise(EngineEvent event);

  EngineOptions options_;
  Console console_;
  ErrorBoundary errors_;
  FileSystem files_;
  Random random_;
  Scheduler scheduler_{errors_};
  View view_;
  SubscriberList<Listener> listeners_;
  Stage stage_;
  std::unique_ptr<Services> services_;
  double frame_seconds_ = 1.0 / 60;
  bool has_window_ = false;
  bool quitting_ = false;
  bool in_background_ = false;
  bool returns_free_memory_ = false;
};

}  // namespace engine
