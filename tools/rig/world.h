#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rig/player.h"
#include "server/core/game_server.h"
#include "server/core/http_server.h"
#include "support/folders.h"

namespace rig {

// The real server on loopback and any number of real clients, offscreen, all on one clock that
// moves only when told. Tests, the gallery and the bench play the game through it.
//
// Runs are repeatable: the dice are seeded, and a frame first waits for every reply on its way.
class World {
 public:
  // 2027-03-10, a Wednesday, at noon of the game's day.
  static constexpr int64_t kStartTime = 1'804'651'200;
  static constexpr double kFrame = 1.0 / 60;

  explicit World(uint64_t seed = 1);
  ~World();

  // A client that has started and not yet run a frame.
  Player& AddPlayer(PlayerOptions options = {});
  // Ends the app; its files stay for another player with the same `home`.
  void RemovePlayer(Player& player);

  double now() const { return now_; }
  void Step(double elapsed = kFrame);
  void Run(double seconds);
  // Throws when the condition has not come true within so many seconds of game time.
  void RunUntil(const std::function<bool()>& condition, double deadline = 10);
  // Runs the few frames in which replies arrive, and whatever they set off is sent and answered.
  void Settle();
  // Lets time pass in one long frame.
  void Skip(double seconds) { Step(seconds); }

  server::GameServer& server() { return *server_; }
  const std::string& url() const { return http_->url(); }
  // On the same data and the same port.
  void RestartServer();

  const support::ScratchFolder& folder() const { return folder_; }

  // What reached a client's error boundary or failed in the server, and text keys without a text.
  std::vector<std::string> TakeErrors();
  void AddError(std::string error);

 private:
  void StartServer(int port);

  support::ScratchFolder folder_;
  uint64_t seed_;
  std::atomic<double> now_ = kStartTime;
  std::mutex errors_mutex_;
  std::vector<std::string> errors_;
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<server::HttpServer> http_;
  std::vector<std::unique_ptr<Player>> players_;
  int players_added_ = 0;
};

}  // namespace rig
