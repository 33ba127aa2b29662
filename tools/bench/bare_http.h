#pragma once

#include <memory>
#include <string>

namespace bench {

// The server's HTTP library at its barest, on loopback: every request, whatever it asks, answered
// with the same body, on as many threads as the game's server runs. The floor for the server's own
// requests under a crowd.
class BareHttpServer {
 public:
  explicit BareHttpServer(std::string body);
  ~BareHttpServer();

  int port() const;

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace bench
