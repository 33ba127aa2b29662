#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "server/core/routes.h"

namespace server {

struct ServerOptions {
  std::filesystem::path bundle;
  std::filesystem::path data_folder;
  // Seconds since the epoch; the system's clock unless given.
  std::function<int64_t()> clock;
  // Of the dice; drawn anew unless given.
  std::optional<uint64_t> seed;
  // Tests lower it.
  int password_rounds = 600'000;
  // Told of each fault in a feature's code; they go to the standard error stream unless given.
  std::function<void(const std::string&)> on_fault;
};

// The authority over the game. Each request is one transaction, committed before its reply is
// handed back. Any thread may call; requests run one at a time.
class GameServer {
 public:
  explicit GameServer(ServerOptions options);

  // Answers one request's body with its batch's; nothing if the body is not a request.
  std::optional<std::string> Answer(std::string_view body);
  // Nothing if no route has the path. Throws on a fault.
  std::optional<std::string> AnswerWeb(Routes::WebCall call);

  // Runs `work` like a request of that player; its pushes wait for the player's next batch.
  // For setting up tests and pictures.
  void Transact(const std::string& user_id, const std::function<void(Context&)>& work);

 private:
  int64_t Now() const;
  void Serve(const pb::C2GS& request, pb::GS2CS& batch);
  std::unique_ptr<protocol::Message> Run(const Routes::Route& route, const protocol::Message& request,
                                         const std::string& user_id, pb::GS2CS& batch);
  // Runs `work` and commits. Pushes to `user_id` join `batch` if there is one, and all others queue.
  void Commit(const std::string& user_id, pb::GS2CS* batch, const std::function<void(Context&)>& work);

  ServerOptions options_;
  std::mutex mutex_;
  World world_;
  protocol::Codec codec_;
  Routes routes_;
};

}  // namespace server
