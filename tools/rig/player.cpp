#include "rig/player.h"

#include <cmath>
#include <utility>

#include "engine/files/key_value_store.h"
#include "engine/input/input.h"
#include "engine/render/pictures.h"
#include "logic/user.h"
#include "protocol/session.pb.h"
#include "rig/world.h"

namespace rig {
namespace {

constexpr int kFinger = 0;

// The wire needs its codec before the phone exists, so a short-lived native side on the same
// engine reads the build settings here.
protocol::Codec MakeCodec(engine::Engine& engine) {
  device::NativeSide side(engine, {});
  device::StandInQuelt quelt(side);
  const game::BuildSettings settings = game::BuildSettings::Read(quelt);
  return {settings.cipher_seed, settings.SWITCH_ENC};
}

// The last match in drawing order lies on top.
engine::Node* FindShownBelow(const engine::Node& parent, std::string_view path) {
  const size_t slash = path.find('/');
  engine::Node* found = nullptr;
  for (const auto& child : parent.children()) {
    if (!child->visible()) continue;
    engine::Node* match = nullptr;
    // For "title/name", slash is 5: a child called "title" matches the first part, and "name" is
    // then sought at any depth below it. Without a slash the child itself is the match.
    if (child->name() == path.substr(0, slash))
      match = slash == std::string_view::npos ? child.get() : FindShownBelow(*child, path.substr(slash + 1));
    // A child that gave no match is searched with the whole path, so a path may start at any
    // depth.
    if (match == nullptr) match = FindShownBelow(*child, path);
    if (match != nullptr) found = match;
  }
  return found;
}

}  // namespace

Player::Player(World& world, PlayerOptions options)
    : world_(world),
      options_(std::move(options)),
      engine_({.resource_root = support::BundleFolder(),
               .writable_folder = world.folder().path() / options_.home,
               .offscreen = true,
               .use_sound_card = false,
               .device_clock = [&world] { return world.now(); }}),
      wire_(engine_, MakeCodec(engine_)),
      phone_(engine_, {options_.platform, options_.locale, options_.api_level, options_.use_arm64, world.url()},
             wire_) {
  engine_.SetFrameSize(options_.frame);
  engine_.console().SetSink([this](std::string_view line) {
    constexpr size_t kLinesKept = 10'000;
    // At 20,000 lines the oldest 10,000 go in one erase, so lines are shifted once per 10,000 and
    // not on every new one.
    if (console_.size() == 2 * kLinesKept) console_.erase(console_.begin(), console_.begin() + kLinesKept);
    console_.emplace_back(line);
  });
  engine_.errors().SetObserver(
      [&world](const std::string& message, const std::string&) { world.AddError(message); });
  // Saved before the host is built, so that the client finds the choice when it starts.
  if (!options_.lang.empty()) engine_.key_values().SetString(game::kSavedLanguageKey, options_.lang);
  host_ = std::make_unique<game::ClientHost>(
      engine_, phone_, game::LaunchOptions{options_.channel, world.url(), engine_.files().writable_folder(), 1});
  phone_.store().SetBuyer([this] {
    const game::Network& network = *services().network;
    return device::StoreSdk::Buyer{network.user_id(), network.reconnect_token()};
  });
  ObserveClient();
}

Player::~Player() = default;

// Must run again for every new client, since the observers hang on that client's services. The
// watchers are kept in the player and so carry over.
void Player::ObserveClient() {
  services().i18n.SetMissingKeyObserver(
      [this](const std::string& key) { world_.AddError("no text for the key \"" + key + "\""); });
  services().graphic.SetObserver([this](game::EVENT_TYPE type, const void* event) {
    // A watcher must not add another from inside its callback, as that could invalidate this loop.
    for (const auto& watcher : watchers_) watcher(type, event);
    if (type != game::event::ShowPromptPanel::kType) return;
    const auto& prompt = *static_cast<const game::event::ShowPromptPanel*>(event);
    prompts_.push_back(prompt.prompt_id.empty() ? game::Format("%s", prompt.arguments) : prompt.prompt_id);
    // Also where no scene shows it, a prompt must have a text.
    if (!prompt.prompt_id.empty()) services().i18n.Get(prompt.prompt_id);
  });
}

std::vector<std::string> Player::TakePrompts() { return std::exchange(prompts_, {}); }

void Player::AwaitReplies() {
  // There is no deadline here: the loop ends only once a poll leaves nothing busy.
  for (engine_.http().Poll(); engine_.http().busy(); engine_.http().Poll()) engine_.http().Wait(0.1);
}

void Player::Step(double elapsed) {
  if (frame_hooks_.before) frame_hooks_.before();
  // Pictures are awaited before the frame, so what it draws does not hang on how fast they load.
  engine_.pictures().Wait();
  engine_.Step(elapsed);
  if (host_->RestartIfAsked()) ObserveClient();
  if (frame_hooks_.after) frame_hooks_.after();
}

void Player::AwaitScene(std::string_view name) {
  world_.RunUntil([&] { return scene_manager().RunningSceneName() == name; });
}

void Player::LogIn() {
  AwaitScene("login");
  // Otherwise the login scene would hear of the login and move on to the world.
  services().graphic.BindEventListener();
  pb::Login login;
  login.set_user(options_.account);
  login.set_password("a password");
  login.set_server_id(1);
  login.set_lang(options_.lang);
  const auto reply = Ask<pb::LoginRet>(login);
  // Everything below relies on this session, and user_id() reads from it.
  services().network->SetSession(reply.reconnect_token(), reply.user_id());
  game::User& user = *mirrors().user;
  // This result means the account has no leader yet. User id 42 would get one named "Hero42".
  if (reply.result() == "create_leader") {
    user.CreateLeader("Hero" + user_id(), rules::kLeaderTemplateIds[0]);
    world_.Settle();
  }
  user.Query();
  world_.RunUntil([&] {
    // The condition does the polling itself, once before each frame, until the query has been
    // answered.
    user.PollQueryMsg();
    return !user.IsQuerying();
  });
  world_.Settle();
}

void Player::SetUp(const std::function<void(server::Context&)>& change) {
  world_.server().Transact(user_id(), change);
}

void Player::Send(const protocol::Message& request) {
  services().network->Send(request);
  world_.Settle();
}

engine::Node* Player::FindShown(std::string_view path) {
  const engine::Node* scene = engine_.stage().running_scene();
  return scene ? FindShownBelow(*scene, path) : nullptr;
}

void Player::Tap(engine::Vec2 point) { Drag(point, point, World::kFrame); }

void Player::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  engine_.input().BeginTouch(kFinger, from);
  // A drag of four frames moves to 1/4, 2/4, 3/4 and 4/4 of the way, one world step each. Anything
  // shorter than a frame still gets one, so a tap is seen as down before it is up.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / World::kFrame)));
  for (int frame = 1; frame <= frames; ++frame) {
    engine_.input().MoveTouch(kFinger, from + (to - from) * static_cast<float>(frame) / static_cast<float>(frames));
    world_.Step();
  }
  engine_.input().EndTouch(kFinger, to);
  world_.Settle();
}

void Player::Type(std::string_view path, const std::string& text) {
  Tap(path);
  // The tap has settled by now, so a field that wanted the keyboard holds it already.
  if (engine_.input().keyboard_client() == nullptr)
    throw engine::Error(std::string(path) + " did not take the keyboard");
  engine_.input().TypeText(text);
  world_.Settle();
}

}  // namespace rig
