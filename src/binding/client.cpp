/*
 * Builds the game's modules on an engine and a device, takes them from process start to the login
 * or download scene, and tears them down for a restart. ClientHost holds the ProcessState, which
 * outlives each Client and so carries the flags and the pending restart from one to the next.
 * Start branches on NEED_RELOAD; both branches end in Main, which picks the first real scene.
 */
#include "binding/client.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/pictures.h"
#include "engine/widget/layouts.h"
#include "lib/scene_screens.h"
#include "scene/login_scene.h"
#include "util/common.h"
#include "util/test_channel.h"

namespace game {
namespace {

constexpr double kLogoSeconds = 1;

// type_identity_t keeps the fallback out of deduction: Service comes from the native pointer
// alone, and a derived fallback such as FallbackHttpClient binds to its base.
template <class Service>
Service& NativeOr(Service* native, std::type_identity_t<Service>& fallback) {
  return native != nullptr ? *native : fallback;
}

}  // namespace

// Members are built in the order of the class, so the fallbacks exist before services_ takes them.
// first_dispatcher_ is the one found on the engine at this point, which the destructor puts back.
Client::Client(engine::Engine& engine, device::Device& device, ProcessState& process)
    : fallback_http_(engine),
      services_(engine, device, process,
                {NativeOr(device.platform_sdk(), fallback_sdk_), NativeOr(device.analytics(), fallback_analytics_),
                 NativeOr(device.http_client(), fallback_http_)}),
      mirrors_(services_),
      scene_manager_(services_, mirrors_),
      first_dispatcher_(engine.input().dispatcher()) {
  RegisterFonts(engine);
  engine.pictures().SetStandingAtlases(
      {"ui/ui.plist", "ui/mercenary.plist", "ui/carnival.plist", "ui/block.plist"});
  engine.layouts().SetStyleSheet("ui/styles.xml");
  engine.layouts().SetTranslator([this](const std::string& key) { return services_.i18n.Get(key); });
  InstallLoggingErrorHandler(engine, services_.logger);
  InstallAppHooks();
  services_.assets_mgr->SetLoginSceneChange([this] { scene_manager_.ChangeScene(screen::LoginScene{}); });
}

Client::~Client() {
  // The scenes go first, while the modules that they use are still there.
  engine::Engine& engine = services_.engine;
  services_.skeleton_manager.Clear();
  engine.stage().Clear();

  services_.device.ForgetClient();
  engine.audio().StopMusic();
  engine.input().SetDispatcher(first_dispatcher_);
  first_dispatcher_->SetEnabled(true);
  // The translator captured this client, and the engine lives on after it, so it must not keep the
  // callback.
  engine.layouts().SetTranslator(nullptr);
  engine.errors().SetHandler(nullptr);
}

void Client::InstallAppHooks() {
  // Only a running WorldScene gets the hook; under other scenes nothing is called. The callbacks
  // below copy this helper, because it is a local that ends with the method.
  const auto for_the_world = [this](void (Scene::*hook)()) {
    if (scene_manager_.RunningSceneName() == screen::WorldScene::kName) (scene_manager_.RunningScene()->*hook)();
  };
  app_hooks_.push_back(services_.engine.On(engine::EngineEvent::kBackground, [=, this] {
    services_.logger.nslog("applicationDidEnterBackground");
    for_the_world(&Scene::DidEnterBackground);
  }));
  app_hooks_.push_back(services_.engine.On(engine::EngineEvent::kForeground, [=, this] {
    services_.logger.nslog("applicationDidEnterForeground");
    for_the_world(&Scene::DidEnterForeground);
  }));
  services_.device.SetMessageHook(
      [=, this] { services_.engine.errors().Guard([&] { for_the_world(&Scene::MessageReceive); }); });
}

void Client::Start() {
  services_.logger.nslog(services_.process.NEED_RELOAD ? "NEED_RELOAD true" : "NEED_RELOAD false");
  ReportAppOpen();
  services_.configuration.Init();
  RecordShippedVersion();
  services_.process.NEED_RELOAD ? StartAfterUpdate() : StartFirstRun();
}

// Until a hot update records another, the resources are those that the build shipped with.
void Client::RecordShippedVersion() {
  if (!services_.configuration.GetVersion().empty()) return;
  services_.configuration.SetVersion(ManifestVersion(services_.engine.files()));
}

void Client::ReportAppOpen() {
  // The flag is in ProcessState, so a client made after a hot update does not report the open
  // again.
  if (services_.process.HAD_REPORT_OPEN) return;
  services_.process.HAD_REPORT_OPEN = true;
  services_.platform.reportConversion(services_.system.isTaiwanNew() ? "app_open2" : "app_open");
  if (services_.system.isTailand()) services_.platform.reportAppsFlyer("launch", "");
}

void Client::StartFirstRun() {
  engine::Engine& engine = services_.engine;
  if (!engine.has_window()) engine.OpenWindow("Cragwander", {640, 1080});
  engine.SetFrameRate(60);
  engine.random().Seed(services_.process.launch.random_seed.value_or(static_cast<uint64_t>(engine.DeviceTime())));

  const auto bootstrap = engine::Make<engine::Node>(engine);
  // The handler takes the scene by reference, as a shared pointer held by the node's own handler
  // would keep the node alive.
  bootstrap->OnEnter([this, &scene = *bootstrap] {
    services_.platform_manager.Init();
    if (!services_.system.isIOS() || services_.system.isTaiwanNew()) return ShowLogo(scene);
    services_.engine.view().SetDesignSize(SceneManager::kDesignSize);
    Main();
  });
  bootstrap->OnExit([&scene = *bootstrap] { scene.RemoveAllChildren(); });
  engine.stage().ReplaceScene(bootstrap);
}

void Client::StartAfterUpdate() {
  const std::optional<ProcessState::Restart>& restart = services_.process.restart;
  // Overrides the shipped version that RecordShippedVersion may have filled in just before.
  if (restart && restart->version) services_.configuration.SetVersion(*restart->version);
  services_.platform_manager.Init();
  services_.engine.errors().Guard([this] { Main(); });
}

void Client::ShowLogo(engine::Node& scene) {
  scene_manager_.createLogo(scene);
  // On other threads while the logo shows, once its own first frame is drawn.
  prefetch_timer_ = services_.engine.scheduler().After(kLogoSeconds / 2, [this] {
    for (const char* picture : LoginScene::kFirstPictures)
      prefetches_.push_back(services_.engine.pictures().LoadTextureAsync(picture, [] {}));
  });
  const bool has_second_logo = services_.system.isTaiwanNew() && !services_.system.isIOS();
  // With one logo Main runs after 1 s; with two, the picture changes at 1 s and Main runs at 2 s.
  logo_timer_ = services_.engine.scheduler().After(kLogoSeconds, [=, this] {
    if (!has_second_logo) return Main();
    scene_manager_.changeLogo();
    logo_timer_ = services_.engine.scheduler().After(kLogoSeconds, [this] { Main(); });
  });
}

void Client::Main() {
  services_.time.Init();
  services_.shader_manager.Init();
  scene_manager_.Init();
  // A broken table stops the start here, on the logo.
  services_.config_manager();

  // Read before the flag is cleared on the next line: a client that has just restarted goes to
  // login and does not look for an update again.
  const bool checks_for_update = !services_.process.NEED_RELOAD && services_.system.OPEN_UPDATE();
  services_.process.NEED_RELOAD = false;
  scene_manager_.ChangeScene(checks_for_update ? ScreenRequest(screen::DownloadScene{}) : screen::LoginScene{});
}

ClientHost::ClientHost(engine::Engine& engine, device::Device& device, LaunchOptions launch)
    : engine_(engine), device_(device), process_{.launch = std::move(launch)} {
  StartClient();
}

void ClientHost::StartClient() {
  client_ = std::make_unique<Client>(engine_, device_, process_);
  client_->Start();
}

bool ClientHost::RestartIfAsked() {
  if (!process_.restart) return false;
  // The old client goes before the new one is made: its destructor clears the translator and error
  // handler on the shared engine, and would otherwise strip those that the new client had just
  // set.
  client_.reset();
  engine_.PurgeCaches();
  StartClient();
  // Cleared last, because StartAfterUpdate reads the version from it.
  process_.restart.reset();
  return true;
}

}  // namespace game
