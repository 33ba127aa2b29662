#include "server/core/game_server.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <random>

#include "protocol/session.pb.h"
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

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)),
      world_{Records(options_.data_folder / "world.sqlite"), GameData(options_.bundle),
             Dice(options_.seed.value_or(std::random_device()())), options_.password_rounds,
             options_.data_folder / "published"},
      codec_(MakeCodec(world_.data)) {
  if (!options_.on_fault)
    options_.on_fault = [](const std::string& fault) { fmt::print(stderr, "server: {}\n", fault); };
  AddFeatures(routes_);
}

int64_t GameServer::Now() const { return options_.clock ? options_.clock() : std::time(nullptr); }

void GameServer::Commit(const std::string& user_id, pb::GS2CS* batch, const std::function<void(Context&)>& work) {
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
    world_.records.Commit();
  } catch (...) {
    world_.records.Rollback();
    throw;
  }
  for (pb::GS2CS::Element& push : own) *batch->add_gs2cs() = std::move(push);
}

std::unique_ptr<protocol::Message> GameServer::Run(const Routes::Route& route, const protocol::Message& request,
                                                   const std::string& user_id, pb::GS2CS& batch) {
  std::unique_ptr<protocol::Message> reply(route.reply_prototype->New());
  try {
    Commit(user_id, &batch, [&](Context& context) {
      route.answer(context, request, *reply);
      if (!route.needs_session) return;
      for (const Routes::Hook& hook : routes_.after_each) hook(context);
    });
    SetResult(*reply, "success", false);
  } catch (const Refusal& refusal) {
    if (!refusal.keeps_reply) reply->Clear();
    SetResult(*reply, refusal.result, true);
  }
  return reply;
}

void GameServer::Serve(const pb::C2GS& request, pb::GS2CS& batch) {
  const protocol::Message* content = protocol::Content(request);
  const auto entry = routes_.requests.find(content ? content->GetDescriptor() : nullptr);
  if (entry == routes_.requests.end())
    return AppendFailure(batch, "core.unknownRequest", "The server does not know this request.");
  const Routes::Route& route = entry->second;
  if (!route.needs_session) return Append(batch, *Run(route, *content, "", batch));

  const SessionState session = CheckSession(world_.records, request.uid(), request.sid());
  if (session == SessionState::kUnknown) return AppendFailure(batch, "core.badSession", "Please log in again.");
  if (session == SessionState::kReplaced) {
    pb::LogoutRet logout;
    logout.set_reason("repeated_login");
    return Append(batch, logout);
  }

  if (!world_.records.Has<state::Leader>(request.uid())) {
    if (route.needs_leader) return AppendFailure(batch, "core.noLeader", "Please create a leader first.");
    return Append(batch, *Run(route, *content, request.uid(), batch));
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
  Append(batch, *Run(route, *content, request.uid(), batch));
}

std::optional<std::string> GameServer::Answer(std::string_view body) {
  pb::C2GS request;
  if (!codec_.Decode(body, request)) return std::nullopt;

  const std::scoped_lock lock(mutex_);
  pb::GS2CS batch;
  batch.set_now(Now());
  try {
    Serve(request, batch);
  } catch (const std::exception& error) {
    options_.on_fault(fmt::format("{}: {}", protocol::ToLogText(request), error.what()));
    AppendFailure(batch, "core.serverError", "The server could not do that.");
  }
  // Drops whatever a failed request left edited; what was only read stays parsed for the next one.
  world_.records.Rollback();
  return codec_.Encode(batch);
}

std::optional<std::string> GameServer::AnswerWeb(Routes::WebCall call) {
  const auto route =
      std::ranges::find_if(routes_.web, [&](const auto& entry) { return call.path.starts_with(entry.first); });
  if (route == routes_.web.end()) return std::nullopt;
  call.path.erase(0, route->first.size());
  std::optional<std::string> body;
  try {
    Transact("", [&](Context& context) { body = route->second(context, call); });
  } catch (const Refusal& refusal) {
    body = nlohmann::json{{"code", 1}, {"error", refusal.result}}.dump();
  } catch (const std::exception& error) {
    options_.on_fault(route->first + ": " + error.what());
    throw;
  }
  return body;
}

void GameServer::Transact(const std::string& user_id, const std::function<void(Context&)>& work) {
  const std::scoped_lock lock(mutex_);
  Commit(user_id, nullptr, [&](Context& context) {
    work(context);
    if (user_id.empty()) return;
    for (const Routes::Hook& hook : routes_.after_each) hook(context);
  });
}

}  // namespace server
