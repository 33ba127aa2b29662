#include "server/core/game_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <future>
#include <map>
#include <random>
#include <thread>

#include "protocol/session.pb.h"
#include "server/core/hashed_view.h"
#include "server/core/secrets.h"
#include "server/core/sessions.h"
#include "server/state/accounts.pb.h"
#include "server/state/player.pb.h"

namespace server {
namespace {

// A player who stays away loses the oldest; the next login asks for everything anyway.
constexpr int kLongestPushQueue = 200;

protocol::Codec MakeCodec(const GameData& data) {
  const auto settings = nlohmann::json::parse(data.ReadFile("src/build_settings.json").value_or(""));
  return {settings.at("cipher_seed"), settings.at("SWITCH_ENC")};
}

void Append(pb::GS2CS& batch, const protocol::Message& message) {
  protocol::SetContent(*batch.add_gs2cs(), message);
}

void Append(pb::GS2CS& batch, std::unique_ptr<protocol::Message> reply) {
  protocol::SetContent(*batch.add_gs2cs(), std::move(*reply));
}

void AppendFailure(pb::GS2CS& batch, const char* code, const char* text) {
  pb::CommonReturn failure;
  failure.set_ret(1);
  failure.set_code(code);
  failure.set_msg(text);
  Append(batch, failure);
}

// Rewards take the ids of the new mercenaries, and other pushes count on the rewards.
int PushRank(const pb::GS2CS::Element& element) {
  const std::string& name = protocol::NameOf(*protocol::Content(element));
  if (name == "new_mercenary_ret") return 0;
  return name == "update_resource_list" || name == "reward_info_list" ? 1 : 2;
}

void SetResult(protocol::Message& reply, const std::string& word, bool overwrite) {
  const auto* field = reply.GetDescriptor()->FindFieldByName("result");
  if (field != nullptr && (overwrite || !reply.GetReflection()->HasField(reply, field))) {
    reply.GetReflection()->SetString(&reply, field, word);
  }
}

}  // namespace

// Repeated wrong passwords, counted by the address that they came from and by the account, which
// its stored hash stands for. After a few, each further try waits longer, and one that comes too
// soon is refused without being hashed, so that guessing costs the server nothing and slows nobody
// else. The right password clears the account's count.
class GameServer::Throttle {
 public:
  using Clock = std::chrono::steady_clock;

  bool Holds(const std::string& address, const std::string& stored) {
    const std::scoped_lock lock(mutex_);
    const auto now = Clock::now();
    return Waits(address, now) || Waits(stored, now);
  }

  void Note(const std::string& address, const std::string& stored, bool matched) {
    const std::scoped_lock lock(mutex_);
    const auto now = Clock::now();
    if (matched) {
      failures_.erase(stored);
      return;
    }
    for (const std::string& key : {address, stored}) {
      if (key.empty()) continue;
      Failures& failures = failures_[key];
      ++failures.count;
      failures.last = now;
    }
    if (failures_.size() > kKeysKept)
      std::erase_if(failures_, [&](const auto& entry) { return now - entry.second.last > kLongestWait; });
  }

 private:
  static constexpr int kFreeFailures = 5;
  static constexpr auto kLongestWait = std::chrono::seconds(60);
  static constexpr size_t kKeysKept = 10'000;

  struct Failures {
    int count = 0;
    Clock::time_point last;
  };

  bool Waits(const std::string& key, Clock::time_point now) const {
    const auto failures = failures_.find(key);
    if (key.empty() || failures == failures_.end() || failures->second.count < kFreeFailures) return false;
    const int doublings = std::min(failures->second.count - kFreeFailures, 6);
    const auto wait = std::min<Clock::duration>(std::chrono::seconds(1) * (1 << doublings), kLongestWait);
    return now - failures->second.last < wait;
  }

  std::mutex mutex_;
  std::map<std::string, Failures> failures_;
};

// The answers to the latest requests that changed nothing, a refusal among them, so that one that
// comes again is answered alike. They are kept only while the server runs, and within a budget: a
// request whose answer has gone is run again, which a request that changed nothing allows.
class GameServer::Unchanged {
 public:
  const pb::GS2CS* Find(const std::string& user_id, const std::string& session, int64_t r) const {
    const auto kept = kept_.find(KeyView{user_id, session, r});
    return kept == kept_.end() ? nullptr : &kept->second.batch;
  }

