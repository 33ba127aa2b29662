#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/client.h"
#include "device/stand_in/phone.h"
#include "rig/wire.h"
#include "util/network.h"

namespace server {
class Context;
}

namespace rig {

class World;

struct PlayerOptions {
  device::TargetPlatform platform = device::TargetPlatform::kAndroid;
  std::string channel = "GOOGLEPLAY_TH";
  // The saved choice; with none, the channel and the locale decide.
  std::string lang = "en";
  std::string locale = "en_US";
  int api_level = 2;
  bool use_arm64 = false;
  // The device's folder below the world's, and the account that `LogIn` uses. New ones unless given.
  std::string home;
  std::string account;
  engine::Size frame{640, 1136};
};

// One person with one phone and the real client on it. Whatever they do goes through real touches
// and the real wire, and lets the world settle before it returns. A step that cannot be taken throws.
class Player {
 public:
  Player(World& world, PlayerOptions options);
  ~Player();

  World& world() const { return world_; }
  const PlayerOptions& options() const { return options_; }
  engine::Engine& engine() { return engine_; }
  device::StandInPhone& phone() { return phone_; }
  Wire& wire() { return wire_; }
  game::Client& client() { return host_->client(); }
  game::Services& services() { return client().services(); }
  game::Mirrors& mirrors() { return client().mirrors(); }
  game::SceneManager& scene_manager() { return client().scene_manager(); }
  // The client's latest console lines, oldest first.
  const std::vector<std::string>& console() const { return console_; }
  void ForgetConsole() { console_.clear(); }

  // Runs until the scene of that name has entered.
  void AwaitScene(std::string_view name);
  // Opens a session, creates the leader if need be and fills the mirrors, without touching a screen.
  void LogIn();
  const std::string& user_id() { return services().network->user_id(); }

  // Changes this player on the server. What it pushes arrives with the next reply.
  void SetUp(const std::function<void(server::Context&)>& change);
  // Sends a request as it is, past the mirrors' checks, and answers its reply.
  template <class Reply>
  Reply Ask(const protocol::Message& request) {
    const size_t before = wire_.Seen<Reply>().size();
    Send(request);
    const std::vector<Reply> replies = wire_.Seen<Reply>();
    if (replies.size() == before) throw engine::Error("no reply to " + protocol::NameOf(request));
    return replies.back();
  }
  void Send(const protocol::Message& request);

  // The topmost shown widget of that name; "title/name" is one below a shown "title".
  engine::Node* FindShown(std::string_view path);
  template <class T = engine::Node>
  T& Find(std::string_view path) {
    T* found = dynamic_cast<T*>(FindShown(path));
    if (found == nullptr) throw engine::Error("no such widget is shown: " + std::string(path));
    return *found;
  }

  // A finger on the widget's centre: whatever covers it there takes the touch instead.
  void Tap(std::string_view path) { Tap(Find(path).WorldBounds().center()); }
  void Tap(engine::Vec2 point);
  void Drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  void Hold(engine::Vec2 point, double seconds) { Drag(point, point, seconds); }
  // Taps the field and types.
  void Type(std::string_view path, const std::string& text);

  // From now on, every event of that type, in any scene.
  template <class Event>
  const std::deque<Event>& Watch() {
    const auto seen = std::make_shared<std::deque<Event>>();
    Listen<Event>([seen](const Event& event) { seen->push_back(event); });
    return *seen;
  }
  // From now on, each event of that type as it is raised, before any screen hears of it.
  template <class Event>
  void Listen(std::function<void(const Event&)> listener) {
    watchers_.push_back([listener = std::move(listener)](game::EVENT_TYPE type, const void* event) {
      if (type == Event::kType) listener(*static_cast<const Event*>(event));
    });
  }

  // Around each frame of this player's, before the world awaits what it sent. For measurements.
  struct FrameHooks {
    std::function<void()> before;
    std::function<void()> after;
  };
  void SetFrameHooks(FrameHooks hooks) { frame_hooks_ = std::move(hooks); }
  // Since the last call: each prompt's text key, or its ready text.
  std::vector<std::string> TakePrompts();

  // For the world.
  void AwaitReplies();
  void Step(double elapsed);

 private:
  // The stand-in phone, with its HTTP led through the wire.
  class Phone : public device::StandInPhone {
   public:
    Phone(engine::Engine& engine, device::PhoneOptions options, Wire& wire)
        : StandInPhone(engine, std::move(options), std::make_unique<engine::MemoryCredentialStore>()),
          wire_(wire) {}

    device::HttpClient* http_client() override { return &wire_; }
    void ForgetClient() override {
      wire_.init(nullptr);
      StandInPhone::ForgetClient();
    }

   private:
    Wire& wire_;
  };

  void ObserveClient();

  World& world_;
  PlayerOptions options_;
  std::vector<std::string> console_;
  std::vector<std::string> prompts_;
  std::vector<game::Graphic::Observer> watchers_;
  FrameHooks frame_hooks_;
  engine::Engine engine_;
  Wire wire_;
  Phone phone_;
  std::unique_ptr<game::ClientHost> host_;
};

}  // namespace rig
