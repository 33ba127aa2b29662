#include "engine/input/input.h"
#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "logic/login.h"
#include "protocol/bag.pb.h"
#include "protocol/game_config.pb.h"
#include "rig/screens.h"
#include "scene/world/world_scene.h"
#include "ui/home/setting_panel.h"

namespace game {
namespace {

using client_constants::NOVICE_TRIGGER_TYPE;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// A room that shows the battle it is given and ends when the test says.
class StandInRoom : public BattleRoom {
 public:
  using BattleRoom::BattleRoom;

  void Init() override {
    SetRootNode(engine::Make<engine::Node>(engine()));
    // The room has a dispatcher of its own, so a test can tell by identity whether input goes to
    // the battle or to the world.
    MakeEventDispatcher();
  }
  void Show(const event::ShowBattleRoom& battle) override {
    ++shows;
    // Kept whole, since the type, the outcome and the callback are asked for after the event is
    // gone.
    battle_ = battle;
    root().SetVisible(true);
  }
  void Play(const std::string& /*battle_property*/, const std::vector<int>& /*battle_record*/,
            bool /*is_winner*/) override {}
  void Hide() override {
    root().SetVisible(false);
    // The callback is taken out before it runs, so hiding again calls nothing, and a battle shown
    // from inside the callback keeps its own.
    if (auto callback = std::exchange(battle_.callback, nullptr)) callback();
  }
  rules::BATTLE_TYPE battle_type() const override { return battle_.battle_type; }
  bool is_winner() const override { return battle_.is_winner; }

  int shows = 0;

 private:
  event::ShowBattleRoom battle_;
};

// Lessons that start wherever they are offered, keep every touch, and end when the test says.
class StandInLessons : public Novice {
 public:
  using Novice::Novice;

  void Init() override { SetRootNode(engine::Make<engine::Node>(engine())); }
  bool Trigger(NOVICE_TRIGGER_TYPE type, int parameter) override {
    offered.emplace_back(type, parameter);
    // Taking each offer lets a test read from the list exactly what the scene offered and in which
    // order.
    return true;
  }
  void Show() override { root().SetVisible(true); }
  bool CanSwallowTouchEvent() const override { return true; }
  void OnTouch() override { ++touches; }
  void OnRecvMsg(const std::string& name, const protocol::Message& /*content*/) override {
    messages.push_back(name);
  }
  // Visibility is what marks a lesson as running, so hiding the root ends it.
  void Finish() { root().SetVisible(false); }

  std::vector<std::pair<NOVICE_TRIGGER_TYPE, int>> offered;
  int touches = 0;
  std::vector<std::string> messages;
};

// Whatever the rewards look like, the lesson of a battle waits for them to close.
class StandInRewards : public Panel {
 public:
  explicit StandInRewards(const ScreenContext& context) : Panel(context, Kind::kModal) {}
  void Init() override { SetRootNode(engine::Make<engine::Node>(engine())); }
};
// Serves as the key under which the panel is registered and as the content of the events that show
// and hide it.
struct Rewards {
  static constexpr std::string_view kName = "reward_panel";
};

class BattlesAndLessons : public fixture::GameTest {
 protected:
  BattlesAndLessons() {
    player.scene_manager().screens().SetBattleRoom<StandInRoom>();
    player.scene_manager().screens().SetNovice<StandInLessons>();
    player.scene_manager().screens().AddPanel<StandInRewards, Rewards>();
    rig::EnterWorld(player, true);
  }

  void Raise(const auto& event) { player.services().graphic.DispatchEvent(event); }
  // These accessors cast references, so they throw if another scene is running or a different room
  // or lesson is in place.
  WorldScene& Scene() { return dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()); }
  StandInRoom& Room() { return dynamic_cast<StandInRoom&>(*Scene().battle_room()); }
  StandInLessons& Lessons() { return dynamic_cast<StandInLessons&>(*Scene().novice()); }
  // A lost fight against monsters, whose callback counts how often the scene reports its end.
  event::ShowBattleRoom LostToMonsters() {
    return {.battle_type = rules::BATTLE_TYPE::vs_monster, .is_winner = false, .callback = [this] { ++callbacks; }};
  }