  void Keep(const std::string& user_id, const std::string& session, int64_t r, pb::GS2CS batch) {
    const size_t size = batch.ByteSizeLong();
    if (size > kBudget / 16) return;
    // The first answer stands.
    const KeyView key(user_id, session, r);
    const auto [kept, added] = kept_.try_emplace(Key{user_id, session, r, key.hash}, Entry{std::move(batch), size});
    if (!added) return;
    order_.push_back(&kept->first);
    bytes_ += size;
    while (bytes_ > kBudget || order_.size() > kMostEntries) {
      const auto oldest = kept_.find(*order_.front());
      bytes_ -= oldest->second.size;
      order_.pop_front();
      kept_.erase(oldest);
    }
  }

 private:
  static constexpr size_t kBudget = size_t{16} << 20;
  static constexpr size_t kMostEntries = 8192;

  // Every new request looks for its own among all that are kept, so they are hashed. Each keeps its
  // hash, which the table would otherwise work out again for its neighbours at every lookup.
  struct Key {
    std::string user_id;
    std::string session;
    int64_t r;
    size_t hash;
  };
  struct KeyView {
    KeyView(std::string_view user_id, std::string_view session, int64_t r)
        : user_id(user_id),
          session(session),
          r(r),
          hash((std::hash<std::string_view>()(user_id) * 31 + std::hash<std::string_view>()(session)) * 31 +
               std::hash<int64_t>()(r)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): to look a key up as its view.
    KeyView(const Key& key) : user_id(key.user_id), session(key.session), r(key.r), hash(key.hash) {}

    bool operator==(const KeyView& other) const {
      return r == other.r && user_id == other.user_id && session == other.session;
    }

    std::string_view user_id;
    std::string_view session;
    int64_t r;
    size_t hash;
  };
  struct Entry {
    pb::GS2CS batch;
    size_t size;
  };

  HashedByView<Key, KeyView, Entry> kept_;
  // The keys of `kept_`, oldest first; a key stays where it is in the table while it is kept.
  std::deque<const Key*> order_;
  size_t bytes_ = 0;
};

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)),
      throttle_(std::make_unique<Throttle>()),
      unchanged_(std::make_unique<Unchanged>()),
      world_{Records(options_.data_folder / "world.sqlite"), GameData(options_.bundle),
             Dice(options_.seed.value_or(std::random_device()())), options_.password_rounds,
             options_.data_folder / "published"},
      codec_(MakeCodec(world_.data)),
      // A few, so that a flood of sign-ins takes a share of the machine and leaves the rest to play.
      hashing_(std::make_unique<boost::asio::thread_pool>(
          std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, 4))) {
  if (!options_.on_fault)
    options_.on_fault = [](const std::string& fault) { fmt::print(stderr, "server: {}\n", fault); };
  world_.data.ReadAll();
  AddFeatures(routes_);
}

GameServer::~GameServer() = default;

int64_t GameServer::Now() const { return options_.clock ? options_.clock() : std::time(nullptr); }

void GameServer::Commit(
    const std::string& user_id, pb::GS2CS* batch, const std::function<void(Context&)>& work,
    const std::function<void(Context&, const std::vector<pb::GS2CS::Element>&)>& before_commit) {
  Context::Outbox outbox;
  std::vector<pb::GS2CS::Element> own;
  try {
    Context context(world_, outbox, batch ? batch->now() : Now(), user_id);
    work(context);
    for (auto& [receiver, pushes] : outbox) {
      std::ranges::stable_sort(pushes, {}, PushRank);
      // The client remembers only the last list of new mercenaries, so all travel in one.
      while (pushes.size() > 1 && PushRank(pushes[1]) == 0) {
        pushes[0].MergeFrom(pushes[1]);
        pushes.erase(pushes.begin() + 1);
      }
      if (batch != nullptr && receiver == user_id) {
        own = std::move(pushes);
      } else if (world_.records.Has<state::Session>(receiver)) {
        auto& queue = *world_.records.Edit<state::PushQueue>(receiver).mutable_elements();
        for (const pb::GS2CS::Element& push : pushes) queue.Add(push.SerializeAsString());
        queue.DeleteSubrange(0, std::max(0, queue.size() - kLongestPushQueue));
      }
    }
    if (before_commit) before_commit(context, own);
    world_.records.Commit();
  } catch (...) {
    world_.records.Rollback();
    throw;
  }
  for (pb::GS2CS::Element& push : own) *batch->add_gs2cs() = std::move(push);
}

