/*
 * Sends the game's HTTP requests through the engine and hands the responses to the callback given
 * to init.
 */
#include "binding/fallbacks.h"

#include <fmt/core.h>

namespace game {

void FallbackHttpClient::get(const std::string& url, const std::string& tag) {
  engine_.http().Send({.url = url}, lifetime_, [this, tag](const engine::HttpResponse& response) {
    const bool arrived = response.status >= 200 && response.status <= 206;
    engine_.console().Print(
        fmt::format("http get status {}: {}", response.status, arrived ? response.body : response.error));
    // Only a 200 reaches the callback; a 204 or a failed request ends with the console line.
    if (response.status == 200) engine::Notify(callback_, response.status, tag, response.body);
  });
}

void FallbackHttpClient::post(const std::string& url, const std::string& body, const std::string& tag) {
  engine_.http().Send({.url = url, .body = body}, lifetime_, [this, tag](const engine::HttpResponse& response) {
    // Unlike get, passes on each response, whatever its status.
    engine::Notify(callback_, response.status, tag, response.body);
  });
}

}  // namespace game
