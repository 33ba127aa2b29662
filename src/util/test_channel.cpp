/*
 * Switches an installation to a parallel test folder by rewriting the addresses in its update
 * manifest, and switches back by deleting the update folder. Both directions purge the file cache.
 * The manifest is parsed with exceptions off, so missing or broken text ends as a value that is
 * not an object.
 */
#include "util/test_channel.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "util/common.h"

namespace game {

bool EnterTestChannel(engine::FileSystem& files) {
  auto manifest = nlohmann::json::parse(files.Read("project.manifest").value_or(""), nullptr, false);
  // Looking up an absent key adds a null to this local copy, so the string test also covers a
  // manifest without the key.
  if (!manifest.is_object() || !manifest["packageUrl"].is_string()) return false;
  // The address ends in the channel's folder, the version's folder and a slash.
  std::vector<std::string> pieces = Util::split(manifest["packageUrl"].get<std::string>(), "/");
  if (pieces.size() < 3) return false;
  // The empty piece after the final slash counts: "files/live/1/" gives files, live, 1 and an
  // empty text, so the third from the end is "live". The address then becomes "files/livetest/1/",
  // and its closing slash lets the file names be appended directly.
  std::string& channel = pieces[pieces.size() - 3];
  if (channel == "dev") return false;
  channel = channel == "channel_tw" ? "channel_test" : channel + "test";

  const std::string address = fmt::format("{}", fmt::join(pieces, "/"));
  manifest["packageUrl"] = address;
  manifest["remoteManifestUrl"] = address + "project.manifest";
  manifest["remoteVersionUrl"] = address + "version.manifest";
  files.PurgeCache();
  return engine::WriteFile(files.writable_folder() / "updates/project.manifest", manifest.dump());
}

std::string ManifestVersion(engine::FileSystem& files) {
  const auto manifest = nlohmann::json::parse(files.Read("project.manifest").value_or(""), nullptr, false);
  if (!manifest.is_object()) return "";
  const auto version = manifest.find("version");
  return version != manifest.end() && version->is_string() ? version->get<std::string>() : "";
}

bool LeaveTestChannel(engine::FileSystem& files) {
  std::error_code error;
  // With an error code nothing is thrown, and a folder that was never there is no error, so the
  // answer is then true.
  std::filesystem::remove_all(files.writable_folder() / "updates", error);
  files.PurgeCache();
  return !error;
}

}  // namespace game
