#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace server {

class GameServer;

// Serves a game server over HTTP/1.1, through Boost.Beast over Asio, on threads of its own, for as
// long as it lives. The game's requests are POSTs to "/"; every other path is one of the web routes.
//
// A connection waits on its deadlines, never on a thread: a peer that is idle, sends slowly or stops
// reading costs a socket, and its time limits close it. Connections are capped below the
// descriptor limit, so that the world's files always open; the newest is refused.
class HttpServer {
 public:
  // Of a request's body; the head and the request as a whole have bounds of their own.
  static constexpr size_t kLargestBody = size_t{64} * 1024;

  struct Limits {
    // From a request's first byte to its last.
    std::chrono::milliseconds whole_request{5000};
    // Of a connection that waits for its next request.
    std::chrono::milliseconds idle{5000};
    // Of connections open from one address at a time; more are closed as they come.
    int per_address = 64;
    // Of connections that the system holds before they are taken.
    int backlog = 1024;
    // Of threads that read, answer and write; 0 for one a core.
    int workers = 0;
  };

  // Port 0 takes a free one. Throws when it cannot listen.
  HttpServer(GameServer& game, const std::string& host, int port, Limits limits);
  explicit HttpServer(GameServer& game, const std::string& host = "127.0.0.1", int port = 0)
      : HttpServer(game, host, port, Limits{}) {}
  ~HttpServer();

  int port() const { return port_; }
  // Ends in a slash.
  const std::string& url() const { return url_; }

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
  int port_ = -1;
  std::string url_;
};

}  // namespace server
