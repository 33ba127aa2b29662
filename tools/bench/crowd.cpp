/*
 * Measures one server shared by many players, in two parts. The first times a player's requests
 * alone and then beside four clients that send wrong passwords. The second lets fifty players
 * start at once, five times over, and then compares their whole load with a bare HTTP server that
 * returns the same batch. Shard holds the server and the means to join it and ask it; threads that
 * ask at the same time each use a client and a Player of their own, because asking changes the
 * player.
 */
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "bench/bare_http.h"
#include "bench/bench.h"
#include "protocol/codec.h"
#include "protocol/game_config.pb.h"
#include "protocol/session.pb.h"
#include "protocol/user.pb.h"
#include "rig/standalone.h"
#include "rules/constants.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts a copy of its own, so the caller's order stays. The values must not be empty; of 50, it
// returns the 26th smallest.
double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// A standalone server on loopback, and players who post to it as the game's client does.
class Shard {
 public:
  explicit Shard(int password_rounds) : server_(password_rounds) {}

  struct Player {
    std::string user_id;
    std::string session;
    // Counts the requests made within the session: the first one carries 1, and the login itself
    // carries none.
    int64_t r = 0;
  };

  httplib::Client Connect() const { return Connect(server_.http.port()); }
  // As the game's client connects: kept open, and without waiting to gather small writes.
  static httplib::Client Connect(int port) {
    httplib::Client web("127.0.0.1", port);
    web.set_keep_alive(true);
    web.set_tcp_nodelay(true);
    // In seconds. A reply slower than this makes Post return no response, which Ask turns into an
    // exception.
    web.set_read_timeout(30);
    return web;
  }

  // Wraps a request as the server expects it. Without a session, as at login, the envelope carries
  // no user, session or count. Each call with a session advances the player's counter, so two
  // threads must not share a player.
  std::string Body(Player& player, const protocol::Message& request) const {
    pb::C2GS envelope;
    if (!player.session.empty()) {
      envelope.set_uid(player.user_id);
      envelope.set_sid(player.session);
      envelope.set_r(++player.r);
    }
    protocol::SetContent(envelope, request);
    return server_.codec.Encode(envelope);
  }

  // Sends one request and waits for the decoded batch. It throws on a failed connection, a status
  // other than 200 or a body that does not decode; what the batch says is left to the caller.
  pb::GS2CS Ask(httplib::Client& web, Player& player, const protocol::Message& request) const {
    const auto response = web.Post("/", Body(player, request), "application/octet-stream");
    pb::GS2CS batch;
    if (!response || response->status != 200 || !server_.codec.Decode(response->body, batch))
      throw std::runtime_error("the bench's server did not answer");
    return batch;
  }

  // The login goes out with an empty session. Its login_ret then fills in the player, so that the
  // CreateLeader after it already travels within the session.
  Player Join(const std::string& account) const {
    httplib::Client web = Connect();
    Player player;
    pb::Login login;
    login.set_user(account);
    login.set_password("a password");
    login.set_server_id(1);
    const pb::GS2CS logged_in = Ask(web, player, login);
    for (const auto& element : logged_in.gs2cs()) {
      if (!element.HasExtension(pb::login_ret)) continue;
      player.user_id = element.GetExtension(pb::login_ret).user_id();
      player.session = element.GetExtension(pb::login_ret).reconnect_token();
    }
    pb::CreateLeader leader;
    leader.set_name("B" + account);
    leader.set_mercenary_id(rules::kLeaderTemplateIds[0]);
    Ask(web, player, leader);
    return player;
  }

  int port() const { return server_.http.port(); }
  const protocol::Codec& Codec() const { return server_.codec; }

 private:
  rig::StandaloneServer server_;
};

// Another player's median request while `guessers` clients send wrong passwords, with the
// server's own number of hashing rounds.
double MedianRequestBeside(Shard& shard, Shard::Player& player, int guessers) {
  std::atomic<bool> done = false;
  std::vector<std::jthread> threads;
  threads.reserve(guessers);
  for (int i = 0; i < guessers; ++i) {
    threads.emplace_back([&shard, &done] {
      httplib::Client web = shard.Connect();
      const std::string guess = Json{{"name", "owner"}, {"password", "a guess"}}.dump();
      while (!done) web.Post("/account/signin", guess, "application/json");
    });
  }
  // Let the guesses begin before measuring.
  if (guessers > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  httplib::Client web = shard.Connect();
  // The client connects at its first request, so the first of the 200 times includes connecting;
  // the median leaves such a single slow one out.
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    const auto start = Clock::now();
    shard.Ask(web, player, pb::GameConfig{});
    times.push_back(Milliseconds(start));
  }
  // Must come before the return, which joins the guessing threads: they loop until they see it.
  done = true;
  return Median(times);
}

