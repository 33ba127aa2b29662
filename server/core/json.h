#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/core/routes.h"

namespace server {

using Json = nlohmann::json;

// A web route whose call is a JSON body. A body that does not parse reaches `answer` as a discarded value, which
// holds no member.
inline Routes::WebRoute JsonRoute(std::string (*answer)(Context&, const Json&)) {
  return [answer](Context& context, const Routes::WebCall& call) -> std::optional<std::string> {
    return answer(context, Json::parse(call.body, nullptr, false));
  };
}

// A member of a web call; empty unless the call is an object and the member a text.
inline std::string Text(const Json& call, const char* field) {
  const auto value = call.find(field);
  return value != call.end() && value->is_string() ? value->get<std::string>() : "";
}

}  // namespace server
