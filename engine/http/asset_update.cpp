/*
 * Compares a local manifest with a remote one, downloads the files that differ into a sibling
 * folder and swaps that folder in by renaming. Control runs through HTTP completions: Update leads
 * to FetchVersion or FetchManifest, OnManifest stops at kFound, and a second Update starts
 * DownloadNext, which OnFile calls again until Finish. state_ decides what a call may do. alive_
 * is the owner handed to each request, so replacing it silences those still on their way. After
 * Raise, members may be touched only if it answered true.
 */
#include "engine/http/asset_update.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace fs = std::filesystem;
namespace {

// 64 characters, two for each of the 32 bytes. Upper case is refused because OnFile compares this
// text directly with that of Sha256Hex, which writes lower case.
bool IsDigest(const std::string& text) {
  return text.size() == size_t{2} * SHA256_DIGEST_LENGTH &&
         std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A path that stays inside the update folder on every system and in every form that a file host
// may decode: no backslash, drive, control character or percent escape, besides what any contained
// name must be.
bool IsPackagePath(const std::string& path) {
  if (!IsContainedName(path)) return false;
  if (std::ranges::any_of(
          path, [](char c) { return c == '\\' || c == ':' || c == '%' || static_cast<unsigned char>(c) < 0x20; }))
    return false;
  // Normalizing shows a path that names a folder and no file: "a/." becomes "a/" and "a/.."
  // becomes ".", and both are turned away here if they get this far.
  const std::string normal = fs::path(path).lexically_normal().generic_string();
  return !normal.empty() && normal != "." && !normal.ends_with('/');
}

// A missing key and a value that is no string both give an empty text, so a wrong type in a
// manifest does not throw.
std::string TextOf(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Copies what is downloaded already, so that the staging folder becomes the whole of the next one.
bool CopyTree(const fs::path& from, const fs::path& to, const fs::path& except) {
  std::error_code error;
  fs::create_directories(to, error);
  if (error) return false;
  // No folder yet means a first download: staging then starts empty, which is a success.
  if (!fs::is_directory(from, error)) return true;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from, error)) {
    // Only plain files: a link could carry a file from anywhere into the next version.
    if (!fs::is_regular_file(entry.symlink_status()) || entry.path() == except) continue;
    // The relative path keeps the subfolders: from/a/b.png is copied to to/a/b.png.
    const fs::path target = to / entry.path().lexically_relative(from);
    fs::create_directories(target.parent_path(), error);
    fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
    if (error) return false;
  }
  // The iterator's constructor reports here too. A folder that cannot be opened skips the loop
  // just as an empty one does, and only the error tells them apart.
  return !error;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  std::string hex;
  // Two digits even for small bytes: 10 gives "0a". Without the padding the text could be shorter
  // than the 64 characters that IsDigest asks for.
  for (const unsigned char byte : digest) hex += fmt::format("{:02x}", byte);
  return hex;
}

std::optional<Manifest> Manifest::Parse(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  // Only the version is required. A missing address stays empty, and an empty version_url makes
  // Update go straight to the manifest.
  if (!json.is_object() || !json.contains("version") || !json["version"].is_string()) return std::nullopt;
  Manifest manifest{.version = TextOf(json, "version"),
                    .package_url = TextOf(json, "packageUrl"),
                    .manifest_url = TextOf(json, "remoteManifestUrl"),
                    .version_url = TextOf(json, "remoteVersionUrl")};
  const auto assets = json.find("assets");
  if (assets == json.end()) return manifest;
  if (!assets->is_object()) return std::nullopt;
  for (const auto& [path, asset] : assets->items()) {
    // The order matters: the asset is searched only once it is known to be an object. A size of -1
    // or 1.5 is not an unsigned number and puts the path in refused.
    const bool sound = IsPackagePath(path) && asset.is_object() && IsDigest(TextOf(asset, "sha256")) &&
                       asset.contains("size") && asset["size"].is_number_unsigned();
    if (!sound) {
      manifest.refused.push_back(path);
      continue;
    }
    // Normalized keys let StartDownload match the same file in both manifests: "a/./b.png" and
    // "a/b.png" become one entry, and the last one read stays.
    manifest.assets[fs::path(path).lexically_normal().generic_string()] = {TextOf(asset, "sha256"),
                                                                           asset["size"].get<uint64_t>()};
  }
  return manifest;
}

bool IsLaterVersion(std::string_view a, std::string_view b) {
  // Takes one number and the dot behind it off the front. A text that is used up gives 0, so "1.2"
  // equals "1.2.0", and against "1.2.1" it loses in the third round, 0 to 1.
  const auto next = [](std::string_view& text) {
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    text.remove_prefix(end - text.data());
    if (!text.empty() && text.front() == '.') text.remove_prefix(1);
    return number;
  };
  while (!a.empty() || !b.empty()) {
    const uint64_t left = next(a);
    const uint64_t right = next(b);
    if (left != right) return left > right;
  }
  return false;
}

AssetUpdate::AssetUpdate(Http& http, FileSystem& files, Options options,
                         std::function<void(const UpdateEvent&)> listener)
    : http_(http), files_(files), options_(std::move(options)), listener_(std::move(listener)) {
  // A manifest that is missing or does not parse leaves local_ empty; Update then reports it, as
  // no event is raised during construction.
  if (const std::optional<std::string> text = files_.Read(options_.manifest_name)) local_ = Manifest::Parse(*text);
}

AssetUpdate::~AssetUpdate() {
  std::error_code ignored;
  // Only in this state is there a half-filled staging folder to clear: Fail removes it and Finish
  // renames it before either sets kDone.
  if (state_ == State::kDownloading) fs::remove_all(staging(), ignored);
}

fs::path AssetUpdate::temp_manifest_path() const { return options_.storage / (options_.manifest_name + ".temp"); }

fs::path AssetUpdate::staging() const {
  fs::path folder = options_.storage;
  // A trailing separator leaves no filename. Without this step "data/" would give "data/.staging"
  // inside the folder, where "data.staging" beside it is needed for the swap.
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder.string() + ".staging";
}

bool AssetUpdate::Raise(UpdateEventCode code, std::string asset_id, double percent, std::string message) {
  // The listener may destroy this.
  const std::weak_ptr<char> exists = self_;
  // Called through a copy, since a listener that destroys this would otherwise destroy the
  // function object that is still running.
  const auto listener = listener_;
  listener(UpdateEvent{code, std::move(asset_id), percent, std::move(message)});
  return !exists.expired();
}

void AssetUpdate::Update() {
  if (state_ == State::kFound) return StartDownload();
  // A call during a check or a download does nothing. After kDone, reached by success or failure,
  // it starts a new check.
  if (state_ != State::kIdle && state_ != State::kDone) return;
  if (!local_) {
    Raise(UpdateEventCode::ERROR_NO_LOCAL_MANIFEST);
    return;
  }
  state_ = State::kChecking;
  local_->version_url.empty() ? FetchManifest() : FetchVersion();
}

void AssetUpdate::FetchVersion() {
  http_.Send({.url = options_.resolve_url(local_->version_url)}, alive_, [this](const HttpResponse& response) {
    if (!Raise(UpdateEventCode::UPDATE_PROGRESSION, kVersionId, 100)) return;
    const std::optional<Manifest> version =
        response.status == 200 ? Manifest::Parse(response.body) : std::optional<Manifest>();
    // Without a version file the manifest decides.
    if (version && !IsLaterVersion(version->version, local_->version)) {
      state_ = State::kDone;
      Raise(UpdateEventCode::ALREADY_UP_TO_DATE);
      return;
    }
    FetchManifest();
  });
}

void AssetUpdate::FetchManifest() {
  http_.Send({.url = options_.resolve_url(local_->manifest_url)}, alive_,
             [this](const HttpResponse& response) { OnManifest(response); });
}

void AssetUpdate::OnManifest(const HttpResponse& response) {
  if (response.status != 200) {
    state_ = State::kDone;
    Raise(UpdateEventCode::ERROR_DOWNLOAD_MANIFEST, kManifestId, 0,
          response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error);
    return;
  }
  if (!Raise(UpdateEventCode::UPDATE_PROGRESSION, kManifestId, 100)) return;
  (void)WriteFile(temp_manifest_path(), response.body);
  remote_ = Manifest::Parse(response.body);
  if (!remote_) {
    state_ = State::kDone;
    Raise(UpdateEventCode::ERROR_PARSE_MANIFEST, kManifestId);
    return;
  }
  // Kept as received, because Finish writes this very text as the new local manifest, including
  // fields that Parse does not read.
  remote_text_ = response.body;
  if (!IsLaterVersion(remote_->version, local_->version)) {
    state_ = State::kDone;
    Raise(UpdateEventCode::ALREADY_UP_TO_DATE);
    return;
  }
  state_ = State::kFound;
  Raise(UpdateEventCode::NEW_VERSION_FOUND);
}

void AssetUpdate::StartDownload() {
  state_ = State::kDownloading;
  // A single refused asset ends the update before anything is staged or fetched.
  if (!remote_->refused.empty()) return Fail(remote_->refused.front(), "refused path or digest");

  queue_.clear();
  total_bytes_ = done_bytes_ = 0;
  for (const auto& [path, asset] : remote_->assets) {
    // Compares the two manifests and does not read the files on disk. Only queued assets add to
    // total_bytes_, so the percentage covers just what is to be fetched.
    const auto known = local_->assets.find(path);
    if (known != local_->assets.end() && known->second.sha256 == asset.sha256 && known->second.size == asset.size)
      continue;
    queue_.push_back(path);
    total_bytes_ += asset.size;
  }
  std::error_code error;
  // Leftovers have to go first: CopyTree overwrites but does not delete, so a stale file would end
  // up in the new version.
  fs::remove_all(staging(), error);
  if (!CopyTree(options_.storage, staging(), temp_manifest_path()))
    return Fail("", "cannot prepare " + staging().string());
  next_ = 0;
  in_flight_ = 0;
  receiving_.clear();
  DownloadNext();
}

void AssetUpdate::DownloadNext() {
  if (state_ != State::kDownloading) return;
  // Both conditions are needed: when the queue is used up, up to three other files may still be on
  // their way. An empty queue finishes at once, which still installs the new manifest.
  if (next_ == queue_.size() && in_flight_ == 0) return Finish();
  while (next_ < queue_.size() && in_flight_ < kParallelDownloads) {
    const std::string path = queue_[next_++];
    ++in_flight_;
    // The declared size caps the response, so a longer body ends as an HTTP error and fails the
    // file. The callbacks hold their own copy of the path, as they run after this loop has ended.
    HttpRequest request{.url = options_.resolve_url(remote_->package_url + path),
                        .max_response_bytes = remote_->assets.at(path).size,
                        .on_progress = [this, path](size_t received) {
                          receiving_[path] = received;
                          ReportProgress();
                        }};
    http_.Send(std::move(request), alive_, [this, path](const HttpResponse& response) { OnFile(path, response); });
  }
}

void AssetUpdate::OnFile(const std::string& path, const HttpResponse& response) {
  --in_flight_;
  // A verified file counts in done_bytes_ below; left in receiving_ it would count twice.
  receiving_.erase(path);
  if (state_ != State::kDownloading) return;
  const ManifestAsset& asset = remote_->assets.at(path);
  if (response.status != 200) {
    return Fail(path, response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error);
  }
  if (response.body.size() != asset.size) {
    return Fail(path, fmt::format("{} bytes where {} were due", response.body.size(), asset.size));
  }
  if (Sha256Hex(response.body) != asset.sha256) return Fail(path, "SHA-256 differs");
  // Nothing downloaded reaches the staging folder before its size and digest match.
  if (!WriteFile(staging() / path, response.body)) return Fail(path, "cannot write");
  done_bytes_ += asset.size;
  if (Raise(UpdateEventCode::ASSET_UPDATED, path) && ReportProgress()) DownloadNext();
}

bool AssetUpdate::ReportProgress() {
  uint64_t bytes = done_bytes_;
  for (const auto& [path, received] : receiving_) bytes += received;
  // With 400 bytes due, 100 done and two files at 50 each, this gives 50. When the queued files
  // are all empty the total is 0, and 100 stands in for a division by zero.
  const double percent =
      total_bytes_ == 0 ? 100 : 100.0 * static_cast<double>(bytes) / static_cast<double>(total_bytes_);
  return Raise(UpdateEventCode::UPDATE_PROGRESSION, "", std::min(percent, 100.0));
}

void AssetUpdate::Fail(const std::string& asset_id, const std::string& message) {
  // State and owner change before the events, so a listener may call Update at once: the new check
  // is accepted, and its requests carry the new owner.
  state_ = State::kDone;
  alive_ = std::make_shared<char>();  // The other downloads are no longer wanted.
  std::error_code ignored;
  fs::remove_all(staging(), ignored);
  if (Raise(UpdateEventCode::ERROR_UPDATING, asset_id, 0, message))
    Raise(UpdateEventCode::UPDATE_FAILED, "", 0, message);
}

void AssetUpdate::Finish() {
  // The manifest goes in last: a folder with it is a whole version.
  if (!WriteFile(staging() / options_.manifest_name, remote_text_)) return Fail(kManifestId, "cannot write");
  fs::path folder = options_.storage;
  if (!folder.has_filename()) folder = folder.parent_path();
  const fs::path old = folder.string() + ".old";
  std::error_code error;
  // A folder left here from before would make the rename below fail if it is not empty.
  fs::remove_all(old, error);
  fs::rename(folder, old, error);
  // An error without a folder means that there was nothing to move aside, as on a first download.
  // If the folder is still there, it was not moved, and the update fails with it in place.
  if (error && fs::exists(folder)) return Fail("", "cannot replace " + folder.string() + ": " + error.message());
  fs::rename(staging(), folder, error);
  if (error) {
    // The previous version was already moved aside, so it is put back under its name before the
    // failure is raised.
    fs::rename(old, folder, error);
    return Fail("", "cannot replace " + folder.string());
  }
  fs::remove_all(old, error);
  fs::remove(temp_manifest_path(), error);
  files_.PurgeCache();
  // Replaced before the event, so that a listener that calls Update again compares with the
  // version just installed.
  local_ = remote_;
  state_ = State::kDone;
  Raise(UpdateEventCode::UPDATE_FINISHED);
}

}  // namespace engine
