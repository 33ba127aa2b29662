#include <fmt/core.h>

#include "bake/stages.h"
#include "bake/tables/generators.h"

namespace bake {

void AddTables(Oven& oven) {
  std::vector<Path> inputs = {"tools/bake/tables.cpp", "tools/bake/tables", "rules"};
  for (const char* folder : kLanguageFolders) inputs.push_back(Path(folder) / "config");

  oven.Add("tables", inputs, [root = oven.source_root()] {
    Book book(root);
    GenerateGrowth(book);
    GenerateWorld(book);
    GenerateDescriptions(book);

    // Every folder gets every table, so that any one of them can be read without a search path.
    Outputs outputs;
    for (const auto& [name, sheet] : book.sheets()) {
      for (size_t language = 0; language < kLanguageFolders.size(); ++language) {
        outputs[fmt::format("{}/config/{}.csv", kLanguageFolders[language], name)] = sheet.ToCsv(language);
      }
    }
    return outputs;
  });
}

}  // namespace bake
