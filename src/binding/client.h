#pragma once

#include <vector>

#include "binding/fallbacks.h"
#include "logic/mirrors.h"
#include "scene/scene_manager.h"
#include "util/services.h"

namespace game {

// Owns every module of the game, and brings it from the start of the process to the login scene.
// A hot update destroys it and makes another on the downloaded files. Neither may happen inside a frame.
class Client {
 public:
  // Throws when the build's settings or texts cannot be read.
  Client(engine::Engine& engine, device::Device& device, ProcessState& process);
  ~Client();

  // Opens the window and shows the logo; or, after a hot update, goes straight to the login scene.
  void Start();

  Services& services() { return services_; }
  Mirrors& mirrors() { return mirrors_; }
  SceneManager& scene_manager() { return scene_manager_; }

 private:
  void InstallAppHooks();
  void ReportAppOpen();
  void RecordShippedVersion();
  void StartFirstRun();
  void StartAfterUpdate();
  void ShowLogo(engine::Node& scene);
  void Main();

  FallbackPlatformSdk fallback_sdk_;
  device::Analytics fallback_analytics_;
  FallbackHttpClient fallback_http_;
  Services services_;
  Mirrors mirrors_;
  SceneManager scene_manager_;
  std::shared_ptr<engine::Dispatcher> first_dispatcher_;
  std::vector<engine::Subscription> app_hooks_;
  engine::Subscription logo_timer_;
  engine::Subscription prefetch_timer_;
  std::vector<engine::Subscription> prefetches_;
};

// Keeps a client running, and replaces it when it asks for a restart.
class ClientHost {
 public:
  ClientHost(engine::Engine& engine, device::Device& device, LaunchOptions launch);

  Client& client() { return *client_; }
  // Call between frames. Answers whether there is a new client.
  bool RestartIfAsked();

 private:
  void StartClient();

  engine::Engine& engine_;
  device::Device& device_;
  ProcessState process_;
  std::unique_ptr<Client> client_;
};

}  // namespace game
