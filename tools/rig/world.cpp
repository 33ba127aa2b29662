/*
 * Owns the server, the clock and the players, and moves them on together in frames. The clock
 * advances only in a step, and server and devices both read it, so waits are measured in world
 * time. Errors from either side gather in one list, which a failed wait adds to its message.
 */
#include "rig/world.h"

#include <utility>

namespace rig {

World::World(uint64_t seed) : seed_(seed) { StartServer(0); }

World::~World() = default;

void World::StartServer(int port) {
  // The data folder stays the same across restarts, while the seed moves on: 5 for the first
  // server, 6 for the next.
  server_ = std::make_unique<server::GameServer>(
      server::ServerOptions{.bundle = support::BundleFolder(),
                            .data_folder = folder_.path() / "server",
                            .clock = [this] { return static_cast<int64_t>(now()); },
                            .seed = seed_++,
                            .password_rounds = 10,
                            .on_fault = [this](const std::string& fault) { AddError("server: " + fault); }});
  http_ = std::make_unique<server::HttpServer>(*server_, "127.0.0.1", port);
}

void World::RestartServer() {
  // The port is read before the server goes, since the players' clients keep using its address.
  // HTTP is torn down first because it refers to the game server.
  const int port = http_->port();
  http_.reset();
  server_.reset();
  StartServer(port);
}

Player& World::AddPlayer(PlayerOptions options) {
  // The counter does not go down on removal, so after player1 leaves a pair, the next is player3.
  const std::string fresh = "player" + std::to_string(++players_added_);
  if (options.home.empty()) options.home = fresh;
  if (options.account.empty()) options.account = fresh;
  return *players_.emplace_back(std::make_unique<Player>(*this, std::move(options)));
}

void World::RemovePlayer(Player& player) {
  std::erase_if(players_, [&](const auto& held) { return held.get() == &player; });
}

void World::Step(double elapsed) {
  // Replies first, so that none is stamped with the time of a later frame.
  for (const auto& player : players_) player->AwaitReplies();
  now_ += elapsed;
  for (const auto& player : players_) {
    // Awaiting each player's replies before the next one steps keeps the order of requests the
    // same from run to run.
    player->Step(elapsed);
    player->AwaitReplies();
  }
}

void World::Run(double seconds) {
  // What is left under half a frame is dropped.
  for (; seconds > kFrame / 2; seconds -= kFrame) Step();  // NOLINT(clang-analyzer-security.FloatLoopCounter)
}

void World::RunUntil(const std::function<bool()>& condition, double deadline) {
  // The condition is tested before the first frame, so one that already holds costs no time.
  for (const double start = now(); !condition(); Step()) {
    if (now() - start <= deadline) continue;
    std::string message = "the condition did not come true in time";
    for (const std::string& error : TakeErrors()) message += "\n" + error;
    throw engine::Error(message);
  }
}

void World::Settle() {
  constexpr int kFrames = 3;
  for (int frame = 0; frame < kFrames; ++frame) Step();
}

std::vector<std::string> World::TakeErrors() {
  const std::scoped_lock lock(errors_mutex_);
  return std::exchange(errors_, {});
}

void World::AddError(std::string error) {
  const std::scoped_lock lock(errors_mutex_);
  errors_.push_back(std::move(error));
}

}  // namespace rig
