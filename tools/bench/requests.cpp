/*
 * Compares a game client's request and its reply with a bare libcurl POST to an empty handler.
 * BarePost runs that handler on a thread of its own and reuses one curl handle, so its connection
 * stays open between sends.
 */
#include <curl/curl.h>
#include <httplib.h>

#include "bench/bench.h"
#include "protocol/game_config.pb.h"
#include "rig/world.h"

namespace bench {
namespace {

// A bare libcurl POST to a handler that does nothing, over a connection that stays open.
class BarePost {
 public:
  BarePost() {
    server_.Post("/", [](const httplib::Request&, httplib::Response&) {});
    server_.set_tcp_nodelay(true);
    // Ratio sends a little over 1000 times, so the server never ends the connection for its count.
    server_.set_keep_alive_max_count(100'000);
    const std::string url = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1")) + "/";
    serving_ = std::jthread([this] { server_.listen_after_bind(); });
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, "x");
  }
  ~BarePost() {
    curl_easy_cleanup(curl_);
    // Lets listen_after_bind return; serving_ is then joined before server_ is destroyed, as it is
    // declared after it.
    server_.stop();
  }

  void Send() { curl_easy_perform(curl_); }

 private:
  httplib::Server server_;
  std::jthread serving_;
  CURL* curl_ = curl_easy_init();
};

}  // namespace

void Request() {
  rig::World world;
  rig::Player& player = world.AddPlayer();
  player.LogIn();
  BarePost floor;
  const auto query = [&] {
    player.services().network->Send(pb::GameConfig{});
    player.AwaitReplies();
  };
  Report("request_ratio", Ratio(1000, query, [&] { floor.Send(); }));
}

}  // namespace bench
