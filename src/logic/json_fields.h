#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Checked reading of JSON that comes from outside. A field of another type counts as absent, and so
// does any field of something that is not an object.
namespace game::json {

inline nlohmann::json Parse(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

inline std::optional<std::string> Text(const nlohmann::json& object, const char* name) {
  const auto field = object.find(name);
  return field != object.end() && field->is_string() ? std::optional(field->get<std::string>()) : std::nullopt;
}

inline std::optional<int> Number(const nlohmann::json& object, const char* name) {
  const auto field = object.find(name);
  return field != object.end() && field->is_number_integer() ? std::optional(field->get<int>()) : std::nullopt;
}

inline bool Flag(const nlohmann::json& object, const char* name) {
  const auto field = object.find(name);
  return field != object.end() && *field == true;
}

}  // namespace game::json
