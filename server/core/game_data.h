#pragma once

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/codec.h"

namespace rules {
class ConfigManager;
}

namespace server {

// What the server reads from the bundle and never changes: the tables, and its own odds and prices.
class GameData {
 public:
  explicit GameData(std::filesystem::path bundle);
  ~GameData();

  // A file of the bundle; nothing if it is missing, or if the name leads out of the bundle. Throws,
  // with its name, if it is there and cannot be read.
  std::optional<std::string> ReadFile(const std::string& name) const;
  // The tables and every file of the server's own, once, so that one that cannot be read stops the
  // server as it starts.
  void ReadAll();

  // In the default language, or in a player's: "en", "th".
  const rules::ConfigManager& tables(const std::string& lang = "");

  // server/data/NAME.txtpb, in the text form of the message type T. Throws if it is not.
  template <class T>
  const T& Get(const std::string& name) {
    return dynamic_cast<const T&>(Load(T::default_instance(), name));
  }

  // What `make` works out from the data alone, once, under a name of its own: the data never change.
  template <class T, class Make>
  const T& Derived(std::string_view name, const Make& make) {
    auto kept = derived_.find(name);
    if (kept == derived_.end()) kept = derived_.emplace(name, T(make())).first;
    return std::any_cast<const T&>(kept->second);
  }

 private:
  const protocol::Message& Load(const protocol::Message& prototype, const std::string& name);

  std::filesystem::path bundle_;
  std::map<std::string, std::unique_ptr<rules::ConfigManager>> tables_;
  std::map<std::string, std::unique_ptr<protocol::Message>> files_;
  std::map<std::string, std::any, std::less<>> derived_;
};

}  // namespace server
