/*
 * Sends requests under a tag and finds the callback for each reply by that tag, through the one
 * completion handler that `Init` installs.
 */
#include "util/http_client.h"

#include "engine/base/subscription.h"

namespace game {

void HttpClient::Init() {
  response_list_.clear();
  http_.init([this](int status, const std::string& tag, const std::string& body) {
    if (const auto entry = response_list_.find(tag); entry != response_list_.end())
      engine::Notify(entry->second, status, body);
  });
}

void HttpClient::Post(const std::string& url, const std::string& tag, const std::string& body,
                      const Callback& callback) {
  logger_.nslog("http_client:Post:" + url);
  // Stored before the request goes out, so that the tag is known whenever its completion comes.
  response_list_.try_emplace(tag, callback);
  http_.post(url, body, tag);
}

void HttpClient::Get(const std::string& url, const std::string& tag, const Callback& callback) {
  logger_.nslog("http_client:Get:" + url);
  response_list_.try_emplace(tag, callback);
  http_.get(url, tag);
}

}  // namespace game
