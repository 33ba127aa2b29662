#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "peers.h"
#include "protocol/codec.h"
#include "protocol/session.pb.h"
#include "protocol/store.pb.h"
#include "protocol/user.pb.h"
#include "rules/constants.h"
#include "server/core/context.h"
#include "server/core/game_server.h"
#include "server/state/player.pb.h"
#include "server/wallet.h"
#include "support/folders.h"

namespace server {
namespace {

using rules::RESOURCE_TYPE;

// One shopper's own account of what the server has acknowledged, and of what it asked for last.
struct Ledger {
  int64_t diamonds = 0;
  int64_t tnt = 0;
  int64_t tools = 0;
};

// A purchase costs blood diamonds and brings so many units of one resource.
struct Purchase {
  int goods_id;
  int64_t price;
  int64_t Ledger::*bought;
};
constexpr Purchase kPurchases[] = {{1, 10, &Ledger::tnt}, {3, 15, &Ledger::tools}};

class Kills : public testing::Test {
 protected:
  void SetUp() override {
    const auto settings = nlohmann::json::parse(ReadSettings());
    codec_.emplace(settings.at("cipher_seed"), settings.at("SWITCH_ENC"));
    // The account is made in process, where its password takes little hashing.
    GameServer game(Options());
    pb::C2GS envelope;
    pb::Login login;
    login.set_user("shopper");
    login.set_password("a password");
    login.set_server_id(1);
    protocol::SetContent(envelope, login);
    pb::GS2CS batch;
    ASSERT_TRUE(codec_->Decode(game.Answer(codec_->Encode(envelope)).value(), batch));
    for (const auto& element : batch.gs2cs()) {
      if (!element.HasExtension(pb::login_ret)) continue;
      user_id_ = element.GetExtension(pb::login_ret).user_id();
      session_ = element.GetExtension(pb::login_ret).reconnect_token();
    }
    pb::CreateLeader leader;
    leader.set_name("Shopper");
    leader.set_mercenary_id(rules::kLeaderTemplateIds[0]);
    ASSERT_EQ(std::string(Ask(game, leader).GetExtension(pb::create_leader_ret).result()), "success");
    game.Transact(user_id_, [](Context& context) { Deposit(context, RESOURCE_TYPE::blood_diamond, 1'000'000); });
    acknowledged_ = Held(game);
  }

  static std::string ReadSettings() {
    std::ifstream file(support::BundleFolder() / "src/build_settings.json");
    return {std::istreambuf_iterator<char>(file), {}};
  }

  ServerOptions Options() const {
    return {.bundle = support::BundleFolder(), .data_folder = folder_.path(), .seed = 1, .password_rounds = 10};
  }

  pb::C2GS Envelope(const protocol::Message& request) {
    pb::C2GS envelope;
    envelope.set_uid(user_id_);
    envelope.set_sid(session_);
    envelope.set_r(++r_);
    protocol::SetContent(envelope, request);
    return envelope;
  }
  // The request's own reply, which comes last.
  pb::GS2CS::Element Ask(GameServer& game, const protocol::Message& request) {
    pb::GS2CS batch;
    if (!codec_->Decode(game.Answer(codec_->Encode(Envelope(request))).value(), batch) || batch.gs2cs_size() == 0)
      throw std::runtime_error("no batch");
    return batch.gs2cs(batch.gs2cs_size() - 1);
  }

  // What the server holds, read from its files while no process runs on them.
  Ledger Held(GameServer& game) {
    Ledger held;
    game.Transact(user_id_, [&](Context& context) {
      held = {Balance(context, RESOURCE_TYPE::blood_diamond), Balance(context, RESOURCE_TYPE::tnt),
              Balance(context, RESOURCE_TYPE::junior_tool)};
    });
    return held;
  }
  Ledger HeldOnFile() {
    GameServer game(Options());
    return Held(game);
  }

  // Buys over HTTP until a request of it fails; each acknowledged purchase goes into the ledger.
  void Shop(int port, std::mt19937_64& dice, std::atomic<int>& sent, std::optional<Purchase>& in_flight) {
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(5);
    for (;;) {
      const Purchase& purchase = kPurchases[std::uniform_int_distribution(0, 1)(dice)];
      pb::BuyStoreGoods buy;
      buy.set_goods_id(purchase.goods_id);
      buy.set_num(1);
      in_flight = purchase;
      ++sent;
      const auto response = http.Post("/", codec_->Encode(Envelope(buy)), "application/octet-stream");
      pb::GS2CS batch;
      if (!response || response->status != 200 || !codec_->Decode(response->body, batch)) return;
      const auto& reply = batch.gs2cs(batch.gs2cs_size() - 1);
      ASSERT_TRUE(reply.HasExtension(pb::buy_store_goods_ret));
      ASSERT_EQ(std::string(reply.GetExtension(pb::buy_store_goods_ret).result()), "success");
      acknowledged_.diamonds -= purchase.price;
      ++(acknowledged_.*purchase.bought);
      in_flight.reset();
    }
  }

  support::ScratchFolder folder_;
  std::optional<protocol::Codec> codec_;
  std::string user_id_;
  std::string session_;
  int64_t r_ = 0;
  Ledger acknowledged_;
};

// The long run: CRAGWANDER_KILLS=100 ctest --test-dir build -R Kills
TEST_F(Kills, NoAcknowledgedPurchaseIsLostAndNoneIsHalfMade) {
  const char* kills_setting = std::getenv("CRAGWANDER_KILLS");
  const int kills = kills_setting ? std::atoi(kills_setting) : 4;
  std::mt19937_64 dice(kills);
  int port = 0;
  int unacknowledged_but_kept = 0;
  int64_t purchases = 0;
  for (int kill = 0; kill < kills; ++kill) {
    robust::ServerProcess server(folder_.path(), port);
    port = server.port();
    std::atomic<int> sent = 0;
    std::optional<Purchase> in_flight;
    // The shopper draws from a generator of its own: this thread draws from `dice` while it shops.
    std::mt19937_64 shopper_dice(dice());
    std::jthread shopper([&] { Shop(port, shopper_dice, sent, in_flight); });
    // Some purchases in, then a moment within one of them.
    const int before = std::uniform_int_distribution(1, 6)(dice);
    while (sent < before) std::this_thread::yield();
    for (int spin = std::uniform_int_distribution(0, 400'000)(dice); spin > 0; --spin)
      std::atomic_signal_fence(std::memory_order_seq_cst);
    server.Kill();
    shopper.join();
    purchases += sent;

    // Whole or not at all: the last purchase may have been made without its reply arriving.
    const Ledger held = HeldOnFile();
    Ledger expected = acknowledged_;
    if (in_flight && held.diamonds != expected.diamonds) {
      expected.diamonds -= in_flight->price;
      ++(expected.*in_flight->bought);
      ++unacknowledged_but_kept;
    }
    ASSERT_EQ(held.diamonds, expected.diamonds) << "after kill " << kill;
    ASSERT_EQ(held.tnt, expected.tnt) << "after kill " << kill;
    ASSERT_EQ(held.tools, expected.tools) << "after kill " << kill;
    acknowledged_ = held;
  }
  std::cout << kills << " kills in " << purchases << " purchases asked for, of which " << unacknowledged_but_kept
            << " fell after one was made and before its reply arrived\n";
  EXPECT_GT(acknowledged_.tnt + acknowledged_.tools, 0);
}

}  // namespace
}  // namespace server
