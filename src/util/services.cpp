/*
 * Builds the client's services and hands them to one another by reference, makes the rule tables
 * when they are first asked for, and ends the app.
 */
#include "util/services.h"

#include "engine/engine.h"
#include "rules/config_manager.h"
#include "util/assets_mgr.h"
#include "util/network.h"

namespace game {

// Members are made in the order of their declaration, not of this list, so moving one in the
// header can hand a service something not yet built. Those that take *this get a half-made object:
// their constructors may use only what is declared above them.
Services::Services(engine::Engine& engine, device::Device& device, ProcessState& process, ServiceObjects objects)
    : engine(engine),
      device(device),
      process(process),
      platform_sdk(objects.platform_sdk),
      analytics(objects.analytics),
      build_settings(BuildSettings::Read(device.quelt())),
      system(engine, device, build_settings, process.launch),
      logger(engine, device, system),
      i18n(engine.files(), engine.random()),
      time(engine),
      error_tracer(system, time),
      audio_mgr(engine),
      audio_manager(audio_mgr),
      configuration(system, process.launch, logger, audio_mgr, device.credentials(), platform_sdk),
      shader_manager(engine, logger),
      skeleton_manager(engine),
      platform(*this),
      platform_manager(*this),
      http_client(objects.http, logger),
      network(std::make_unique<Network>(*this)),
      assets_mgr(std::make_unique<AssetsMgr>(*this)) {}

// Defined here because destroying the unique_ptr members needs the full types, which the header
// only declares.
Services::~Services() = default;

const rules::ConfigManager& Services::config_manager() {
  // When loading throws, the pointer stays null and the next call tries again.
  if (!config_manager_) {
    config_manager_ = std::make_unique<rules::ConfigManager>(
        [this](const std::string& name) { return engine.files().Read(name); });
  }
  return *config_manager_;
}

void Services::LeaveApp() {
  if (!platform_sdk.exit()) engine.Quit();
}

}  // namespace game
