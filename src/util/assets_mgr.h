#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/http/asset_update.h"

namespace game {

struct Services;

// The hot update's check of the resources on the update server, which the login scene runs before
// it offers the sign-in buttons. Only tables, texts, layouts, pictures, skeletons and sounds can
// change this way; the program is compiled. A finished download restarts the client on the new files.
class AssetsMgr {
 public:
  // What the scene that runs a check shows of it. The scene owns the progress panel and the error box.
  class View {
   public:
    virtual ~View() = default;
    virtual void ShowButtons() = 0;
    // The progress panel, from 0, for the update from the installed version.
    virtual void ShowDownload(const std::string& version) = 0;
    virtual void UpdateDownloadProgress(double percent) = 0;
    virtual void UpdatePercentIcon(double seconds) = 0;
    virtual void HideDownload() = 0;
    // The box that offers a retry or leaving.
    virtual void ShowUpdateError(std::function<void()> retry, std::function<void()> close) = 0;
  };

  explicit AssetsMgr(Services& services);
  ~AssetsMgr();

  // Starts a check for the scene; a check that runs for another scene ends without a word.
  void run(View& view, std::weak_ptr<void> view_alive);
  // With NEED_RELOAD set, has the client destroyed and made anew on the downloaded files; without, records
  // the manifest's version, if any, and changes to the login scene, which saves the settings and checks again.
  void resetClient(const std::optional<engine::Manifest>& manifest);
  // How the facility changes to the login scene; the client that owns the scenes gives it.
  void SetLoginSceneChange(std::function<void()> change) { to_login_ = std::move(change); }
  void clearCachedManifest() const;
  // Every frame while the scene lives.
  void Update(double seconds);

  const std::string& writable_path() const { return writable_path_; }
  double currPercent() const { return currPercent_; }

  // What the facility reports, in whatever state the check is: an event that the check does not expect there is
  // handled all the same.
  void OnEvent(const engine::UpdateEvent& event);

 private:
  void ShowButtons();
  void ShowError();
  View* view() const { return view_alive_.expired() ? nullptr : view_; }

  Services& services_;
  std::string writable_path_;
  double currPercent_ = 0;
  bool downloading_ = false;
  View* view_ = nullptr;
  std::weak_ptr<void> view_alive_;
  std::unique_ptr<engine::AssetUpdate> assets_manager_;
  std::function<void()> to_login_;
};

}  // namespace game
