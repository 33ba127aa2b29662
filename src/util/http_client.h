#pragma once

#include <functional>
#include <map>
#include <string>

#include "device/services.h"
#include "util/logger.h"

namespace game {

// Routes HTTP completions by tag. The first callback given for a tag serves all its requests until
// the next `Init`, so a callback must not hold anything of one request.
class HttpClient {
 public:
  using Callback = std::function<void(int status, const std::string& body)>;

  HttpClient(device::HttpClient& http, const Logger& logger) : http_(http), logger_(logger) { Init(); }

  // Drops every held callback, and with them the replies that are still on their way.
  void Init();
  void Post(const std::string& url, const std::string& tag, const std::string& body, const Callback& callback);
  void Get(const std::string& url, const std::string& tag, const Callback& callback);

 private:
  device::HttpClient& http_;
  const Logger& logger_;
  std::map<std::string, Callback> response_list_;
};

}  // namespace game
