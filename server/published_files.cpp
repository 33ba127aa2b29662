#include "server/published_files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace server {
namespace {

// Each family of channels asks under a name of its own: "pellarTip.txt", "pellarTip_en2.txt", ...
std::optional<std::string> News(Context& context, const std::string& name) {
  if (!name.starts_with("pellarTip")) return std::nullopt;
  const std::string lang = name.starts_with("pellarTip_en") ? "en" : name.starts_with("pellarTip_th") ? "th" : "tw";
  return context.data().ReadFile("server/files/news_" + lang + ".txt");
}

std::optional<std::string> ReadPublished(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path path(name);
  if (path.is_absolute() || std::ranges::find(path, "..") != path.end()) return std::nullopt;
  std::ifstream file(folder / path, std::ios::binary);
  if (!file || !std::filesystem::is_regular_file(folder / path)) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The version's own manifest: the publisher's, or else the bundle's.
std::optional<std::string> Manifest(Context& context, const std::string& version_folder, const std::string& name) {
  if (std::optional<std::string> published = ReadPublished(context.world().published, version_folder + name))
    return published;
  return context.data().ReadFile("res/" + name);
}

// Whether the version's manifest lists the file, by its whole name: nothing else of the bundle or of
// the publisher's folder is anyone's to download.
bool Listed(Context& context, const std::string& version_folder, const std::string& name) {
  const auto manifest =
      nlohmann::json::parse(Manifest(context, version_folder, "project.manifest").value_or(""), nullptr, false);
  const auto assets = manifest.is_object() ? manifest.find("assets") : manifest.end();
  return assets != manifest.end() && assets->is_object() && assets->contains(name);
}

std::optional<std::string> ServeFile(Context& context, const Routes::WebCall& call) {
  const size_t channel_end = call.path.find('/');
  if (channel_end == std::string::npos) return std::nullopt;
  const std::string in_channel = call.path.substr(channel_end + 1);
  const size_t version_end = in_channel.find('/');
  if (version_end == std::string::npos) return News(context, in_channel);

  const std::string version_folder = call.path.substr(0, channel_end + 1 + version_end + 1);
  const std::string name = in_channel.substr(version_end + 1);
  if (name == "project.manifest" || name == "version.manifest") return Manifest(context, version_folder, name);
  // The server's own odds and prices are not for players, nor are the build's own settings, which
  // hold the development guest's password, whatever a manifest says.
  const std::filesystem::path in_bundle = std::filesystem::path(name).lexically_normal();
  if (in_bundle.empty() || *in_bundle.begin() == "server" || in_bundle == "src/build_settings.json")
    return std::nullopt;
  if (!Listed(context, version_folder, name)) return std::nullopt;
  // A published file wins over the bundle's own.
  if (std::optional<std::string> published = ReadPublished(context.world().published, call.path)) return published;
  return context.data().ReadFile(name);
}

}  // namespace

void AddPublishedFileRoutes(Routes& routes) { routes.web["/files/"] = ServeFile; }

}  // namespace server