  // Initialized before the constructor's body, which already uses it; world belongs to the base
  // class and exists by then.
  rig::Player& player = world.AddPlayer();
  int callbacks = 0;
};

TEST_F(BattlesAndLessons, ANewLeaderIsTaughtFirstAndTheLessonHoldsTouchesKeysAndTheServersWord) {
  EXPECT_THAT(Lessons().offered, ElementsAre(Pair(NOVICE_TRIGGER_TYPE::create_leader, 0)));
  EXPECT_TRUE(Lessons().IsVisible());

  // The lesson swallows the tap, so the menu stays shut and the touch is counted; the back key
  // adds nothing to that count.
  player.Tap("menu_btn");
  player.engine().input().PressBack();
  EXPECT_FALSE(player.FindShown("logout_btn"));
  EXPECT_FALSE(player.FindShown("msgbox/confirm_btn")) << "the back key asks nothing during a lesson";
  EXPECT_EQ(Lessons().touches, 1);

  player.Send(pb::QueryBagInfo{});
  world.Run(0.1);
  // While the lesson shows, a reply is passed on to it as it arrives.
  EXPECT_EQ(Lessons().messages.back(), "query_bag_info_ret");
  Lessons().Finish();
  // Cleared so that the list holds just what comes after the lesson has ended.
  Lessons().messages.clear();
  player.Send(pb::GameConfig{});
  player.Send(pb::QueryBagInfo{});
  world.Run(0.1);
  Lessons().Show();
  world.Run(0.1);
  // Two replies came while the lesson was hidden. Showing it hands over the last one and drops the
  // other.
  EXPECT_THAT(Lessons().messages, ElementsAre("query_bag_info_ret")) << "the newest, once the lesson shows";

  Lessons().Finish();
  player.Tap("menu_btn");
  EXPECT_TRUE(player.FindShown("logout_btn"));
  // Event 7 is unfinished and offers nothing, 8 had a battle and is held back, and 9 is offered at
  // once. With the offer made on entering, that makes two.
  Raise(event::SolveEventResult{.event_id = 7, .is_finish = false});
  Raise(event::SolveEventResult{.event_id = 8, .is_finish = true, .have_battle = true});
  Raise(event::SolveEventResult{.event_id = 9, .is_finish = true});
  EXPECT_THAT(Lessons().offered, Contains(Pair(NOVICE_TRIGGER_TYPE::solve_event, 9)));
  EXPECT_EQ(Lessons().offered.size(), 2) << "an unfinished event teaches nothing; a battle waits for its rewards";
  // The first closing of the rewards releases event 8, and the second finds nothing waiting, so 8
  // is offered once and after 9.
  Raise(event::ShowWorldSubPanel{Rewards{}});
  Raise(event::HideWorldSubPanel{Rewards{}});
  Raise(event::ShowWorldSubPanel{Rewards{}});
  Raise(event::HideWorldSubPanel{Rewards{}});
  EXPECT_THAT(Lessons().offered,
              ElementsAre(Pair(NOVICE_TRIGGER_TYPE::create_leader, 0), Pair(NOVICE_TRIGGER_TYPE::solve_event, 9),
                          Pair(NOVICE_TRIGGER_TYPE::solve_event, 8)));
}

TEST_F(BattlesAndLessons, ABattleTakesAllInputDropsWhatIsAskedAndGivesTheWorldBack) {
  // A running lesson would swallow the tap on the menu.
  Lessons().Finish();
  player.Tap("menu_btn");
  Raise(LostToMonsters());
  EXPECT_TRUE(Room().IsVisible());
  EXPECT_FALSE(player.FindShown("logout_btn"));
  EXPECT_FALSE(player.FindShown("buy_btn"));
  EXPECT_FALSE(player.FindShown("merchant_btn"));
  EXPECT_EQ(player.engine().input().dispatcher(), Room().GetEventDispatcher());

  // The panel asked for during the battle is neither shown now nor kept for later, which the
  // checks after the battle confirm.
  Raise(event::ShowWorldSubPanel{screen::SettingPanel{}});
  // As it would from a reply's handler, the fault reaches the error handler.
  player.engine().errors().Guard([&] { Raise(LostToMonsters()); });
  // The second battle is turned down with an error and never reaches the room, so the first one's
  // callback stays in place.
  EXPECT_EQ(Room().shows, 1);
  EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("battle_room is show true 1 1")));
  EXPECT_FALSE(player.FindShown("logout_btn"));

  Raise(event::HideBattleRoom{});
  // Hiding twice must report the end once.
  Raise(event::HideBattleRoom{});
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(player.FindShown("merchant_btn"));
  EXPECT_TRUE(player.FindShown("buy_btn"));
  EXPECT_FALSE(player.FindShown("logout_btn")) << "what was dropped stays dropped";
  EXPECT_NE(player.engine().input().dispatcher(), Room().GetEventDispatcher());
  // The loss to monsters, once the battle is over, is what offers this lesson.
  EXPECT_EQ(Lessons().offered.back(), std::pair(NOVICE_TRIGGER_TYPE::first_battle_failure, 0));
}

TEST_F(BattlesAndLessons, ALogoutDuringABattleLeavesTheLoginItsInput) {
  Lessons().Finish();
  Raise(LostToMonsters());
  // Started through the logic and not by a button, since the battle has taken the world's input.
  player.mirrors().login->StartLogout();
  player.AwaitScene("login");
  // The tap works only if the login scene receives input, although the battle was never hidden.
  player.Tap("guest_btn");
  world.RunUntil([&] { return player.FindShown("enter_btn") != nullptr; });
}

// Not on the fixture, which would register a room: this test needs a world of its own where the
// room is removed before entering.
TEST(BattlesWithoutARoom, GoOnFromTheirEnd) {
  rig::World world;
  rig::Player& player = world.AddPlayer();
  player.scene_manager().screens().RemoveBattleRoom();
  rig::EnterWorld(player);
  int callbacks = 0;
  player.services().graphic.DispatchEvent(event::ShowBattleRoom{.callback = [&] { ++callbacks; }});
  // With nobody to show the battle, its callback runs during the dispatch itself, so whatever
  // waits for the end goes on.
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(player.FindShown("merchant_btn"));
  EXPECT_THAT(player.console(), Contains(HasSubstr("no battle room")));
}

}  // namespace
}  // namespace game