std::unique_ptr<protocol::Message> GameServer::Run(const Routes::Route& route, const protocol::Message& request,
                                                   const std::string& user_id, pb::GS2CS& batch,
                                                   const std::function<void(Context&, const pb::GS2CS&)>& remember,
                                                   const std::function<void(pb::GS2CS)>& remember_unchanged) {
  std::unique_ptr<protocol::Message> reply(route.reply_prototype->New());
  // The batch as it will leave, with the reply last.
  const auto whole = [&](const std::vector<pb::GS2CS::Element>& pushes) {
    pb::GS2CS answer = batch;
    for (const pb::GS2CS::Element& push : pushes) *answer.add_gs2cs() = push;
    Append(answer, *reply);
    return answer;
  };
  try {
    Commit(
        user_id, &batch,
        [&](Context& context) {
          route.answer(context, request, *reply);
          if (!route.needs_session) return;
          for (const Routes::Hook& hook : routes_.after_each) hook(context);
        },
        [&](Context& context, const std::vector<pb::GS2CS::Element>& pushes) {
          if (!remember) return;
          SetResult(*reply, "success", false);
          // What changed nothing stores nothing, not even its answer, which is kept while the server runs.
          if (world_.records.HasEdits()) return remember(context, whole(pushes));
          remember_unchanged(whole(pushes));
        });
    SetResult(*reply, "success", false);
  } catch (const Refusal& refusal) {
    if (!refusal.keeps_reply) reply->Clear();
    SetResult(*reply, refusal.result, true);
    if (remember) remember_unchanged(whole({}));
  }
  return reply;
}

namespace {

// Of the counters that the log remembers, besides the last.
constexpr int kCountersRemembered = 16;

enum class Repeat { kNew, kLast, kOld };

// A counter above the last is new; so is one a little below it that has not come yet, as requests
// in flight together may overtake each other on the way.
Repeat Classify(const state::RequestLog& log, int64_t r) {
  if (!log.has_last_r() || r > log.last_r()) return Repeat::kNew;
  if (r == log.last_r()) return Repeat::kLast;
  if (r <= log.last_r() - kCountersRemembered || std::ranges::count(log.answered(), r) > 0) return Repeat::kOld;
  return Repeat::kNew;
}

void Remember(Context& context, int64_t r, const pb::GS2CS& batch) {
  auto& log = context.Edit<state::RequestLog>();
  if (!log.has_last_r() || r >= log.last_r()) {
    log.set_last_r(r);
    log.set_last_batch(batch.SerializeAsString());
  }
  log.add_answered(r);
  auto& answered = *log.mutable_answered();
  const auto kept = std::remove_if(answered.begin(), answered.end(),
                                   [&](int64_t earlier) { return earlier <= log.last_r() - kCountersRemembered; });
  answered.Truncate(static_cast<int>(kept - answered.begin()));
}

}  // namespace

GameServer::Reading GameServer::Read(const pb::C2GS& request) const {
  Reading reading{.content = protocol::Content(request)};
  const auto entry = routes_.requests.find(reading.content ? reading.content->GetDescriptor() : nullptr);
  if (entry == routes_.requests.end()) return reading;
  reading.route = &entry->second;
  if (reading.route->needs_session) reading.session_digest = Digest(request.sid());
  return reading;
}

