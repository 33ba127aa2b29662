#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class GameServer;

// Serves a game server over HTTP, on threads of its own, for as long as it lives. The game's
// requests are POSTs to "/"; every other path is one of the web routes.
class HttpServer {
 public:
  static constexpr size_t kLargestBody = size_t{64} * 1024;

  // Port 0 takes a free one. Throws when it cannot listen.
  explicit HttpServer(GameServer& game, const std::string& host = "127.0.0.1", int port = 0);
  ~HttpServer();

  int port() const { return port_; }
  // Ends in a slash.
  const std::string& url() const { return url_; }

 private:
  std::unique_ptr<httplib::Server> http_;
  int port_;
  std::string url_;
  std::jthread listener_;
};

}  // namespace server
