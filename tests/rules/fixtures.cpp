#include "fixtures.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/folders.h"

namespace rules {

ConfigManager::ReadFile BundleReader(const std::string& folder) {
  return [folder](const std::string& name) -> std::optional<std::string> {
    std::ifstream file(support::BundleFolder() / folder / name, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
  };
}

const ConfigManager& Shipped() {
  static const ConfigManager config(BundleReader());
  return config;
}

ConfigManager::ReadFile Edited(const std::string& table, const std::function<void(Csv&)>& edit,
                               const ConfigManager::ReadFile& base) {
  return [=](const std::string& name) -> std::optional<std::string> {
    auto text = base(name);
    if (name != "config/" + table + ".csv") return text;
    Csv csv = Csv::Parse(name, text.value());
    edit(csv);
    return csv.ToText();
  };
}

void SetCell(Csv& csv, int id, const std::string& column, const std::string& text) {
  const auto row = std::ranges::find(csv.rows, std::to_string(id), [](auto& cells) { return cells[0]; });
  csv.rows.at(row - csv.rows.begin()).at(std::ranges::find(csv.columns, column) - csv.columns.begin()) = text;
}

}  // namespace rules
