#include "server/published_files.h"

namespace server {
namespace {

// Each family of channels asks under a name of its own: "pellarTip.txt", "pellarTip_en2.txt", ...
std::optional<std::string> News(Context& context, const std::string& name) {
  if (!name.starts_with("pellarTip")) return std::nullopt;
  const std::string lang = name.starts_with("pellarTip_en") ? "en" : name.starts_with("pellarTip_th") ? "th" : "tw";
  return context.data().ReadFile("server/files/news_" + lang + ".txt");
}

std::optional<std::string> ServeFile(Context& context, const Routes::WebCall& call) {
  const size_t channel_end = call.path.find('/');
  if (channel_end == std::string::npos) return std::nullopt;
  const std::string in_channel = call.path.substr(channel_end + 1);
  const size_t version_end = in_channel.find('/');
  if (version_end == std::string::npos) return News(context, in_channel);

  // The server's own odds and prices are not for players.
  const std::filesystem::path in_bundle =
      std::filesystem::path(in_channel.substr(version_end + 1)).lexically_normal();
  if (in_bundle.empty() || *in_bundle.begin() == "server") return std::nullopt;
  return context.data().ReadFile(in_bundle);
}

}  // namespace

void AddPublishedFileRoutes(Routes& routes) { routes.web["/files/"] = ServeFile; }

}  // namespace server
