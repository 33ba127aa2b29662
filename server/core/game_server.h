#pragma once

#include <boost/asio/any_io_executor.hpp>

#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/core/routes.h"

namespace boost::asio {
class thread_pool;
}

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
// handed back. Any thread may call; requests take their turns at the world one at a time, and what
// touches no shared state (deciphering, parsing, building and enciphering the answer) runs out of
// turn, on the caller's thread or on the one that it names. Passwords are hashed on a few threads of
// the server's own, so that a flood of sign-ins holds up no other request.
class GameServer {
 public:
  explicit GameServer(ServerOptions options);

  ~GameServer();

  // Answers one request's body with its batch's; nothing if the body is not a request. `address` is
  // the sender's on the network, if it came over one.
  std::optional<std::string> Answer(std::string_view body, const std::string& address = "");
  // Nothing if no route has the path. Throws on a fault.
  std::optional<std::string> AnswerWeb(Routes::WebCall call);

  // Told once of an answer, of nothing, or of a fault.
  using Later = std::function<void(std::optional<std::string>, const std::exception_ptr&)>;
  // As the two above, for a caller that goes on meanwhile, on the thread of `home` if it names one:
  // the request is finished and `done` told there, and that context must run until then, so that
  // the thread never waits for another's turn or for a hash. Without a home, on whichever thread
  // finished the request.
  void AnswerLater(std::string_view body, std::string address, boost::asio::any_io_executor home, Later done);
  void AnswerWebLater(Routes::WebCall call, boost::asio::any_io_executor home, Later done);

  // Runs `work` like a request of that player; its pushes wait for the player's next batch.
  // For setting up tests and pictures.
  void Transact(const std::string& user_id, const std::function<void(Context&)>& work);

 private:
  int64_t Now() const;
  // What is read from a request before its turn, as it touches no shared state.
  struct Reading {
    const protocol::Message* content = nullptr;
    // None for a content that no route answers.
    const Routes::Route* route = nullptr;
    std::string session_digest;
  };
  Reading Read(const pb::C2GS& request) const;
  void Serve(const pb::C2GS& request, const Reading& reading, pb::GS2CS& batch);
  // With `remember`, what answers the request is kept with it in its transaction; what answers one
  // that changed nothing goes to `remember_unchanged`.
  std::unique_ptr<protocol::Message> Run(const Routes::Route& route, const protocol::Message& request,
                                         const std::string& user_id, pb::GS2CS& batch,
                                         const std::function<void(Context&, const pb::GS2CS&)>& remember = {},
                                         const std::function<void(pb::GS2CS)>& remember_unchanged = {});
  // Runs `work` and commits. Pushes to `user_id` join `batch` if there is one, and all others queue.
  // `before_commit` sees the pushes that will join the batch.
  void Commit(const std::string& user_id, pb::GS2CS* batch, const std::function<void(Context&)>& work,
              const std::function<void(Context&, const std::vector<pb::GS2CS::Element>&)>& before_commit = {});
  // Runs `attempt` in its turn at the world, and again for as long as it stops for a password's hash,
  // which is worked out meanwhile, out of turn, on the hashing threads; then `finish`, out of turn,
  // through `home`, with what `attempt` threw, if anything.
  void InTurn(std::string address, boost::asio::any_io_executor home, std::function<void()> attempt,
              std::function<void(const std::exception_ptr&)> finish);
  // The same, waiting for it.
  void InTurn(const std::string& address, const std::function<void()>& attempt);
  struct Attempt;
  // Queues `attempt` for its turn, and serves the turns if nobody does. On the attempt's home.
  void Try(const std::shared_ptr<Attempt>& attempt);
  // Runs the turns of those waiting for a while; `here` is the thread's home, if it has one.
  void ServeTurns(const boost::asio::any_io_executor& here);
  void RunTurn(Attempt& attempt);
  // Out of turn: finishes an attempt, or has its hash worked out for its next turn.
  void AfterTurn(const std::shared_ptr<Attempt>& attempt);
  void Transact(const std::string& address, const std::string& user_id, const std::function<void(Context&)>& work);

  class Throttle;
  class Unchanged;

  ServerOptions options_;
  std::unique_ptr<Throttle> throttle_;
  std::unique_ptr<Unchanged> unchanged_;
  // Of the attempts waiting for their turn, and whether a thread is serving them or is about to. Only
  // that thread touches the world.
  std::mutex turns_mutex_;
  std::deque<std::shared_ptr<Attempt>> waiting_;
  bool serving_ = false;
  World world_;
  protocol::Codec codec_;
  Routes routes_;
  // Last, so that a hash under way finishes with everything that it uses still there.
  std::unique_ptr<boost::asio::thread_pool> hashing_;
};

}  // namespace server
