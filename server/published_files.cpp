#include "server/published_files.h"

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

std::optional<std::string> ServeFile(Context& context, const Routes::WebCall& call) {
  const size_t channel_end = call.path.find('/');
  if (channel_end == std::string::npos) return std::nullopt;
  const std::string in_channel = call.path.substr(channel_end + 1);
  const size_t version_end = in_channel.find('/');
  if (version_end == std::string::npos) return News(context, in_channel);

  // A published file wins over the bundle's own.
  if (std::optional<std::string> published = ReadPublished(context.world().published, call.path)) return published;
  // The server's own odds and prices are not for players.
  std::filesystem::path in_bundle = std::filesystem::path(in_channel.substr(version_end + 1)).lexically_normal();
  if (in_bundle.empty() || *in_bundle.begin() == "server") return std::nullopt;
  // Nor are the build's own settings, which hold the development guest's password; no update lists them.
  if (in_bundle == "src/build_settings.json") return std::nullopt;
  // The bundle's manifests lie with its resources.
  if (in_bundle == "project.manifest" || in_bundle == "version.manifest") in_bundle = "res" / in_bundle;
  return context.data().ReadFile(in_bundle);
}

}  // namespace

void AddPublishedFileRoutes(Routes& routes) { routes.web["/files/"] = ServeFile; }

}  // namespace server
