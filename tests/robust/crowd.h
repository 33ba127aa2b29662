#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/codec.h"
#include "protocol/session.pb.h"
#include "protocol/user.pb.h"
#include "rig/standalone.h"
#include "rules/constants.h"
#include "server/core/context.h"
#include "server/core/game_server.h"
#include "server/core/http_server.h"
#include "server/wallet.h"

namespace server {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values[values.size() / 2];
}

// A server of its own on loopback, and players who speak to it over HTTP as any peer would.
class Crowd : public testing::Test {
 protected:
  struct Player {
    std::string user_id;
    std::string session;
    int64_t r = 0;
  };

  explicit Crowd(int password_rounds = 10) : server_(password_rounds) {}

  httplib::Client Web() const {
    httplib::Client web("127.0.0.1", http_.port());
    web.set_connection_timeout(5);
    web.set_read_timeout(5);
    return web;
  }

  pb::GS2CS Post(const pb::C2GS& envelope) const {
    const auto response = Web().Post("/", codec_.Encode(envelope), "application/octet-stream");
    pb::GS2CS batch;
    if (!response || response->status != 200 || !codec_.Decode(response->body, batch))
      throw std::runtime_error("no batch");
    return batch;
  }

  static pb::C2GS Envelope(const Player& player, int64_t r, const protocol::Message& request) {
    pb::C2GS envelope;
    if (!player.session.empty()) {
      envelope.set_uid(player.user_id);
      envelope.set_sid(player.session);
    }
    envelope.set_r(r);
    protocol::SetContent(envelope, request);
    return envelope;
  }

  // The request's own reply, which comes last.
  template <class Reply>
  Reply Ask(Player& player, const protocol::Message& request) {
    const pb::GS2CS batch = Post(Envelope(player, ++player.r, request));
    if (batch.gs2cs_size() == 0) throw std::runtime_error("an empty batch");
    const protocol::Message* last = protocol::Content(batch.gs2cs(batch.gs2cs_size() - 1));
    if (last == nullptr || last->GetDescriptor() != Reply::descriptor()) throw std::runtime_error("another reply");
    return static_cast<const Reply&>(*last);
  }

  pb::LoginRet LogIn(const std::string& account, const std::string& password) {
    Player stranger;
    pb::Login login;
    login.set_user(account);
    login.set_password(password);
    login.set_server_id(1);
    stranger.r = -1;
    return Ask<pb::LoginRet>(stranger, login);
  }

  // A new account with a leader, logged in.
  Player Join(const std::string& account) {
    const pb::LoginRet login = LogIn(account, "a password");
    Player player{login.user_id(), login.reconnect_token()};
    pb::CreateLeader leader;
    leader.set_name("L" + account);
    leader.set_mercenary_id(rules::kLeaderTemplateIds[0]);
    EXPECT_EQ(Ask<pb::CreateLeaderRet>(player, leader).result(), "success");
    return player;
  }

  std::string Dump() {
    std::string dump;
    game_.Transact("", [&](Context& context) { dump = context.records().Dump(); });
    return dump;
  }

  int64_t Diamonds(const Player& player) {
    int64_t held = 0;
    game_.Transact(player.user_id,
                   [&](Context& context) { held = Balance(context, rules::RESOURCE_TYPE::blood_diamond); });
    return held;
  }

  rig::StandaloneServer server_;
  GameServer& game_ = server_.game;
  HttpServer& http_ = server_.http;
  const protocol::Codec& codec_ = server_.codec;
};

}  // namespace server