// Seconds until `clients` clients that start at once have each made so many requests, each client
// over a connection of its own.
double SecondsForAll(int clients, int requests, const std::function<void(int client, httplib::Client&)>& ask,
                     int port) {
  std::atomic<int> ready = 0;
  // Written by one thread alone, the last to be ready, and read only after the block below has
  // joined them all.
  Clock::time_point start;
  {
    std::vector<std::jthread> threads;
    threads.reserve(clients);
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        httplib::Client web = Shard::Connect(port);
        if (++ready == clients) start = Clock::now();
        while (ready < clients) std::this_thread::yield();
        for (int each = 0; each < requests; ++each) ask(i, web);
      });
    }
  }
  return Milliseconds(start) / 1000;
}

}  // namespace

void Crowd() {
  {
    Shard shard(server::ServerOptions{}.password_rounds);
    Shard::Player player = shard.Join("player");
    httplib::Client web = shard.Connect();
    // Creates the account that the guesses name, with a password that differs from theirs.
    web.Post("/account/register", Json{{"name", "owner"}, {"password", "the owners password"}}.dump(),
             "application/json");
    const double alone = MedianRequestBeside(shard, player, 0);
    const double flooded = MedianRequestBeside(shard, player, 4);
    Report("signin_flood_ratio", flooded / alone);
  }
  {
    constexpr int kPlayers = 50;
    // No login is timed in this part, so the rounds of hashing do not enter its figures.
    Shard shard(10);
    std::vector<Shard::Player> players;
    players.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i) players.push_back(shard.Join("c" + std::to_string(i)));
    std::vector<double> medians;
    for (int round = 0; round < 5; ++round) {
      std::vector<double> firsts(kPlayers);
      // Serves as two gates. It reaches 50 when every thread is ready, which lets them all ask,
      // and 100 when every reply is in, which lets them close their connections; none closes while
      // another still waits.
      std::atomic<int> ready = 0;
      std::vector<std::jthread> starts;
      starts.reserve(kPlayers);
      for (int i = 0; i < kPlayers; ++i) {
        starts.emplace_back([&, i] {
          // Each keeps its connection open afterwards, as the game's client does.
          httplib::Client web = shard.Connect();
          ++ready;
          while (ready < kPlayers) std::this_thread::yield();
          // The connection is opened by the request itself, so the time to connect counts as part
          // of the first reply.
          const auto start = Clock::now();
          shard.Ask(web, players[i], pb::GameConfig{});
          firsts[i] = Milliseconds(start);
          ++ready;
          while (ready < 2 * kPlayers) std::this_thread::yield();
        });
      }
      // Joins the threads, so that every element of `firsts` is written before the median is
      // taken.
      starts.clear();
      medians.push_back(Median(firsts));
    }
    Report("crowd_first_reply_ms", Median(medians));

    // The same players, all asking at once, against the HTTP library answering the same batch bare.
    constexpr int kRequests = 40;
    httplib::Client web = shard.Connect();
    // A real reply of the server, encoded again, so that the bare server has as much to send.
    const std::string batch = shard.Codec().Encode(shard.Ask(web, players[0], pb::GameConfig{}));
    const bench::BareHttpServer floor(batch);
    const auto game = [&](int i, httplib::Client& client) { shard.Ask(client, players[i], pb::GameConfig{}); };
    const auto bare = [&](int i, httplib::Client& client) {
      // Building the same request puts the client's cost of encoding on both sides. It also
      // advances each player's counter, so in the next round the game's server sees it jump by 40.
      const auto answer = client.Post("/", shard.Body(players[i], pb::GameConfig{}), "application/octet-stream");
      if (!answer || answer->body != batch) throw std::runtime_error("the bare server did not answer");
    };
    std::vector<double> ratios;
    for (int round = 0; round < 3; ++round) {
      const double seconds = SecondsForAll(kPlayers, kRequests, game, shard.port());
      ratios.push_back(seconds / SecondsForAll(kPlayers, kRequests, bare, floor.port()));
      // 50 players with 40 requests each make 2000; done in 0.5 seconds, that is 4000 a second.
      // Only the first round is reported.
      if (round == 0) Report("crowd_requests_per_second", kPlayers * kRequests / seconds);
    }
    Report("crowd_throughput_ratio", Median(ratios));
  }
}

}  // namespace bench
