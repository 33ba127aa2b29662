#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_system.h"
#include "engine/http/http.h"

namespace engine {

enum class UpdateEventCode {
  ERROR_NO_LOCAL_MANIFEST,
  ERROR_DOWNLOAD_MANIFEST,
  ERROR_PARSE_MANIFEST,
  NEW_VERSION_FOUND,
  ALREADY_UP_TO_DATE,
  UPDATE_PROGRESSION,
  ASSET_UPDATED,
  ERROR_UPDATING,
  UPDATE_FINISHED,
  UPDATE_FAILED,
  ERROR_DECOMPRESS,
  NEW_PATCH_FOUND,
};

struct UpdateEvent {
  UpdateEventCode code;
  // A file's path in the package, `kVersionId`, `kManifestId`, or empty for the update as a whole.
  std::string asset_id;
  // Of progress, 0 to 100.
  double percent = 0;
  std::string message;
};

// One file of a package, as the manifest describes it.
struct ManifestAsset {
  std::string sha256;
  uint64_t size = 0;
};

// A project manifest: JSON with `version`, `packageUrl`, `remoteManifestUrl`, `remoteVersionUrl`
// and `assets`, a map from a path in the package to its `sha256` (lower-case hex) and `size`.
struct Manifest {
  // Nothing when the text is no manifest. An asset whose path or digest is malformed is kept in
  // `refused`, so that an update that needs it can fail by name.
  static std::optional<Manifest> Parse(std::string_view text);

  std::string version;
  std::string package_url;
  std::string manifest_url;
  std::string version_url;
  std::map<std::string, ManifestAsset> assets;
  std::vector<std::string> refused;
};

// The digest that a manifest gives for a file: SHA-256, in lower-case hex.
std::string Sha256Hex(std::string_view bytes);

// Whether version `a` is later than `b`, comparing dotted numbers part by part ("1.0.10" > "1.0.9").
bool IsLaterVersion(std::string_view a, std::string_view b);

// Brings a folder of downloaded files up to the version that a remote manifest announces.
//
// The local manifest is found through the search path, so the folder's own copy wins over the
// build's. `Update` first checks: it reads the remote version file and manifest and raises
// ALREADY_UP_TO_DATE or NEW_VERSION_FOUND (or an error). Called again after NEW_VERSION_FOUND, it
// downloads the files whose digest differs into a staging folder, checks each against the manifest's
// size and SHA-256, and only when all are there swaps the staging folder in, manifest included, and
// raises UPDATE_FINISHED. Any failure raises ERROR_UPDATING, then UPDATE_FAILED, and leaves the folder
// as it was. Events come between frames, from the engine's HTTP.
class AssetUpdate {
 public:
  static constexpr const char* kVersionId = "@version";
  static constexpr const char* kManifestId = "@manifest";
  static constexpr int kParallelDownloads = 4;

  struct Options {
    std::string manifest_name = "project.manifest";
    // The folder that the files go to, first on the search path.
    std::filesystem::path storage;
    // Turns a manifest's address into one that HTTP can fetch.
    std::function<std::string(const std::string&)> resolve_url = [](const std::string& url) { return url; };
  };

  AssetUpdate(Http& http, FileSystem& files, Options options, std::function<void(const UpdateEvent&)> listener);
  ~AssetUpdate();
  AssetUpdate(const AssetUpdate&) = delete;
  AssetUpdate& operator=(const AssetUpdate&) = delete;

  const std::optional<Manifest>& local_manifest() const { return local_; }
  // The working copy of the remote manifest while an update runs.
  std::filesystem::path temp_manifest_path() const;

  void Update();

 private:
  enum class State { kIdle, kChecking, kFound, kDownloading, kDone };

  // Answers whether this still exists afterwards.
  bool Raise(UpdateEventCode code, std::string asset_id = {}, double percent = 0, std::string message = {});
  void FetchVersion();
  void FetchManifest();
  void OnManifest(const HttpResponse& response);
  void StartDownload();
  void DownloadNext();
  void OnFile(const std::string& path, const HttpResponse& response);
  bool ReportProgress();
  void Fail(const std::string& asset_id, const std::string& message);
  void Finish();
  std::filesystem::path staging() const;

  Http& http_;
  FileSystem& files_;
  Options options_;
  std::function<void(const UpdateEvent&)> listener_;
  std::shared_ptr<char> self_ = std::make_shared<char>();
  // Replaced to drop the downloads under way.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  State state_ = State::kIdle;
  std::optional<Manifest> local_;
  std::optional<Manifest> remote_;
  std::string remote_text_;
  std::vector<std::string> queue_;
  size_t next_ = 0;
  int in_flight_ = 0;
  uint64_t total_bytes_ = 0;
  uint64_t done_bytes_ = 0;
  std::map<std::string, uint64_t> receiving_;
};

}  // namespace engine
