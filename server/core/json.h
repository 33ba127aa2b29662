#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace server {

using Json = nlohmann::json;

// A member of a web call; empty unless the call is an object and the member a text.
inline std::string Text(const Json& call, const char* field) {
  const auto value = call.find(field);
  return value != call.end() && value->is_string() ? value->get<std::string>() : "";
}

}  // namespace server
