/*
 * Reads the bundle's files and keeps what it parses. ReadFile goes to the disk at each call, while
 * tables and Load parse on first use and then answer from their maps. Entries are never replaced,
 * so the references handed out last as long as this object.
 */
#include "server/core/game_data.h"

#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>

#include "rules/config_manager.h"

namespace server {

GameData::GameData(std::filesystem::path bundle) : bundle_(std::move(bundle)) {}

GameData::~GameData() = default;

std::optional<std::string> GameData::ReadFile(const std::string& name) const {
  const std::filesystem::path relative(name);
  // Compares whole path components: "a/../b" is refused although it stays inside, "a..b" is not.
  if (relative.is_absolute() || std::ranges::find(relative, "..") != relative.end()) return std::nullopt;
  if (std::error_code error; !std::filesystem::is_regular_file(bundle_ / relative, error)) return std::nullopt;
  // A file that is there and cannot be read, as when the process is out of descriptors, is no empty
  // text: taken as one, it would be kept as the data for good.
  std::ifstream file(bundle_ / relative, std::ios::binary);
  std::ostringstream content;
  if (file) content << file.rdbuf();
  // An empty file sets only failbit on `content`, so bad() lets it through as an empty text.
  if (!file || file.bad() || content.bad()) throw std::runtime_error("cannot read " + name);
  return std::move(content).str();
}

void GameData::ReadAll() {
  tables();
  for (const char* folder : {"server/data", "server/files"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundle_ / folder)) {
      if (entry.is_regular_file()) ReadFile(entry.path().lexically_relative(bundle_).string());
    }
  }
}

const rules::ConfigManager& GameData::tables(const std::string& lang) {
  // "en" tries res_en/NAME, then src/NAME; any unlisted language shares the src/ tables.
  const std::string folder = lang == "en" || lang == "th" ? "res_" + lang + "/" : "src/";
  std::unique_ptr<rules::ConfigManager>& loaded = tables_[folder];
  if (!loaded) {
    loaded = std::make_unique<rules::ConfigManager>([&](const std::string& name) {
      std::optional<std::string> copy = ReadFile(folder + name);
      return copy ? copy : ReadFile("src/" + name);
    });
  }
  return *loaded;
}

const protocol::Message& GameData::Load(const protocol::Message& prototype, const std::string& name) {
  // The key is the name alone, so a name must always be asked for with the same type.
  if (const auto known = files_.find(name); known != files_.end()) return *known->second;
  const std::string file = "server/data/" + name + ".txtpb";
  const std::optional<std::string> text = ReadFile(file);
  std::unique_ptr<protocol::Message> message(prototype.New());
  if (!text || !google::protobuf::TextFormat::ParseFromString(*text, message.get()))
    throw std::runtime_error("cannot read " + file);
  return *(files_[name] = std::move(message));
}

}  // namespace server
