/*
 * Checks the services behind a scene: file lookup, stored key values, sound and HTTP. Files come
 * from the scratch root, sound goes to SDL's dummy driver, and requests go to a server that the
 * test runs on a thread of its own. Failures are expected to come back as fallback values, zero
 * results or reported errors.
 */
#include <httplib.h>

#include <future>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/files/key_value_store.h"
#include "engine/http/http.h"
#include "engine_test.h"

namespace engine {
namespace {

using Services = EngineTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Services, FilesAreFoundInSearchOrderAndNeverOutsideIt) {
  root.Write("base/a", "base");
  root.Write("base/b", "base");
  root.Write("patch/a", "patch");
  FileSystem& files = engine.files();
  files.SetSearchPaths({(root.path() / "patch").string(), "base"});
  EXPECT_EQ(files.Read("a"), "patch");
  EXPECT_EQ(files.Read("b"), "base");
  // Neither search path holds this name, so it is found from the resource root itself.
  EXPECT_EQ(files.Read("base/a"), "base");
  // Seen from "patch" this leads to a file that exists; it is refused all the same, as is an
  // absolute path.
  EXPECT_FALSE(files.Exists("../base/a"));
  EXPECT_FALSE(files.Exists((root.path() / "base/a").string()));
  EXPECT_FALSE(WriteFile(root.path() / "base/a/below_a_file", "x"));
}

TEST_F(Services, KeyValuesOutliveTheRunAndShrugOffDamage) {
  engine.key_values().SetString("language", "th");
  engine.key_values().SetBool("music", false);
  // Opened while the engine still runs, so the values must already be on disk.
  const KeyValueStore next_run(root.path() / "home/key_values.json", engine.console());
  EXPECT_EQ(next_run.GetString("language"), "th");
  EXPECT_FALSE(next_run.GetBool("music", true));
  // A stored string asked for as a number gives the fallback.
  EXPECT_EQ(next_run.GetInt("language", 7), 7);
  EXPECT_EQ(KeyValueStore(root.Write("damaged", "{\"language\": "), engine.console()).GetString("language", "tw"),
            "tw");
}

TEST_F(Services, SoundsPlayByNumberAndBadOnesAreNamed) {
  using namespace std::string_literals;
  // The `s` suffix keeps the zero bytes; as a plain C string the sound would end at the first of
  // them.
  root.Write(
      "beep.wav",
      "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xAC\0\0\x44\xAC\0\0\1\0\x08\0data\4\0\0\0\x80\xFF\x80\0"s);
  root.Write("noise.mp3", "not a sound");
  // Set before Audio is made, because SDL reads the driver's name when its audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio audio(engine.files(), engine.errors(), true);

  const int first = audio.PlayEffect("beep.wav", true);
  const int second = audio.PlayEffect("beep.wav", true);
  audio.StopEffect(first);
  EXPECT_THAT(audio.effects(), ElementsAre(testing::Field(&Audio::Effect::id, second)));
  // 0 stands for an effect that did not start.
  EXPECT_EQ(audio.PlayEffect("noise.mp3", false), 0);
  audio.PlayMusic("noise.mp3", true);
  audio.PlayMusic("gone.mp3", true);
  EXPECT_EQ(audio.music_state(), Audio::MusicState::kStopped);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("noise.mp3"), HasSubstr("noise.mp3"), HasSubstr("gone.mp3")));
}

TEST_F(Services, HttpCarriesBytesAndCompletesOnlyBetweenFrames) {
  std::promise<void> test_over;
  httplib::Server server;
  server.Post("/echo",
              [](const httplib::Request& request, httplib::Response& response) { response.body = request.body; });
  // Blocks until the test is over, so the client's timeout is sure to come first.
  server.Get("/slow", [over = test_over.get_future().share()](auto&, auto&) { over.wait(); });
  server.set_keep_alive_max_count(1);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
  std::jthread serving([&] { server.listen_after_bind(); });

  // The length is given because the text begins with a zero byte.
  const std::string bytes("\0\xFF\r\n", 4);
  const struct {
    HttpRequest request;
    int status;
    std::string body;
  } kCases[] = {
      {{.url = base + "/echo", .body = bytes}, 200, bytes},
      // Nothing of the last request stays with the next: this one is a GET.
      {{.url = base + "/echo"}, 404, ""},
      {{.url = base + "/absent"}, 404, ""},
      {{.url = base + "/echo", .body = bytes, .max_response_bytes = 2}, 0, ""},
      {{.url = base + "/slow", .timeout_seconds = 0.05}, 0, ""},
      {{.url = "file:///etc/hostname"}, 0, ""},
  };
  const Lifetime owner;
  for (const auto& [request, status, body] : kCases) {
    std::optional<HttpResponse> got;
    engine.http().Send(request, owner, [&](const HttpResponse& response) { got = response; });
    // This Lifetime ends with the statement, before a frame can deliver the answer, so the
    // callback must not run.
    engine.http().Send(request, Lifetime(), [](const HttpResponse&) { FAIL() << "its owner is gone"; });
    EXPECT_FALSE(got);
    // Step delivers the answers; Wait only gives the transfer time.
    for (engine.Step(0); engine.http().busy(); engine.Step(0)) engine.http().Wait(0.1);
    EXPECT_EQ(got.value().status, status) << request.url;
    EXPECT_EQ(got.value().body, body) << request.url;
  }
  // Frees the handler of "/slow" first. While it waits, the server cannot finish, and `serving`
  // would not join at the end of the test.
  test_over.set_value();
  server.stop();
}

}  // namespace
}  // namespace engine
