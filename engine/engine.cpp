/*
 * Builds the services, and drives each frame from window events through `Step` and `Draw` to the
 * wait for the next one. The window and renderer are made on demand: whatever drops them can leave
 * it to the next draw to make them again. Drawing has two stages, in which nodes first fill a
 * canvas and the renderer then draws that canvas. Event listeners and node visits run inside the
 * error boundary, so a failure there does not end the frame.
 */
#include "engine/engine.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <thread>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/files/key_value_store.h"
#include "engine/http/http.h"
#include "engine/input/desktop_events.h"
#include "engine/input/input.h"
#include "engine/render/pictures.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/text/fonts.h"
#include "engine/widget/layouts.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

}  // namespace

// Members are built in this order and destroyed in reverse. `skeletons` takes `pictures`, so it
// must come after it, and `renderer` must come after `window` so that it is destroyed first.
struct Engine::Services {
  // Runs while the engine's `services_` is still null, so only the members declared before that
  // pointer may be used here, not accessors such as `audio()`.
  Services(Engine& engine, const EngineOptions& options)
      : key_values(engine.files().writable_folder() / "key_values.json", engine.console()),
        audio(engine.files(), engine.errors(), options.use_sound_card),
        http(engine.errors()),
        input(engine.errors()),
        pictures(engine.files(), engine.errors()),
        skeletons(engine.files(), pictures),
        layouts(engine),
        canvas(engine.view()) {}

  KeyValueStore key_values;
  Audio audio;
  Http http;
  Input input;
  Pictures pictures;
  Skeletons skeletons;
  Layouts layouts;
  Fonts fonts;
  Canvas canvas;
  std::optional<Window> window;
  DesktopEvents desktop_events;
  std::optional<Renderer> renderer;
  // When the last frame began. None before the first and after a stay in the background.
  std::optional<Clock::time_point> frame_began;
};

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      files_(options_.resource_root, options_.writable_folder),
      services_(std::make_unique<Services>(*this, options_)) {}

// `stage_` is declared before `services_` and would outlive it, so the nodes are cleared while the
// services still exist.
Engine::~Engine() { stage_.Clear(); }

Audio& Engine::audio() { return services_->audio; }
Fonts& Engine::fonts() { return services_->fonts; }
Http& Engine::http() { return services_->http; }
Input& Engine::input() { return services_->input; }
KeyValueStore& Engine::key_values() { return services_->key_values; }
Layouts& Engine::layouts() { return services_->layouts; }
Pictures& Engine::pictures() { return services_->pictures; }
Skeletons& Engine::skeletons() { return services_->skeletons; }

double Engine::DeviceTime() const {
  if (options_.device_clock) return options_.device_clock();
  return Seconds(std::chrono::system_clock::now().time_since_epoch()).count();
}

Subscription Engine::On(EngineEvent event, std::function<void()> listener) {
  return listeners_.Add({event, std::move(listener)});
}

// Walks a snapshot, so a listener may add or cancel others. Each call is guarded by itself, and
// one that fails does not keep the event from the rest.
void Engine::Raise(EngineEvent event) {
  listeners_.ForEach([&](const Listener& listener) {
    if (listener.event == event) errors_.Guard(listener.call);
  });
}

void Engine::OpenWindow(const std::string& title, Size size) {
  has_window_ = true;
  if (options_.offscreen) return;
  services_->window.emplace(title, size, false);
  // The window's size in pixels may differ from the size asked for, so the view takes the real
  // one.
  SetFrameSize(services_->window->pixel_size());
}

