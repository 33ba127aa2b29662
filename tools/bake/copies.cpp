#include "bake/stages.h"

namespace bake {

void AddCopies(Oven& oven) {
  struct Kind {
    const char* folder;
    const char* suffix;
  };
  constexpr Kind kKinds[] = {
      {"res/ui", ".xml"},    {"res/shader", ""},       {"res/skeleton", ".json"}, {"res/particle", ".plist"},
      {"src/util", ".json"}, {"res_en/util", ".json"}, {"res_th/util", ".json"},
  };
  for (const auto& [folder, suffix] : kKinds) {
    for (const Path& file : oven.Sources(folder, suffix)) {
      oven.Copy(file, file.lexically_relative(oven.source_root()).generic_string());
    }
  }
}

}  // namespace bake
