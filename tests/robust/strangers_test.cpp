#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "crowd.h"
#include "peers.h"
#include "protocol/game_config.pb.h"
#include "server/core/game_data.h"
#include "server/core/http_request.h"
#include "server/core/secrets.h"
#include "support/folders.h"

// What a stranger may send the server, at the level of bytes: each case once let a peer read what
// is not published, starve other players, take the server down, or smuggle a request past its framing.
namespace server {
namespace {

using robust::RawConnection;
using std::chrono::milliseconds;
using Json = nlohmann::json;

// The status of the first answer in what came back; 0 if none did.
int StatusOf(const std::string& answer) {
  return answer.starts_with("HTTP/1.1 ") && answer.size() >= 12 ? std::stoi(answer.substr(9, 3)) : 0;
}

long AnswersIn(const std::string& received) {
  long answers = 0;
  for (size_t at = received.find("HTTP/1.1 "); at != std::string::npos; at = received.find("HTTP/1.1 ", at + 1))
    ++answers;
  return answers;
}

class Strangers : public Crowd {
 protected:
  explicit Strangers(int password_rounds = 10) : Crowd(password_rounds) {}

  // All that comes back to the bytes, from a connection that the server is to close.
  std::string Exchange(std::string_view bytes) const {
    const RawConnection peer(http_.port());
    peer.Send(bytes);
    return peer.AnswerUntilClosed(milliseconds(3000)).value_or("(left open)");
  }

  static std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  }