void Engine::RunFrame() {
  if (services_->window) services_->desktop_events.Pump(*this, *services_->window);
  // Tested after the events, which may themselves change either flag; a window in the background
  // still gets its events.
  if (in_background_ || quitting_) return;

  const Clock::time_point now = Clock::now();
  // Without an earlier frame `value_or` gives `now`, so the elapsed time is 0.
  Step(Seconds(now - std::exchange(services_->frame_began, now).value_or(now)).count());
  Draw();
  // `Draw` has made a window by now if there was none.
  services_->window->Present();
  // A little short, so that a display that paces the frames itself never finds us asleep.
  constexpr Seconds kSlack(0.0002);
  // Counted from the start of the frame, so work shortens the sleep: at 60 frames a second, 5 ms
  // of work leaves about 11.5 ms. A frame that overran does not sleep.
  std::this_thread::sleep_until(now + Seconds(frame_seconds_) - kSlack);
}

void Engine::Step(double elapsed) {
  services_->http.Poll();
  services_->pictures.Poll();
  stage_.SwitchScene();
  stage_.Update(elapsed);
  scheduler_.Update(elapsed);
  // Last, so that nodes let go by actions or timers live until both have run.
  stage_.DestroyUnowned();
}

int Engine::Draw(bool wait) {
  Services& services = *services_;
  if (!services.window) services.window.emplace("", view_.frame_size(), true);
  services.window->MakeCurrent();
  if (!services.renderer) services.renderer.emplace(errors_);

  services.fonts.BeginFrame();
  services.canvas.Clear();
  // A failing node ends the visit, but the canvas is still drawn with what it holds.
  if (Node* scene = stage_.running_scene()) errors_.Guard([&] { scene->Visit(services.canvas, {}, kWhite); });
  const int calls = services.renderer->Draw(services.canvas);
  if (wait) services.renderer->Finish();
#ifdef __GLIBC__
  // The exchange clears the request, so one request trims once.
  if (std::exchange(returns_free_memory_, false)) malloc_trim(0);
#endif
  return calls;
}

Bitmap Engine::DrawNode(Node& node, Size size) {
  Services& services = *services_;
  if (!services.window) services.window.emplace("", view_.frame_size(), true);
  services.window->MakeCurrent();
  if (!services.renderer) services.renderer.emplace(errors_);
  View view;
  view.SetFrameSize(size);
  // Equal frame and design sizes make one point one pixel. The engine's own view is left alone.
  view.SetDesignSize(view.frame_size());
  Canvas canvas(view);
  canvas.Clear();
  // The inverse cancels the node's own placement: for a node moved to (30, 40) it shifts by (-30,
  // -40), which puts the node's corner at the origin.
  errors_.Guard([&] { node.Visit(canvas, node.ToParent().Inverse(), kWhite); });
  return services.renderer->DrawOffscreen(canvas);
}

Bitmap Engine::Capture() {
  // Brings the pixels up to date, and makes sure that there is a renderer to read them from.
  Draw();
  return services_->renderer->ReadPixels(view_.frame_size());
}

void Engine::SetFrameSize(Size pixels) {
  if (pixels == view_.frame_size()) return;
  view_.SetFrameSize(pixels);
  if (options_.offscreen) {
    // An offscreen surface cannot change its size; the next draw makes another.
    services_->renderer.reset();
    services_->window.reset();
  }
  Raise(EngineEvent::kFrameResized);
}

void Engine::SetInBackground(bool in_background) {
  // The exchange yields the old state, so repeating a state raises no event.
  if (std::exchange(in_background_, in_background) == in_background) return;
  // Time spent away must not reach actions and timers as one huge step: the first frame back gets
  // 0.
  services_->frame_began.reset();
  services_->input.CancelTouches();
  services_->audio.SetSuspended(in_background);
  Raise(in_background ? EngineEvent::kBackground : EngineEvent::kForeground);
}

void Engine::RecreateRenderer() {
  // The renderer goes before the context is replaced. Listeners are told before the next draw
  // makes a new one.
  services_->renderer.reset();
  if (services_->window) services_->window->RecreateContext();
  Raise(EngineEvent::kRendererRecreated);
}

void Engine::PurgeCaches() {
  services_->layouts.Purge();
  services_->skeletons.Purge();
  services_->pictures.PurgeAll();
  services_->audio.PurgeCache();
  files_.PurgeCache();
}

}  // namespace engine
