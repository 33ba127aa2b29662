#include "bake/stages.h"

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
  for (const auto& [folder, suffix] : kKinds) {
    for (const Path& file : oven.Sources(folder, suffix)) {
      oven.Copy(file, file.lexically_relative(oven.source_root()).generic_string());
    }
  }
  oven.Copy("device/channel.txt", "channel.txt");
  oven.Copy("res/project.manifest", "res/project.manifest");
  oven.Copy(oven.build_root() / "protocol.pb", "pb/protocol.pb");
}

}  // namespace bake
