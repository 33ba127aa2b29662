#pragma once

#include <memory>

#include "device/device.h"
#include "util/audio_manager.h"
#include "util/configuration.h"
#include "util/error_tracer.h"
#include "util/graphic.h"
#include "util/http_client.h"
#include "util/i18n.h"
#include "util/logger.h"
#include "util/platform.h"
#include "util/platform_manager.h"
#include "util/shader_manager.h"
#include "util/skeleton_manager.h"
#include "util/system.h"
#include "util/time.h"

namespace rules {
class ConfigManager;
}

namespace game {

class AssetsMgr;
class Network;

// The three objects through which the client reaches device services: the native side's own, or
// the client's fallbacks.
struct ServiceObjects {
  device::PlatformSDK& platform_sdk;
  device::Analytics& analytics;
  device::HttpClient& http;
};

// The runtime services of one client. Each may use those above it while it is being made.
struct Services {
  Services(engine::Engine& engine, device::Device& device, ProcessState& process, ServiceObjects objects);
  ~Services();

  // Loaded at the first call, in the client's language. Throws when a table is missing or broken.
  const rules::ConfigManager& config_manager();
  // Through the SDK where it has an exit, and by ending the engine's loop otherwise.
  void LeaveApp();

  engine::Engine& engine;
  device::Device& device;
  ProcessState& process;
  device::PlatformSDK& platform_sdk;
  device::Analytics& analytics;

  const BuildSettings build_settings;
  System system;
  Logger logger;
  I18n i18n;
  Time time;
  Graphic graphic;
  ErrorTracer error_tracer;
  AudioMgr audio_mgr;
  AudioManager audio_manager;
  Configuration configuration;
  ShaderManager shader_manager;
  SkeletonManager skeleton_manager;
  Platform platform;
  PlatformManager platform_manager;
  HttpClient http_client;
  // Behind a pointer, so that screens compile without the wire.
  const std::unique_ptr<Network> network;
  // Behind a pointer, so that screens compile without the engine's update facility.
  const std::unique_ptr<AssetsMgr> assets_mgr;

 private:
  std::unique_ptr<const rules::ConfigManager> config_manager_;
};

}  // namespace game