void GameServer::Serve(const pb::C2GS& request, const Reading& reading, pb::GS2CS& batch) {
  if (reading.route == nullptr)
    return AppendFailure(batch, "core.unknownRequest", "The server does not know this request.");
  const Routes::Route& route = *reading.route;
  const protocol::Message& content = *reading.content;
  if (!route.needs_session) return Append(batch, Run(route, content, "", batch));

  const SessionState session = CheckSession(world_.records, request.uid(), reading.session_digest);
  if (session == SessionState::kUnknown) return AppendFailure(batch, "core.badSession", "Please log in again.");
  if (session == SessionState::kReplaced) {
    pb::LogoutRet logout;
    logout.set_reason("repeated_login");
    return Append(batch, logout);
  }

  // A request that comes again, as a peer may post it again when its answer was lost, is answered
  // as it was the first time and not applied again; an older one changes nothing. A request that
  // changed nothing, a refusal among them, stores nothing: its answer is kept only while the server runs.
  if (const pb::GS2CS* earlier = unchanged_->Find(request.uid(), reading.session_digest, request.r())) {
    const int64_t now = batch.now();
    batch = *earlier;
    batch.set_now(now);
    return;
  }
  const auto& log = world_.records.Get<state::RequestLog>(request.uid());
  switch (Classify(log, request.r())) {
    case Repeat::kLast: {
      const int64_t now = batch.now();
      batch.ParseFromString(log.last_batch());
      batch.set_now(now);
      return;
    }
    case Repeat::kOld: {
      pb::CommonReturn old;
      old.set_ret(0);
      old.set_code("core.oldRequest");
      old.set_msg("This request was answered before.");
      return Append(batch, old);
    }
    case Repeat::kNew: break;
  }
  const auto remember = [r = request.r()](Context& context, const pb::GS2CS& answer) {
    Remember(context, r, answer);
  };
  const auto remember_unchanged = [&, r = request.r()](pb::GS2CS answer) {
    unchanged_->Keep(request.uid(), reading.session_digest, r, std::move(answer));
  };

  if (!world_.records.Has<state::Leader>(request.uid())) {
    if (route.needs_leader) return AppendFailure(batch, "core.noLeader", "Please create a leader first.");
    return Append(batch, Run(route, content, request.uid(), batch, remember, remember_unchanged));
  }

  pb::GS2CS caught_up;
  caught_up.set_now(batch.now());
  Commit(request.uid(), &caught_up, [&](Context& context) {
    for (const std::string& push : context.Get<state::PushQueue>().elements())
      caught_up.add_gs2cs()->ParseFromString(push);
    context.records().Remove<state::PushQueue>(context.user_id());
    for (const Routes::Hook& hook : routes_.before_each) hook(context);
  });
  batch = std::move(caught_up);
  Append(batch, Run(route, content, request.uid(), batch, remember, remember_unchanged));
}

// A request on its way to its turn at the world, which it may take more than once while its hashes
// are worked out between.
struct GameServer::Attempt {
  std::string address;
  // Where it is finished, if anywhere in particular.
  boost::asio::any_io_executor home;
  std::function<void()> run;
  // Taken out as it is called: what it holds, such as a peer's connection, must not outlive the
  // answer in an attempt that a hashing thread lets go of later, when the connection's own threads
  // may be gone.
  std::function<void(const std::exception_ptr&)> finish;
  Hashes hashes;
  int hashed = 0;
  // What its latest turn left.
  std::optional<NeedsHashing> needed;
  std::exception_ptr thrown;
};

// Whoever finds no one serving the turns serves them, its own first and then those of all who came
// meanwhile; nobody waits for them, and each is handed back to its home to be finished. So under a
// crowd the turns follow each other on one thread, whose cache holds the world, without the pause of
// waking the next in line that a lock passed from thread to thread costs at each request, and the
// work out of turn still spreads over every thread.
void GameServer::Try(const std::shared_ptr<Attempt>& attempt) {
  {
    const std::scoped_lock lock(turns_mutex_);
    waiting_.push_back(attempt);
    if (std::exchange(serving_, true)) return;
  }
  ServeTurns(attempt->home);
}

