/*
 * Reads the SDK's JSON answers into plain structs; a field that is missing gets a default or,
 * where the struct allows it, stays empty.
 */
#include "logic/sdk_answers.h"

#include "logic/json_fields.h"

namespace game {

SdkCallbackResult SdkCallbackResult::Parse(const std::string& text) {
  const nlohmann::json result = json::Parse(text);
  // The values follow the members' order. A missing code becomes 1, so succeeded() is false.
  return {json::Number(result, "code").value_or(1), json::Text(result, "uid").value_or(""),
          json::Text(result, "ssoToken").value_or(""), json::Text(result, "uname"),
          json::Text(result, "msg").value_or("")};
}

std::vector<ServerInfo> ServerInfo::ParseList(const std::string& text) {
  std::vector<ServerInfo> servers;
  const nlohmann::json list = json::Parse(text);
  if (!list.contains("servers")) return servers;
  for (const nlohmann::json& entry : list["servers"]) {
    const std::optional<int> id = json::Number(entry, "id");
    // An entry without an id is skipped, and the rest are still read.
    if (!id) continue;
    servers.push_back({*id, json::Text(entry, "regionId").value_or(""),
                       json::Text(entry, "serverName").value_or(""), json::Text(entry, "serverUrl").value_or(""),
                       json::Number(entry, "serverStatus"), json::Text(entry, "author")});
  }
  return servers;
}

}  // namespace game
