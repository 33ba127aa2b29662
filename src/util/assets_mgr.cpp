/*
 * Runs the update check in two steps: the first Update() of the facility looks for a new version,
 * and a second one, made when a version is found, downloads it. The facility reports through
 * OnEvent, which moves the check on and tells the view. Most outcomes end in ShowButtons; a
 * finished download asks for a restart instead, and a manifest that cannot be had opens the error
 * box. NEED_RELOAD lives in the process state, outside this object, and carries the need for a
 * restart across the events.
 */
#include "util/assets_mgr.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "util/services.h"

namespace game {
namespace {

using engine::UpdateEventCode;

constexpr const char* kManifestName = "project.manifest";
// The screens that follow the check are laid out for it.
constexpr engine::Size kDesignSize{640, 1136};

}  // namespace

AssetsMgr::AssetsMgr(Services& services) : services_(services) {}

AssetsMgr::~AssetsMgr() = default;

// The view is a bare pointer, valid only while view_alive lives; view() gives null after that, so
// a check can outlast its scene.
void AssetsMgr::run(View& view, std::weak_ptr<void> view_alive) {
  view_ = &view;
  view_alive_ = std::move(view_alive);
  writable_path_ = services_.system.WRITABLE_PATH() + "updates/";
  services_.logger.nslog("AssetsMgr writable_path:" + writable_path_);
  // Done before the facility is made, so that it starts without a temporary manifest left by an
  // earlier check.
  clearCachedManifest();

  engine::Engine& engine = services_.engine;
  assets_manager_ = std::make_unique<engine::AssetUpdate>(
      engine.http(), engine.files(),
      engine::AssetUpdate::Options{
          .manifest_name = kManifestName,
          .storage = writable_path_,
          .resolve_url = [this](const std::string& url) { return services_.system.ResolveUrl(url); }},
      [this](const engine::UpdateEvent& event) { services_.engine.errors().Guard([&] { OnEvent(event); }); });
  // Clears what an earlier check left, before the new one can report anything.
  currPercent_ = 0;
  downloading_ = false;
  if (!assets_manager_->local_manifest()) {
    services_.logger.nslog("Fail to update assets, step skipped.");
    assets_manager_.reset();
    return ShowButtons();
  }
  assets_manager_->Update();
}

// Events only record the percentage; the panel is redrawn here, and only during a download.
void AssetsMgr::Update(double seconds) {
  View* shown = view();
  if (shown == nullptr || !downloading_) return;
  shown->UpdatePercentIcon(seconds);
  shown->UpdateDownloadProgress(currPercent_);
}

// Builds the path itself rather than from writable_path_, which is empty until run. The error code
// keeps a failed removal from throwing.
void AssetsMgr::clearCachedManifest() const {
  std::error_code ignored;
  std::filesystem::remove(services_.system.WRITABLE_PATH() + "updates/" + kManifestName + ".temp", ignored);
}

void AssetsMgr::ShowButtons() {
  services_.engine.view().SetDesignSize(kDesignSize);
  if (View* shown = view()) shown->ShowButtons();
}

void AssetsMgr::OnEvent(const engine::UpdateEvent& event) {
  ProcessState& process = services_.process;
  switch (event.code) {
    case UpdateEventCode::ERROR_NO_LOCAL_MANIFEST:
      services_.logger.nslog("No local manifest file found, skip assets update.");
      assets_manager_.reset();
      return ShowButtons();
    case UpdateEventCode::UPDATE_PROGRESSION: {
      const int whole = static_cast<int>(event.percent);
      // The version file and the manifest are only logged; the files that follow move the bar. At
      // 42.7 the log says 42 and the bar gets 42.7.
      if (event.asset_id == engine::AssetUpdate::kVersionId) {
        services_.logger.nslog(fmt::format("hotfixVersion file: {}%", whole));
      } else if (event.asset_id == engine::AssetUpdate::kManifestId) {
        services_.logger.nslog(fmt::format("hotfixManifest file: {}%", whole));
      } else {
        services_.logger.nslog(fmt::format("hotfix{}%", whole));
        currPercent_ = event.percent;
      }
      return;
    }
    case UpdateEventCode::NEW_VERSION_FOUND:
      services_.logger.nslog("hotfix有新版本");
      // Set before the download, so that UPDATE_FINISHED can be told from ALREADY_UP_TO_DATE,
      // which shares its case.
      process.NEED_RELOAD = true;
      downloading_ = true;
      services_.engine.view().SetDesignSize(kDesignSize);
      // Still the installed version, as nothing has been downloaded yet.
      if (View* shown = view()) shown->ShowDownload(assets_manager_->local_manifest()->version);
      assets_manager_->Update();
      return;
    case UpdateEventCode::ERROR_DOWNLOAD_MANIFEST:
    case UpdateEventCode::ERROR_PARSE_MANIFEST:
      services_.logger.nslog("Fail to download manifest file, update skipped.");
      services_.logger.nslog("hotfix下载manifest不成功");
      clearCachedManifest();
      return ShowError();
    case UpdateEventCode::ALREADY_UP_TO_DATE:
    case UpdateEventCode::UPDATE_FINISHED: {
      services_.logger.nslog("hotfix更新完毕");
      // The last progress event may have stopped short of 100.
      if (View* shown = view(); shown != nullptr && downloading_) shown->UpdateDownloadProgress(100);
      const std::optional<engine::Manifest> manifest = assets_manager_->local_manifest();
      // No buttons on this path: the restart makes the client anew.
      if (process.NEED_RELOAD) return resetClient(manifest);
      if (manifest) services_.configuration.SetVersion(manifest->version);
      assets_manager_.reset();
      return ShowButtons();
    }
    // A file that cannot be had leaves what is installed; the player goes on with it. The facility stays, and
    // NEED_RELOAD with it, so that the next check that ends well restarts.
    case UpdateEventCode::ERROR_UPDATING:
      services_.logger.nslog("hotfix下载错误");
      clearCachedManifest();
      // Stops Update from writing to the panel that is hidden below.
      downloading_ = false;
      services_.engine.view().SetDesignSize(kDesignSize);
      if (View* shown = view()) shown->HideDownload();
      return ShowButtons();
    // The facility follows each ERROR_UPDATING with UPDATE_FAILED, which has nothing left to do.
    case UpdateEventCode::UPDATE_FAILED:
    case UpdateEventCode::ERROR_DECOMPRESS:
    case UpdateEventCode::ASSET_UPDATED:
    case UpdateEventCode::NEW_PATCH_FOUND: return;
  }
}

void AssetsMgr::ShowError() {
  View* shown = view();
  if (shown == nullptr) return;
  shown->ShowUpdateError(
      [this, &view = *shown, alive = view_alive_] {
        // Otherwise a retry that finds everything up to date would restart the client for nothing.
        services_.process.NEED_RELOAD = false;
        assets_manager_.reset();
        if (!alive.expired()) run(view, alive);
      },
      [this] {
        const System& system = services_.system;
        // On iOS an API version below 2 does not leave the game but goes on to the buttons; from 2
        // the device layer exits, and other platforms quit the engine.
        if (system.isIOS() && system.getApiVersion() < 2) return ShowButtons();
        if (system.isIOS()) return services_.device.quelt().exitGame();
        services_.engine.Quit();
      });
}

void AssetsMgr::resetClient(const std::optional<engine::Manifest>& manifest) {
  // Without a manifest the restart is still asked for, only with no version to record.
  const std::optional<std::string> version = manifest ? std::optional(manifest->version) : std::nullopt;
  if (services_.process.NEED_RELOAD) {
    // The client is destroyed and made anew once the frame is over, with this facility and every cache.
    services_.process.restart = ProcessState::Restart{.version = version};
    return;
  }
  if (version) services_.configuration.SetVersion(*version);
}

}  // namespace game