  // A sign-in by the account web route, from that loopback address: its answer's error, if any.
  std::string SignIn(const std::string& from, const std::string& name, const std::string& password) const {
    const std::string body = Json{{"name", name}, {"password", password}}.dump();
    const RawConnection peer(http_.port(), from);
    peer.Send(
        fmt::format("POST /account/signin HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: "
                    "{}\r\n\r\n{}",
                    body.size(), body));
    // Behind a crowd of others, each hashed in its turn.
    const std::string answer = peer.AnswerUntilClosed(milliseconds(90'000)).value_or("");
    const size_t body_start = answer.find("\r\n\r\n");
    if (StatusOf(answer) != 200 || body_start == std::string::npos) return "no answer";
    return Json::parse(answer.substr(body_start + 4), nullptr, false).value("error", "");
  }

  void Register(const std::string& name) const {
    // Beside many others, each hashed in its turn.
    httplib::Client web = Web();
    web.set_read_timeout(30);
    const auto made = web.Post("/account/register", Json{{"name", name}, {"password", "the right one"}}.dump(),
                               "application/json");
    if (!made || made->status != 200) throw std::runtime_error("no account");
  }

  // What a game request costs another player meanwhile, in milliseconds, over a connection that stays open.
  std::vector<double> GameRequests(Player& player, int count) {
    httplib::Client web = Web();
    web.set_keep_alive(true);
    // As the game's client does: without it, the body waits on the head's acknowledgement.
    web.set_tcp_nodelay(true);
    std::vector<double> waits;
    for (int i = 0; i < count; ++i) {
      const auto start = Clock::now();
      const auto answered =
          web.Post("/", codec_.Encode(Envelope(player, ++player.r, pb::GameConfig{})), "application/octet-stream");
      waits.push_back(answered && answered->status == 200 ? MillisecondsSince(start) : 1e9);
    }
    return waits;
  }
};

std::string BundleText(const std::string& name) {
  std::ifstream file(support::BundleFolder() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(Strangers, OnlyWhatTheManifestListsIsServedAndNoPathLeadsElsewhere) {
  const std::string settings = BundleText("src/build_settings.json");
  const std::string cipher_seed = std::to_string(Json::parse(settings).at("cipher_seed").get<int64_t>());
  const std::pair<std::string, int> kCases[] = {
      {"/files/live/1/res/ui/styles.xml", 200},
      {"/files/live/1/project.manifest", 200},
      {"/files/x/y/src/build_settings.json%00", 400},
      {"/files/x/y/src/build_settings.json%00.png", 400},
      {"/files/x/y/res/ui/styles.xml%0d%0aX: y", 400},
      {"/files/x/y/res/ui/styles.xml%0a", 400},
      {"/files/x/y/%2e%2e/src/build_settings.json", 400},
      {"/files/x/y/res/%2E%2E/src/build_settings.json", 400},
      {"/files/x/y/res/../src/build_settings.json", 400},
      {"/files/x/y/src/build_settings.json", 404},
      {"/files/x/y/src//build_settings.json", 404},
      {"/files/x/y/src/./build_settings.json", 404},
      {"/files/x/y/src/build_settings.json?x", 404},
      // In the bundle, and listed by no manifest.
      {"/files/x/y/server/data/servers.txtpb", 404},
      {"/files/x/y/res/project.manifest", 404},
      // Listed, but only by its whole name.
      {"/files/live/1/res/ui/styles.xm", 404},
      {"/files/live/1/res/ui//styles.xml", 404},
      {"/files/live/1/./res/ui/styles.xml", 404},
  };
  for (const auto& [target, status] : kCases) {
    const std::string answer = Exchange(Get(target));
    EXPECT_EQ(StatusOf(answer), status) << target;
    EXPECT_EQ(answer.find(cipher_seed), std::string::npos) << target;
  }
  // Raw, the same bytes never reach a route.
  for (const std::string& raw : {std::string("/files/x/y/src/build_settings.json\0", 35), std::string("/a\rb"),
                                 std::string("/files/x/y/../../src/build_settings.json")}) {
    const std::string answer = Exchange("GET " + raw + " HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(StatusOf(answer), 400) << raw;
    EXPECT_EQ(answer.find(cipher_seed), std::string::npos) << raw;
  }
}

TEST_F(Strangers, FramingIsStrictAndNoBodyIsEverServedAsARequest) {
  // A request that must never be answered: if it is, a body was read as a request.
  const std::string smuggled = "GET /files/live/pellarTip.txt HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string length = std::to_string(smuggled.size());
  const std::string post = "POST /account/servers HTTP/1.1\r\nHost: x\r\n";
  const std::string chunk(size_t{40} * 1024, 'x');
  const std::pair<std::string, int> kCases[] = {
      {post + "X: a\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + "Transfer-Encoding : chunked\r\n\r\n0\r\n\r\n" + smuggled, 400},
      {post + "Transfer-Encoding: identity\r\n chunked\r\n\r\n0\r\n\r\n" + smuggled, 400},
      {post + "X: a\r\n\tTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled, 400},
      {post + "Content-Length : " + length + "\r\n\r\n" + smuggled, 400},
      {post + "Content-Length: " + length + "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled, 400},
      {post + "Content-Length: 1\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + "X: a\rb\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + std::string("X: a\0b\r\n", 8) + "Content-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + ": a\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + "X Y: a\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + " X: a\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {"POST /account/servers HTTP/1.9\r\nHost: x\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {"POST /account/servers HTTP/2.0\r\nHost: x\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + "Host: y\r\nContent-Length: " + length + "\r\n\r\n" + smuggled, 400},
      {post + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n" + smuggled, 501},
      // Chunks that add up past the body limit, each of them within it.
      {post + "Transfer-Encoding: chunked\r\n\r\n" + fmt::format("{:x}\r\n{}\r\n", chunk.size(), chunk) +
           fmt::format("{:x}\r\n{}\r\n", chunk.size(), chunk) + "0\r\n\r\n" + smuggled,
       413},
  };
  for (const auto& [bytes, status] : kCases) {
    const std::string answer = Exchange(bytes);
    EXPECT_EQ(StatusOf(answer), status) << bytes.substr(0, 120);
    EXPECT_EQ(AnswersIn(answer), 1) << "closed after its refusal: " << bytes.substr(0, 120);
  }
  // A fold is seen when the head comes in pieces too, a line of it already read.
  {
    const RawConnection peer(http_.port());
    peer.Send(post + "X: a\r\n");
    std::this_thread::sleep_for(milliseconds(50));
    peer.Send("\tTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled);
    const std::string answer = peer.AnswerUntilClosed(milliseconds(3000)).value_or("(left open)");
    EXPECT_EQ(StatusOf(answer), 400);
    EXPECT_EQ(AnswersIn(answer), 1);
  }
  // Framed rightly, the same two are both answered.
  const std::string answer = Exchange(post + "Content-Length: 2\r\n\r\n{}" + Get("/files/live/pellarTip.txt"));
  EXPECT_EQ(AnswersIn(answer), 2);
}

TEST_F(Strangers, TheAnswerNeverCarriesTheRequestsHost) {
  const std::string answer =
      Exchange("GET /account/servers HTTP/1.1\r\nHost: elsewhere.example:666\r\nConnection: close\r\n\r\n");
  ASSERT_EQ(StatusOf(answer), 200);
  EXPECT_EQ(answer.find("elsewhere"), std::string::npos);
  EXPECT_NE(answer.find(http_.url()), std::string::npos) << "where the peer reached the server";
}

TEST_F(Strangers, AWholeRequestFollowedAtOnceByItsEndIsAnswered) {
  int answered = 0;
  for (int i = 0; i < 50; ++i) {
    const RawConnection peer(http_.port());
    peer.Send("GET /files/live/pellarTip.txt HTTP/1.1\r\nHost: x\r\n\r\n");
    peer.EndSending();
    answered += StatusOf(peer.AnswerUntilClosed(milliseconds(3000)).value_or("")) == 200;
  }
  EXPECT_EQ(answered, 50);
}

// Each read's memory as this process holds it, server and all.
int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(Strangers, ARequestIsBoundedAsAWholeWithItsChunkLines) {
  constexpr int kStreams = 8;
  const std::string head = "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
  // A byte of data behind each line of extensions well within the head's limit.
  const std::string chunk = "1;" + std::string(size_t{15} * 1024, 'e') + "\r\nx\r\n";
  const int64_t before = ResidentBytes();
  std::vector<std::unique_ptr<RawConnection>> streams;
  for (int i = 0; i < kStreams; ++i) {
    streams.push_back(std::make_unique<RawConnection>(http_.port()));
    ASSERT_TRUE(streams.back()->Send(head));
  }
  std::vector<size_t> sent(kStreams, head.size());
  std::vector<std::string> answers(kStreams);
  std::vector<std::optional<Clock::time_point>> past_bound(kStreams);
  std::vector<double> late_ms(kStreams, -1);
  const auto deadline = Clock::now() + std::chrono::seconds(4);
  for (int open = kStreams; open > 0 && Clock::now() < deadline;) {
    open = 0;
    for (int i = 0; i < kStreams; ++i) {
      if (late_ms[i] >= 0) continue;
      ++open;
      const std::string received = streams[i]->Received(milliseconds(0));
      if (!received.empty() || !streams[i]->Send(chunk)) {
        answers[i] = received.empty() ? streams[i]->AnswerUntilClosed(milliseconds(1000)).value_or("") : received;
        late_ms[i] = past_bound[i] ? MillisecondsSince(*past_bound[i]) : 0;
        continue;
      }
      sent[i] += chunk.size();
      if (!past_bound[i] && sent[i] > kLargestHttpRequest) past_bound[i] = Clock::now();
    }
  }
  for (int i = 0; i < kStreams; ++i) {
    EXPECT_GE(late_ms[i], 0) << "stream " << i << " still open after " << sent[i] << " bytes";
    EXPECT_LT(late_ms[i], 1000) << "stream " << i;
    if (!answers[i].empty()) {
      EXPECT_THAT(StatusOf(answers[i]), testing::AnyOf(400, 413, 431)) << answers[i];
    }
  }
  EXPECT_LT(ResidentBytes() - before, int64_t{16} << 20);
}

TEST_F(Strangers, PeersThatPipelineALargeFileAndNeverReadStarveNobody) {
  Player player = Join("player");
  const std::string large(4 << 20, 'L');
  server_.folder.Write("published/live/9/large.bin", large);
  server_.folder.Write("published/live/9/project.manifest",
                       Json{{"assets", {{"large.bin", {{"size", large.size()}}}}}}.dump());
  std::string pipelined;
  for (int i = 0; i < 10; ++i) pipelined += "GET /files/live/9/large.bin HTTP/1.1\r\nHost: x\r\n\r\n";
  std::vector<std::unique_ptr<RawConnection>> readers;
  for (int i = 0; i < 32; ++i) {
    // Peers that read nothing, with as small a window as the system allows.
    readers.push_back(std::make_unique<RawConnection>(http_.port(), "", 4096));
    ASSERT_TRUE(readers.back()->Send(pipelined));
  }
  // Until each has its answer under way, which fills every window on the way; a server whose threads
  // they hold gets to only some of them in this time.
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  for (const auto& reader : readers) {
    pollfd readable{.fd = reader->descriptor(), .events = POLLIN, .revents = 0};
    poll(&readable, 1,
         static_cast<int>(
             std::max<int64_t>(0, std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count())));
  }
  const std::vector<double> waits = GameRequests(player, 20);
  EXPECT_LT(*std::ranges::max_element(waits), 100) << testing::PrintToString(waits);
}

TEST(DataFiles, OneThatCannotBeReadIsNoEmptyText) {
  // In a child, whose descriptors may run out: the test's process is shared. Forked before any thread starts.
  const pid_t child = fork();
  if (child == 0) {
    const GameData data(support::BundleFolder());
    // Once with descriptors to spare, and a refusal caught: a sanitizer that checks the types on the
    // way needs a descriptor of its own the first time that it meets each.
    int code = data.ReadFile("server/data/carnival.txtpb").value_or("").empty() ? 4 : 1;
    try {
      throw std::runtime_error("warming up");
    } catch (const std::runtime_error& error) {
      code += std::string(error.what()).empty() ? 4 : 0;
    }
    const rlimit none{.rlim_cur = 0, .rlim_max = 0};
    if (code == 1 && setrlimit(RLIMIT_NOFILE, &none) == 0) {
      try {
        data.ReadFile("server/data/carnival.txtpb");
        code = 2;
      } catch (const std::runtime_error& error) {
        code = std::string(error.what()) == "cannot read server/data/carnival.txtpb" ? 0 : 3;
      }
    }
    _exit(code);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no limit, 2: read as text, 3: another error, 4 and over: no first read";
}

TEST(OutOfDescriptors, TheServerStaysUpIdlesAndAnswersAgainOnceTheyClose) {
  support::ScratchFolder folder;
  robust::ServerProcess server(folder.path(), 0, 256);
  const auto answered = [&] {
    const RawConnection peer(server.port());
    peer.Send("GET /files/live/pellarTip.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    return StatusOf(peer.AnswerUntilClosed(milliseconds(2000)).value_or("")) == 200;
  };
  ASSERT_TRUE(answered());
  // More than it has descriptors, from twenty addresses, each well within its own bound.
  std::vector<std::unique_ptr<RawConnection>> idle;
  idle.reserve(400);
  for (int i = 0; i < 400; ++i)
    idle.push_back(std::make_unique<RawConnection>(server.port(), fmt::format("127.0.0.{}", 2 + i % 20)));
  std::this_thread::sleep_for(milliseconds(300));
  const double cpu = server.CpuSeconds();
  std::this_thread::sleep_for(milliseconds(1000));
  EXPECT_LT(server.CpuSeconds() - cpu, 0.2) << "seconds of processor time in one second of waiting";
  ASSERT_TRUE(server.Alive());
  EXPECT_TRUE(idle.back()->ClosedByServer(milliseconds(500))) << "the newest is refused";
  // Those that it took are served on.
  idle.front()->Send("GET /files/live/pellarTip.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(StatusOf(idle.front()->AnswerUntilClosed(milliseconds(2000)).value_or("")), 200);

  idle.clear();
  bool again = false;
  for (const auto deadline = Clock::now() + std::chrono::seconds(5); !again && Clock::now() < deadline;)
    again = answered();
  EXPECT_TRUE(again);
}

// Hashing slowly enough that a hash is plain beside a request.
class Guesses : public Strangers {
 protected:
  static constexpr int kRounds = 200'000;
  Guesses() : Strangers(kRounds) {}

  static double HashMilliseconds() {
    const auto start = Clock::now();
    HashPassword("a password", kRounds);
    return MillisecondsSince(start);
  }
};

TEST_F(Guesses, AFloodOfWrongSignInsFromManyAddressesHoldsUpNobody) {
  constexpr int kAddresses = 60;
  constexpr int kTriesEach = 5;
  Player other = Join("other");
  {
    std::vector<std::jthread> registering;
    registering.reserve(kAddresses);
    for (int i = 0; i < kAddresses; ++i)
      registering.emplace_back([this, i] { Register(fmt::format("owner{}", i)); });
  }
  // Each address guesses at an account of its own, all within the tries that are hashed.
  std::atomic<int> wrong = 0;
  std::vector<std::jthread> guessers;
  guessers.reserve(size_t{kAddresses} * kTriesEach);
  for (int i = 0; i < kAddresses * kTriesEach; ++i) {
    guessers.emplace_back([this, i, &wrong] {
      const int address = i % kAddresses;
      wrong += SignIn(fmt::format("127.0.1.{}", 1 + address), fmt::format("owner{}", address), "a guess") ==
               "wrong_password";
    });
  }
  // Other requests throughout the flood's first second, each on its own.
  std::vector<double> waits(20);
  {
    std::vector<std::jthread> askers;
    const int64_t first_r = other.r;
    for (size_t i = 0; i < waits.size(); ++i) {
      askers.emplace_back([&, i] {
        std::this_thread::sleep_for(milliseconds(50) * i);
        Player asker = other;
        asker.r = first_r + static_cast<int64_t>(i);
        waits[i] = GameRequests(asker, 1).front();
      });
    }
  }
  other.r += static_cast<int64_t>(waits.size());
  guessers.clear();
  EXPECT_LT(Median(waits), 20) << testing::PrintToString(waits);
  EXPECT_EQ(wrong, kAddresses * kTriesEach) << "every guess was answered, and wrong";
}

TEST_F(Guesses, TheThrottleCountsTriesByAddressAndByAccount) {
  struct Case {
    const char* name;
    // Of the try so numbered.
    std::string (*address)(int);
    std::string (*account)(int);
  };
  const Case kCases[] = {
      {"many accounts from one address", [](int) { return std::string("127.0.2.1"); },
       [](int i) { return fmt::format("many{}", i); }},
      {"one account from many addresses", [](int i) { return fmt::format("127.0.3.{}", 1 + i); },
       [](int) { return std::string("one"); }},
  };
  const double hash_ms = HashMilliseconds();
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.name);
    constexpr int kFreeTries = 5;
    for (int i = 0; i <= kFreeTries; ++i) {
      if (i == 0 || each.account(i) != each.account(i - 1)) Register(each.account(i));
    }
    for (int i = 0; i < kFreeTries; ++i)
      EXPECT_EQ(SignIn(each.address(i), each.account(i), "a guess"), "wrong_password");
    // The next comes from an address or for an account that has not failed yet, and still waits.
    const auto start = Clock::now();
    EXPECT_EQ(SignIn(each.address(kFreeTries), each.account(kFreeTries), "the right one"), "wrong_password");
    EXPECT_LT(MillisecondsSince(start), hash_ms / 2) << "turned down unhashed; a hash takes " << hash_ms << " ms";
  }
}

}  // namespace
}  // namespace server
