/*
 * Loads the JSON object in the file into a map once, at construction, and from then on answers
 * reads from memory; a change goes into the map first, and then the whole file is rewritten from
 * it.
 */
#include "engine/files/key_value_store.h"

#include <nlohmann/json.hpp>

#include "engine/files/file_system.h"

namespace engine {

KeyValueStore::KeyValueStore(std::filesystem::path file, const Console& console)
    : file_(std::move(file)), console_(console) {
  const auto stored = nlohmann::json::parse(ReadFile(file_).value_or(""), nullptr, false);
  if (!stored.is_object()) return;
  for (const auto& [key, value] : stored.items()) {
    if (value.is_boolean()) values_[key] = value.get<bool>();
    if (value.is_number_integer()) values_[key] = value.get<int64_t>();
    if (value.is_string()) values_[key] = value.get<std::string>();
  }
}

void KeyValueStore::Set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  nlohmann::json stored;
  for (const auto& entry : values_) {
    std::visit([&](const auto& held) { stored[entry.first] = held; }, entry.second);
  }
  // Text that is not valid UTF-8 would make the dump throw. With this handler each bad sequence
  // becomes U+FFFD in the file, while the map keeps the bytes as given.
  if (!WriteFile(file_, stored.dump(1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    console_.Print("cannot write " + file_.string());
  }
}

}  // namespace engine
