/*
 * Registers the files that enter the bundle unchanged, and the final step that lists the bundle's
 * contents with hashes and sizes. The copies are ordinary jobs, while the manifest waits for them
 * because it reads the finished files from the bundle.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "bake/stages.h"
#include "engine/http/asset_update.h"

namespace bake {

void AddCopies(Oven& oven) {
  struct Kind {
    const char* folder;
    const char* suffix;
  };
  constexpr Kind kKinds[] = {
      {"res/ui", ".xml"},         {"res/shader", ""},        {"res/skeleton", ".json"},
      {"res/particle", ".plist"}, {"src", ".json"},          {"res_en/util", ".json"},
      {"res_th/util", ".json"},   {"server/data", ".txtpb"}, {"server/files", ""},
  };
  // An empty suffix matches every file in the folder.
  for (const auto& [folder, suffix] : kKinds) {
    for (const Path& file : oven.Sources(folder, suffix)) {
      // A file keeps its path relative to the source root, so res/ui/a.xml has the same path in
      // the bundle.
      oven.Copy(file, file.lexically_relative(oven.source_root()).generic_string());
    }
  }
  oven.Copy("device/channel.txt", "channel.txt");
  oven.Copy(oven.build_root() / "protocol.pb", "pb/protocol.pb");
}

// The template is parsed inside the callback, so an edit to it takes effect on each run without
// being a job's input.
void AddManifest(Oven& oven) {
  const Path source = oven.source_root() / "res/project.manifest";
  oven.Finally([source](const Path& bundle, const std::vector<std::string>& files) {
    nlohmann::json manifest = nlohmann::json::parse(ReadFile(source));
    // What the program reads at run time; not the server's data or the native channel file.
    constexpr std::string_view kUpdatable[] = {"src/", "res/", "res_en/", "res_th/", "pb/"};
    nlohmann::json assets = nlohmann::json::object();
    for (const std::string& file : files) {
      if (std::ranges::none_of(kUpdatable, [&](std::string_view folder) { return file.starts_with(folder); }))
        continue;
      // The build's own settings, with the development guest's password, stay with the build.
      if (file == "src/build_settings.json") continue;
      const std::string content = ReadFile(bundle / file);
      assets[file] = {{"sha256", engine::Sha256Hex(content)}, {"size", content.size()}};
    }
    // Copied before the asset list is filled in; the version manifest is the same document without
    // assets and search paths.
    nlohmann::json version = manifest;
    version.erase("assets");
    version.erase("searchPaths");
    manifest["assets"] = std::move(assets);
    return Outputs{{"res/project.manifest", manifest.dump(1)}, {"res/version.manifest", version.dump(1)}};
  });
}

}  // namespace bake