void GameServer::ServeTurns(const boost::asio::any_io_executor& here) {
  // Of turns served at a stretch, after which the serving goes on through a home's queue, so that
  // the serving thread's own connections are seen to meanwhile: enough that the hand-over's cost is
  // rare, few enough that those connections are not held up for long.
  constexpr int kLongestStint = 32;
  std::vector<std::shared_ptr<Attempt>> ran;
  ran.reserve(kLongestStint);
  // Those of other threads first, so that they are finished meanwhile; those of this one at once.
  const auto hand_back = [&] {
    const auto at_home = [&](const Attempt& attempt) { return here && attempt.home == here; };
    for (const std::shared_ptr<Attempt>& attempt : ran) {
      if (!at_home(*attempt)) boost::asio::post(attempt->home, [this, attempt] { AfterTurn(attempt); });
    }
    for (const std::shared_ptr<Attempt>& attempt : ran) {
      if (at_home(*attempt)) AfterTurn(attempt);
    }
    ran.clear();
  };
  for (int stint = 0;; ++stint) {
    std::shared_ptr<Attempt> next;
    {
      const std::scoped_lock lock(turns_mutex_);
      if (waiting_.empty()) {
        serving_ = false;
        break;
      }
      if (stint == kLongestStint) {
        // Only to a home that one of those waiting is to be finished on, as it is sure to run until
        // then: this thread's own if it can.
        boost::asio::any_io_executor where;
        for (const std::shared_ptr<Attempt>& one : waiting_) {
          if (!one->home) continue;
          where = one->home;
          if (where == here) break;
        }
        if (where) {
          boost::asio::post(where, [this, where] { ServeTurns(where); });
          break;
        }
      }
      next = std::move(waiting_.front());
      waiting_.pop_front();
    }
    // Those waiting wait for this thread alone, which hands back what it has served meanwhile.
    if (stint == kLongestStint) {
      hand_back();
      stint = 0;
    }
    RunTurn(*next);
    if (next->home) {
      ran.push_back(std::move(next));
    } else {
      AfterTurn(next);
    }
  }
  hand_back();
}

void GameServer::RunTurn(Attempt& attempt) {
  world_.hashes = &attempt.hashes;
  attempt.thrown = nullptr;
  try {
    attempt.run();
  } catch (const NeedsHashing& need) {
    attempt.needed = need;
    world_.records.Rollback();
  } catch (...) {
    attempt.thrown = std::current_exception();
  }
  world_.hashes = nullptr;
}

void GameServer::AfterTurn(const std::shared_ptr<Attempt>& attempt) {
  // Of hashes that one request may need: a new password may be checked against the old one.
  constexpr int kMostHashes = 4;
  if (!attempt->needed) return std::exchange(attempt->finish, nullptr)(attempt->thrown);
  const NeedsHashing needed = *std::exchange(attempt->needed, std::nullopt);
  if (attempt->hashed++ == kMostHashes) {
    return std::exchange(attempt->finish, nullptr)(
        std::make_exception_ptr(std::runtime_error("a request asks for too many hashes")));
  }
  // A guess that comes too soon is turned down unhashed, here, and costs nothing.
  if (needed.stored && throttle_->Holds(attempt->address, *needed.stored)) {
    attempt->hashes.matches[{needed.password, *needed.stored}] = false;
    return Try(attempt);
  }
  boost::asio::post(*hashing_, [this, attempt, needed] {
    if (!needed.stored) {
      attempt->hashes.made[needed.password] = HashPassword(needed.password, options_.password_rounds);
    } else {
      const bool matched = PasswordMatches(needed.password, *needed.stored);
      throttle_->Note(attempt->address, *needed.stored, matched);
      attempt->hashes.matches[{needed.password, *needed.stored}] = matched;
    }
    // The hashing threads serve no turns while a home can.
    if (!attempt->home) return Try(attempt);
    boost::asio::post(attempt->home, [this, attempt] { Try(attempt); });
  });
}

void GameServer::InTurn(std::string address, boost::asio::any_io_executor home, std::function<void()> attempt,
                        std::function<void(const std::exception_ptr&)> finish) {
  auto started = std::make_shared<Attempt>();
  started->address = std::move(address);
  started->home = std::move(home);
  started->run = std::move(attempt);
  started->finish = std::move(finish);
  Try(started);
}

void GameServer::InTurn(const std::string& address, const std::function<void()>& attempt) {
  std::promise<void> done;
  InTurn(address, {}, attempt, [&done](const std::exception_ptr& thrown) {
    if (thrown) {
      done.set_exception(thrown);
    } else {
      done.set_value();
    }
  });
  done.get_future().get();
}

