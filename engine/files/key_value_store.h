#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/base/console.h"

namespace engine {

// Small settings that outlive the run. Every change is written at once. A damaged file reads as
// empty, and a value of another type as absent.
class KeyValueStore {
 public:
  KeyValueStore(std::filesystem::path file, const Console& console);

  bool GetBool(const std::string& key, bool fallback) const { return Get(key, fallback); }
  int64_t GetInt(const std::string& key, int64_t fallback) const { return Get(key, fallback); }
  std::string GetString(const std::string& key, std::string fallback = "") const {
    return Get(key, std::move(fallback));
  }

  void SetBool(const std::string& key, bool value) { Set(key, value); }
  void SetInt(const std::string& key, int64_t value) { Set(key, value); }
  void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

 private:
  using Value = std::variant<bool, int64_t, std::string>;

  template <class T>
  T Get(const std::string& key, T fallback) const {
    const auto entry = values_.find(key);
    const T* value = entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
  }
  void Set(const std::string& key, Value value);

  std::filesystem::path file_;
  const Console& console_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
