#include "crowd.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "peers.h"
#include "protocol/bbs.pb.h"
#include "protocol/carnival.pb.h"
#include "protocol/codec.h"
#include "protocol/game_config.pb.h"
#include "protocol/session.pb.h"
#include "protocol/social.pb.h"
#include "protocol/store.pb.h"
#include "protocol/user.pb.h"
#include "rig/standalone.h"
#include "rules/constants.h"
#include "server/core/context.h"
#include "server/core/game_server.h"
#include "server/core/http_server.h"
#include "server/core/secrets.h"
#include "server/state/accounts.pb.h"
#include "server/state/shops.pb.h"
#include "server/state/social.pb.h"
#include "server/wallet.h"

namespace server {
namespace {

using robust::RawConnection;
using Json = nlohmann::json;
using rules::RESOURCE_TYPE;

// Hashing as slowly as a real server does, near enough to be seen beside a request.
class SlowHashes : public Crowd {
 protected:
  static constexpr int kRounds = 300'000;
  SlowHashes() : Crowd(kRounds) {}
};

TEST_F(SlowHashes, WrongPasswordsHoldUpNobodyElseAndSoonCostNothing) {
  Player other = Join("other");
  const auto hash_start = Clock::now();
  HashPassword("a password", kRounds);
  const double hash_ms = MillisecondsSince(hash_start);
  ASSERT_EQ(Web()
                .Post("/account/register", Json{{"name", "owner"}, {"password", "the owners password"}}.dump(),
                      "application/json")
                ->status,
            200);

  std::atomic<bool> done = false;
  std::atomic<int> tries = 0;
  constexpr int kGuessers = 4;
  std::vector<std::jthread> guessers;
  guessers.reserve(kGuessers);
  for (int i = 0; i < kGuessers; ++i) {
    guessers.emplace_back([&, i] {
      const auto deadline = Clock::now() + std::chrono::seconds(20);
      for (int guess = 0; !done && guess < 500 && Clock::now() < deadline; ++guess, ++tries) {
        if (i % 2 == 0) {
          Web().Post("/account/signin", Json{{"name", "owner"}, {"password", "guess"}}.dump(), "application/json");
        } else {
          LogIn("owner", "guess");
        }
      }
    });
  }
  while (tries < kGuessers) std::this_thread::yield();
  std::vector<double> waits;
  for (int i = 0; i < 20; ++i) {
    const auto start = Clock::now();
    Ask<pb::GameConfigRet>(other, pb::GameConfig{});
    waits.push_back(MillisecondsSince(start));
  }
  done = true;
  guessers.clear();
  EXPECT_LT(Median(waits), hash_ms / 4) << "a hash takes " << hash_ms << " ms";

  // After a few, a guess is turned down at once, and a wrong one for the game's login alike.
  const auto start = Clock::now();
  EXPECT_EQ(LogIn("owner", "another guess").result(), "invalid_pwd");
  EXPECT_LT(MillisecondsSince(start), hash_ms / 2);
}

TEST_F(Crowd, SlowAndIdlePeersStarveNobody) {
  Player player = Join("player");
  // More than the workers, and fewer than one address may open.
  const int slow_count = std::min(48, static_cast<int>(std::thread::hardware_concurrency()) * 2 + 4);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < slow_count; ++i) {
    slow.push_back(std::make_unique<RawConnection>(http_.port()));
    ASSERT_TRUE(slow.back()->connected());
  }
  std::atomic<bool> done = false;
  std::atomic<size_t> sent = 0;
  std::jthread trickle([&] {
    const std::string request = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello";
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (size_t at = 0; !done && at < request.size() && Clock::now() < deadline; sent = ++at) {
      for (const auto& connection : slow) connection->Send(request.substr(at, 1));
      // A slow peer's pace: a byte at a time, well within any time limit for the next.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  const auto begun = Clock::now() + std::chrono::seconds(5);
  while (sent < 2 && Clock::now() < begun) std::this_thread::yield();
  std::vector<double> waits;
  for (int i = 0; i < 10; ++i) {
    const auto start = Clock::now();
    Ask<pb::GameConfigRet>(player, pb::GameConfig{});
    waits.push_back(MillisecondsSince(start));
  }
  done = true;
  trickle.join();
  EXPECT_LT(*std::ranges::max_element(waits), 500);
  slow.clear();

  // One address holds only so many at once: the next are closed as they come, and the rest of the
  // world is still served once it lets go.
  // Those that the slow ones' closing has not yet made room for are closed too.
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i <= HttpServer::Limits{}.per_address; ++i)
    idle.push_back(std::make_unique<RawConnection>(http_.port()));
  // Wait well short of the idle limit, or the kept ones are closed too by the time they are counted.
  const bool last_closed = idle.back()->ClosedByServer(HttpServer::Limits{}.idle * 3 / 5);
  const auto closed = std::ranges::count_if(
      idle, [](const auto& connection) { return connection->ClosedByServer(std::chrono::milliseconds(0)); });
  EXPECT_TRUE(last_closed || closed > 0);
  EXPECT_LT(closed, std::ssize(idle)) << "some are kept";
  idle.clear();
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  bool served = false;
  while (!served && Clock::now() < deadline) {
    served =
        Web().Post("/", codec_.Encode(Envelope(player, ++player.r, pb::GameConfig{})), "application/octet-stream");
  }
  EXPECT_TRUE(served);
}

// The threads that serve connections never wait for the world: while a long turn holds it, they go
// on with what needs no turn, and what waits for its turn is answered once it comes, even by a
// server that is closing meanwhile.
TEST_F(Crowd, ConnectionsGoOnWhileALongTurnHoldsTheWorld) {
  Player player = Join("patient");
  auto server = std::make_unique<HttpServer>(game_, "127.0.0.1", 0, HttpServer::Limits{.workers = 2});
  const auto post = [&](const RawConnection& connection) {
    const std::string body = codec_.Encode(Envelope(player, ++player.r, pb::GameConfig{}));
    return connection.Send(
        fmt::format("POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: {}\r\n\r\n", body.size()) +
        body);
  };
  struct Hold {
    std::promise<void> held;
    std::promise<void> released;
    std::jthread holder;
  };
  const auto hold_the_world = [&](Hold& hold) {
    hold.holder = std::jthread([&] {
      game_.Transact("", [&](Context&) {
        hold.held.set_value();
        hold.released.get_future().wait();
      });
    });
    hold.held.get_future().wait();
  };
  // On each of the server's threads, which take every other connection, and after what they were
  // sent before.
  const auto each_thread_answers = [&] {
    for (int i = 0; i < 2; ++i) {
      const RawConnection other(server->port());
      EXPECT_TRUE(other.Send("GET /nowhere HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
      EXPECT_THAT(other.AnswerUntilClosed(std::chrono::milliseconds(3000)).value_or(""),
                  testing::StartsWith("HTTP/1.1 404"));
    }
  };

  std::vector<std::unique_ptr<RawConnection>> waiting;
  {
    Hold hold;
    hold_the_world(hold);
    // Two on each of the server's threads.
    for (int i = 0; i < 4; ++i) {
      waiting.push_back(std::make_unique<RawConnection>(server->port()));
      EXPECT_TRUE(post(*waiting.back()));
    }
    each_thread_answers();
    hold.released.set_value();
  }
  for (const auto& connection : waiting) {
    EXPECT_THAT(connection->AnswerUntilClosed(std::chrono::milliseconds(3000)).value_or(""),
                testing::StartsWith("HTTP/1.1 200"));
  }

  const RawConnection last(server->port());
  Hold hold;
  hold_the_world(hold);
  EXPECT_TRUE(post(last));
  // So that it has reached the game.
  each_thread_answers();
  auto closed = std::async(std::launch::async, [&] { server.reset(); });
  EXPECT_EQ(closed.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "closed first";
  hold.released.set_value();
  closed.get();
  EXPECT_THAT(last.AnswerUntilClosed(std::chrono::milliseconds(3000)).value_or(""),
              testing::StartsWith("HTTP/1.1 200"));
}

TEST_F(Crowd, AnIdleConnectionAndAWholeRequestHaveTheirTimeLimits) {
  using std::chrono::milliseconds;
  const HttpServer quick(game_, "127.0.0.1", 0, {.whole_request = milliseconds(400), .idle = milliseconds(400)});
  const auto start = Clock::now();
  const RawConnection idle(quick.port());
  const RawConnection prompt(quick.port());
  ASSERT_TRUE(prompt.Send("GET /nowhere HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
  EXPECT_THAT(prompt.AnswerUntilClosed(milliseconds(3000)).value_or(""), testing::StartsWith("HTTP/1.1 404"));

  // Each byte well within the idle limit, the whole far beyond the request's.
  const RawConnection slow(quick.port());
  std::optional<std::string> answer;
  const std::string request = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello";
  for (size_t at = 0; at < request.size() && !answer; ++at) {
    slow.Send(request.substr(at, 1));
    answer = slow.AnswerUntilClosed(milliseconds(100));
  }
  // Closed with a 408, unless a byte sent after it made the connection reset first.
  ASSERT_TRUE(answer.has_value()) << "never closed";
  if (!answer->empty()) {
    EXPECT_THAT(*answer, testing::StartsWith("HTTP/1.1 408"));
  }
  EXPECT_EQ(idle.AnswerUntilClosed(milliseconds(3000)), "");
  EXPECT_LT(MillisecondsSince(start), 3000);
}

TEST_F(Crowd, AFiftyPlayerStartIsAnsweredPromptly) {
  constexpr int kPlayers = 50;
  std::vector<Player> players;
  players.reserve(kPlayers);
  for (int i = 0; i < kPlayers; ++i) players.push_back(Join("p" + std::to_string(i)));
  std::vector<double> firsts(players.size());
  std::atomic<int> ready = 0;
  {
    std::vector<std::jthread> starts;
    for (size_t i = 0; i < players.size(); ++i) {
      starts.emplace_back([&, i] {
        ++ready;
        while (ready < static_cast<int>(players.size())) std::this_thread::yield();
        // Each keeps its connection open afterwards, as the game's own client does.
        httplib::Client web = Web();
        web.set_keep_alive(true);
        const auto start = Clock::now();
        const auto answered = web.Post("/", codec_.Encode(Envelope(players[i], ++players[i].r, pb::GameConfig{})),
                                       "application/octet-stream");
        firsts[i] = answered && answered->status == 200 ? MillisecondsSince(start) : 1e9;
        ++ready;
        while (ready < 2 * static_cast<int>(players.size())) std::this_thread::yield();
      });
    }
  }
  // The bench holds the figure to 50 ms on a quiet machine; beside the other tests it takes more,
  // and a pool that idle connections hold takes a second or more.
  EXPECT_LT(Median(firsts), 250);
}

// As the client makes it: the Base64 text of the SHA-1 digest.
std::string Sha1Text(const std::string& text) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  std::string base64(digest.size() / 3 * 4 + 5, '\0');
  base64.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), digest.data(), digest.size()));
  return base64;
}

TEST_F(Crowd, AskingAboutNamesStoresNothingUntilAnAccountIsMade) {
  const auto call = [&](const std::string& path, const Json& body) {
    const auto response = Web().Post("/account-server/v1/" + path, body.dump(), "application/json");
    return response && response->status == 200 ? Json::parse(response->body) : Json();
  };
  const Json first = call("signinsalt.json", {{"account", "newcomer"}});
  ASSERT_TRUE(first.contains("access_token"));
  const std::string before = Dump();
  for (int i = 0; i < 40; ++i) call("signinsalt.json", {{"account", std::string(2000, 'a') + std::to_string(i)}});
  for (int i = 0; i < 40; ++i) call("signinsalt.json", {{"account", "stranger" + std::to_string(i)}});
  EXPECT_EQ(Dump(), before);

  // The token that the first call handed out still makes the account, once.
  std::string common_salt;
  game_.Transact("", [&](Context& context) {
    common_salt = context.data().Get<state::AccountServiceData>("accounts").common_salt();
  });
  const std::string password = "sesame123";
  std::string origin(password.size() / 3 * 4 + 5, '\0');
  origin.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(origin.data()),
                                reinterpret_cast<const unsigned char*>(password.data()),
                                static_cast<int>(password.size())));
  const Json reset = {{"account", "newcomer"},
                      {"token", first["access_token"]},
                      {"originpwd", origin},
                      {"seed", "c2VlZA=="},
                      {"passwd", Sha1Text(Sha1Text(password + common_salt) + "c2VlZA==")}};
  EXPECT_TRUE(call("resetpwd.json", reset).contains("openid"));
  EXPECT_EQ(call("resetpwd.json", reset)["errcode"], 40001);
  Json forged = reset;
  forged["account"] = "someone";
  EXPECT_EQ(call("resetpwd.json", forged)["errcode"], 40001);
}

TEST_F(Crowd, ARepeatedRequestIsAnsweredAgainAndNotAppliedAgain) {
  Player buyer = Join("buyer");
  game_.Transact(buyer.user_id, [](Context& context) { Deposit(context, RESOURCE_TYPE::blood_diamond, 1000); });
  const int64_t before = Diamonds(buyer);
  pb::BuyStoreGoods buy;
  buy.set_goods_id(1);
  buy.set_num(1);

  const int64_t r = ++buyer.r;
  const pb::GS2CS first = Post(Envelope(buyer, r, buy));
  ASSERT_EQ(first.gs2cs(first.gs2cs_size() - 1).GetExtension(pb::buy_store_goods_ret).result(), "success");
  const int64_t after_one = Diamonds(buyer);
  EXPECT_LT(after_one, before);
  for (int again = 0; again < 4; ++again) {
    pb::GS2CS repeated = Post(Envelope(buyer, r, buy));
    repeated.set_now(first.now());
    EXPECT_EQ(repeated.SerializeAsString(), first.SerializeAsString());
  }
  EXPECT_EQ(Diamonds(buyer), after_one);

  // Two that overtook each other on the way are each applied once; what came before changes nothing.
  const int64_t later = buyer.r + 2;
  Post(Envelope(buyer, later, buy));
  Post(Envelope(buyer, later - 1, buy));
  const int64_t after_three = Diamonds(buyer);
  EXPECT_EQ(after_three, before - 3 * (before - after_one));
  for (const int64_t old : {later - 1, r}) {
    const pb::GS2CS answered = Post(Envelope(buyer, old, buy));
    ASSERT_EQ(answered.gs2cs_size(), 1);
    EXPECT_EQ(answered.gs2cs(0).GetExtension(pb::commonReturn).code(), "core.oldRequest");
    EXPECT_NE(answered.gs2cs(0).GetExtension(pb::commonReturn).ret(), 1) << "the client shows nothing";
  }
  EXPECT_EQ(Diamonds(buyer), after_three);

  // A refusal is repeated as it was, even after the purse would allow it.
  game_.Transact(buyer.user_id, [&](Context& context) {
    Spend(context, rules::REWARD_SOURCE::merchant_reset,
          {{RESOURCE_TYPE::blood_diamond, Balance(context, RESOURCE_TYPE::blood_diamond)}}, "none");
  });
  const int64_t refused_r = later + 1;
  const pb::GS2CS refused = Post(Envelope(buyer, refused_r, buy));
  EXPECT_NE(refused.gs2cs(refused.gs2cs_size() - 1).GetExtension(pb::buy_store_goods_ret).result(), "success");
  game_.Transact(buyer.user_id, [](Context& context) { Deposit(context, RESOURCE_TYPE::blood_diamond, 1000); });
  const pb::GS2CS again = Post(Envelope(buyer, refused_r, buy));
  EXPECT_EQ(again.gs2cs(again.gs2cs_size() - 1).GetExtension(pb::buy_store_goods_ret).result(),
            refused.gs2cs(refused.gs2cs_size() - 1).GetExtension(pb::buy_store_goods_ret).result());
  EXPECT_EQ(Diamonds(buyer), 1000);

  // A new session counts anew, from the login's own counter, and what the old one was answered is not its.
  const pb::LoginRet login = LogIn("buyer", "a password");
  buyer = {login.user_id(), login.reconnect_token(), 0};
  EXPECT_EQ(Ask<pb::BuyStoreGoodsRet>(buyer, buy).result(), "success");
  const pb::GS2CS anew = Post(Envelope(buyer, refused_r, buy));
  EXPECT_EQ(anew.gs2cs(anew.gs2cs_size() - 1).GetExtension(pb::buy_store_goods_ret).result(), "success");
}

// What answers a request that changed nothing is kept for a while, the newest of all players' first:
// a refusal that comes again is refused again, until others' answers have crowded it out and it is
// run anew.
TEST_F(Crowd, AnswersKeptForRepeatsMakeRoomOldestFirst) {
  // Past the most that are kept.
  constexpr int kOthers = 8192;
  Player buyer = Join("buyer");
  Player other = Join("other");
  const auto spend_all = [&](const Player& player) {
    game_.Transact(player.user_id, [](Context& context) {
      Spend(context, rules::REWARD_SOURCE::merchant_reset,
            {{RESOURCE_TYPE::blood_diamond, Balance(context, RESOURCE_TYPE::blood_diamond)}}, "none");
    });
  };
  const auto deposit = [&](const Player& player) {
    game_.Transact(player.user_id, [](Context& context) { Deposit(context, RESOURCE_TYPE::blood_diamond, 1000); });
  };
  pb::BuyStoreGoods buy;
  buy.set_goods_id(1);
  buy.set_num(1);
  const auto bought = [&](const Player& player, int64_t r) {
    const pb::GS2CS batch = Post(Envelope(player, r, buy));
    return batch.gs2cs(batch.gs2cs_size() - 1).GetExtension(pb::buy_store_goods_ret).result() == "success";
  };

  spend_all(buyer);
  const int64_t refused_r = ++buyer.r;
  ASSERT_FALSE(bought(buyer, refused_r));
  deposit(buyer);
  EXPECT_FALSE(bought(buyer, refused_r)) << "answered from what was kept";

  for (int i = 0; i < kOthers; ++i) {
    std::optional<std::string> answer = game_.Answer(codec_.Encode(Envelope(other, ++other.r, pb::GameConfig{})));
    ASSERT_TRUE(answer.has_value());
  }
  spend_all(other);
  const int64_t newest_r = ++other.r;
  ASSERT_FALSE(bought(other, newest_r));
  deposit(other);
  EXPECT_FALSE(bought(other, newest_r)) << "the newest answer stays";
  EXPECT_TRUE(bought(buyer, refused_r)) << "the oldest answer has gone, so the request is run again";
}

// Requests from many threads at once take their turns one by one, those that wait for a hash among
// them, so that each is applied whole and once, and every one is answered.
TEST_F(Crowd, ManyAskingAtOnceAreEachAppliedOnceAndAllAnswered) {
  constexpr int kBuyers = 24;
  constexpr int kBuys = 30;
  constexpr int kNewcomers = 4;
  std::vector<Player> buyers;
  buyers.reserve(kBuyers);
  for (int i = 0; i < kBuyers; ++i) {
    buyers.push_back(Join("b" + std::to_string(i)));
    game_.Transact(buyers.back().user_id,
                   [](Context& context) { Deposit(context, RESOURCE_TYPE::blood_diamond, 100'000); });
  }
  pb::BuyStoreGoods buy;
  buy.set_goods_id(1);
  buy.set_num(1);
  const int64_t before = Diamonds(buyers[0]);
  ASSERT_EQ(Ask<pb::BuyStoreGoodsRet>(buyers[0], buy).result(), "success");
  const int64_t price = before - Diamonds(buyers[0]);
  ASSERT_GT(price, 0);

  std::atomic<int> bought = 0;
  std::atomic<int> signed_in = 0;
  // Counted in turn, where no other thread touches it.
  int transacted = 0;
  constexpr int kTransacting = 16;
  constexpr int kTransacts = 100;
  {
    std::vector<std::jthread> threads;
    threads.reserve(kBuyers + kNewcomers + kTransacting);
    for (Player& buyer : buyers) {
      threads.emplace_back([&] {
        for (int i = 0; i < kBuys; ++i) {
          try {
            bought += Ask<pb::BuyStoreGoodsRet>(buyer, buy).result() == "success" ? 1 : 0;
          } catch (const std::exception&) {
          }
        }
      });
    }
    for (int i = 0; i < kNewcomers; ++i) {
      threads.emplace_back([&, i] {
        try {
          signed_in += LogIn("n" + std::to_string(i), "a password").reconnect_token().empty() ? 0 : 1;
        } catch (const std::exception&) {
        }
      });
    }
    // Threads that ask again the moment they are answered, with turns long enough that all come
    // back meanwhile, keep the line long, so that the serving passes from thread to thread.
    for (int i = 0; i < kTransacting; ++i) {
      threads.emplace_back([&] {
        for (int each = 0; each < kTransacts; ++each) {
          game_.Transact("", [&](Context&) {
            ++transacted;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
          });
        }
      });
    }
  }
  EXPECT_EQ(bought, kBuyers * kBuys);
  EXPECT_EQ(signed_in, kNewcomers);
  EXPECT_EQ(transacted, kTransacting * kTransacts);
  EXPECT_EQ(Diamonds(buyers[0]), before - (kBuys + 1) * price);
  for (size_t i = 1; i < buyers.size(); ++i) EXPECT_EQ(Diamonds(buyers[i]), before - kBuys * price);
}

TEST_F(Crowd, TextThatIsNotUtf8ReachesNobody) {
  Player writer = Join("writer");
  Player reader = Join("reader");
  for (const Player* player : {&writer, &reader}) {
    game_.Transact(player->user_id,
                   [](Context& context) { context.Edit<state::Pass>().set_end_time(context.now() + 86'400); });
  }
  const std::string broken = "hello \xff\xfe world \xc3";

  pb::BbsNew topic;
  topic.set_content(broken);
  EXPECT_EQ(Ask<pb::BbsNewRet>(writer, topic).result(), "failure");
  topic.set_content("Well met, wanderers");
  ASSERT_EQ(Ask<pb::BbsNewRet>(writer, topic).result(), "success");
  const auto board = Ask<pb::BbsQueryRet>(reader, pb::BbsQuery{});
  const auto& topics = board.topics();
  const auto mine = std::ranges::find(topics, "Well met, wanderers", &pb::Topic::content);
  ASSERT_NE(mine, topics.end());

  game_.Transact(writer.user_id, [](Context& context) { context.Edit<state::Poster>().set_last_post_time(0); });
  pb::BbsReply reply;
  reply.set_id(mine->id());
  reply.set_content(broken);
  EXPECT_EQ(Ask<pb::BbsReplyRet>(writer, reply).result(), "failure");
  pb::NewComment comment;
  comment.set_type(2);
  comment.set_id(std::to_string(rules::kMessageBoardMazeId));
  comment.set_content(broken);
  EXPECT_EQ(Ask<pb::NewCommentRet>(writer, comment).result(), "failure");
  pb::SearchFriend search;
  search.set_user_id(reader.user_id + "\xff");
  EXPECT_EQ(Ask<pb::SearchFriendRet>(writer, search).result(), "not_find");
  pb::TakeRewardByCdkey code;
  code.set_cdkey("\xff\xff");
  EXPECT_EQ(Ask<pb::TakeRewardByCdkeyRet>(writer, code).result(), "this_key_not_exist");

  const auto shown_board = Ask<pb::BbsQueryRet>(reader, pb::BbsQuery{});
  for (const pb::Topic& shown : shown_board.topics()) {
    EXPECT_EQ(shown.content().find('\xff'), std::string::npos);
    for (const pb::TopicReply& answer : shown.replys()) EXPECT_EQ(answer.content().find('\xff'), std::string::npos);
  }
}

TEST_F(Crowd, TheStoreSellsOnlyToTheBuyersOwnSessionAndCreditsEachReceiptOnce) {
  Player buyer = Join("shopper");
  Player other = Join("bystander");
  const auto call = [&](const std::string& path, const Json& body) {
    const auto response = Web().Post(path, body.dump(), "application/json");
    return response && response->status == 200 ? Json::parse(response->body) : Json();
  };
  const Json order = {{"store", "appstore"}, {"product", "4701_0_2_300"}, {"order", buyer.user_id + "_1"}};
  EXPECT_EQ(call("/store/checkout", order)["error"], "not_signed_in");
  Json by_another = order;
  by_another["uid"] = other.user_id;
  by_another["sid"] = other.session;
  EXPECT_EQ(call("/store/checkout", by_another)["error"], "not_signed_in");
  Json guessed = order;
  guessed["uid"] = buyer.user_id;
  guessed["sid"] = other.session;
  EXPECT_EQ(call("/store/checkout", guessed)["error"], "not_signed_in");

  Json own = order;
  own["uid"] = buyer.user_id;
  own["sid"] = buyer.session;
  const Json sold = call("/store/checkout", own);
  ASSERT_EQ(sold["code"], 0);
  const int64_t before = Diamonds(buyer);
  const int64_t others = Diamonds(other);
  EXPECT_EQ(call("/payment/receipt", {{"trade_no", sold["trade_no"]}, {"receipt", sold["receipt"]}})["code"], 0);
  EXPECT_EQ(call("/payment/receipt", {{"trade_no", sold["trade_no"]}, {"receipt", sold["receipt"]}})["error"],
            "already_credited");
  EXPECT_EQ(Diamonds(buyer) - before, 2 * 300);
  EXPECT_EQ(Diamonds(other), others);
}

}  // namespace
}  // namespace server