namespace {

// Waits for what `start` hands to its `done`.
std::optional<std::string> Wait(const std::function<void(GameServer::Later)>& start) {
  std::promise<std::optional<std::string>> answer;
  start([&answer](std::optional<std::string> body, const std::exception_ptr& fault) {
    if (fault) {
      answer.set_exception(fault);
    } else {
      answer.set_value(std::move(body));
    }
  });
  return answer.get_future().get();
}

}  // namespace

std::optional<std::string> GameServer::Answer(std::string_view body, const std::string& address) {
  return Wait([&](Later done) { AnswerLater(body, address, {}, std::move(done)); });
}

std::optional<std::string> GameServer::AnswerWeb(Routes::WebCall call) {
  return Wait([&](Later done) { AnswerWebLater(std::move(call), {}, std::move(done)); });
}

void GameServer::AnswerLater(std::string_view body, std::string address, boost::asio::any_io_executor home,
                             Later done) {
  struct Under {
    pb::C2GS request;
    Reading reading;
    pb::GS2CS batch;
    // What an attempt that stopped for a hash had already taken from the player's queue.
    pb::GS2CS taken;
  };
  auto under = std::make_shared<Under>();
  if (!codec_.Decode(body, under->request)) return done(std::nullopt, nullptr);
  under->reading = Read(under->request);
  InTurn(
      std::move(address), std::move(home),
      [this, under] {
        pb::GS2CS& batch = under->batch;
        batch.Clear();
        batch.set_now(Now());
        try {
          Serve(under->request, under->reading, batch);
        } catch (const NeedsHashing&) {
          under->taken.mutable_gs2cs()->MergeFrom(batch.gs2cs());
          throw;
        } catch (const std::exception& error) {
          options_.on_fault(fmt::format("{}: {}", protocol::ToLogText(under->request), error.what()));
          AppendFailure(batch, "core.serverError", "The server could not do that.");
        }
        // Drops whatever a failed request left edited; what was only read stays parsed for the next one.
        world_.records.Rollback();
      },
      [this, under, done = std::move(done)](const std::exception_ptr& thrown) {
        if (thrown) return done(std::nullopt, thrown);
        pb::GS2CS& batch = under->batch;
        if (under->taken.gs2cs_size() > 0) {
          under->taken.mutable_gs2cs()->MergeFrom(batch.gs2cs());
          batch.mutable_gs2cs()->Swap(under->taken.mutable_gs2cs());
        }
        done(codec_.Encode(batch), nullptr);
      });
}

void GameServer::AnswerWebLater(Routes::WebCall call, boost::asio::any_io_executor home, Later done) {
  const auto route =
      std::ranges::find_if(routes_.web, [&](const auto& entry) { return call.path.starts_with(entry.first); });
  if (route == routes_.web.end()) return done(std::nullopt, nullptr);
  call.path.erase(0, route->first.size());
  auto body = std::make_shared<std::optional<std::string>>();
  auto shared_call = std::make_shared<Routes::WebCall>(std::move(call));
  InTurn(
      shared_call->address, std::move(home),
      [this, route, body, shared_call] {
        Commit("", nullptr, [&](Context& context) { *body = route->second(context, *shared_call); });
      },
      [this, route, body, done = std::move(done)](const std::exception_ptr& thrown) {
        if (!thrown) return done(std::move(*body), nullptr);
        try {
          std::rethrow_exception(thrown);
        } catch (const Refusal& refusal) {
          done(nlohmann::json{{"code", 1}, {"error", refusal.result}}.dump(), nullptr);
        } catch (const std::exception& error) {
          options_.on_fault(route->first + ": " + error.what());
          done(std::nullopt, thrown);
        } catch (...) {
          done(std::nullopt, thrown);
        }
      });
}

void GameServer::Transact(const std::string& user_id, const std::function<void(Context&)>& work) {
  Transact("", user_id, work);
}

void GameServer::Transact(const std::string& address, const std::string& user_id,
                          const std::function<void(Context&)>& work) {
  InTurn(address, [&] {
    Commit(user_id, nullptr, [&](Context& context) {
      work(context);
      if (user_id.empty()) return;
      for (const Routes::Hook& hook : routes_.after_each) hook(context);
    });
  });
}

}  // namespace server
