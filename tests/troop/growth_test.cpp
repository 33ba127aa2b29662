/*
 * Plays the boxes where a mercenary is woken, forced, forged or has its artifact unsealed. A test
 * hires a fitting kind, sets its growth on the server, opens the box by an event or by taps and
 * presses its buttons. It then compares the client's copy of the mercenary, the drawn texts and
 * bars, and the requests that went out. The model changes with the reply while the box plays the
 * outcome first, so tests wait for the effect or the bar to end before they read new values or
 * close the box.
 */
#include "rules/growth.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "engine/widget/button.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/resource.h"
#include "protocol/game_config.pb.h"
#include "protocol/troop.pb.h"
#include "roster_test.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "scene/novice/novice_script.h"
#include "scene/novice/novice_sub_scene.h"
#include "server/state/player.pb.h"
#include "server/troop/roster.h"
#include "server/wallet.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/reward_panel.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;
using Row = rules::MercenaryRow;
using Kind = std::function<bool(const Row&)>;
using Change = std::function<void(pb::MercenaryInfo&, const Row&)>;

// The two tints of the confirm button, bright when the step can be taken and dark when it cannot.
// A dark button still takes the press, and some tests check what it answers.
const engine::Color kLight = engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR);
const engine::Color kDark = engine::Color::Rgb(client_constants::DARK_BLEND_COLOR);
// Both boxes have their confirm button and their closing corner at these points, so the tests
// share them.
constexpr engine::Vec2 kConfirm{320, 343};
constexpr engine::Vec2 kCancel{588, 856};

// Three wake-up steps at least, since a test takes such a mercenary from 1 to 3.
bool Forceable(const Row& row) { return row.can_upgrade_force && row.max_wakeup >= 3; }
bool Armed(const Row& row) { return row.can_forge_weapon && row.have_artifact; }
// Without an artifact, forging can go on past the level at which a sealed one would block it.
bool Plain(const Row& row) { return row.can_forge_weapon && !row.have_artifact; }

// A player in the camp with the growth features open, who hires on the server and grows what was hired there.
class GrowthBoxes : public RosterTest {
 protected:
  GrowthBoxes() { OpenAll(); }

  // One of the library's first kind that fits, grown on the server; the troop is then fetched again.
  int Hire(const Kind& kind, const Change& grow = {}) {
    // Points into the config tables, so the row can still be handed to `grow` after the search.
    const Row* wanted = nullptr;
    for (const Row* row : tables().mercenary_library_config) {
      if (kind(*row)) {
        wanted = row;
        break;
      }
    }
    // Thrown, because a fatal test assertion cannot be used in a function that returns a value.
    if (wanted == nullptr) throw std::logic_error("no such kind");
    player.SetUp([&](server::Context& context) { server::AddMercenary(context, wanted->ID); });
    player.Send(pb::GameConfig{});
    // The list is ordered by instance id, and the newest hire is taken to have the highest, so the
    // last entry is the one just added.
    const int id = troop().GetMercenaryList().rbegin()->first;
    // An empty function tests false: without `grow` the mercenary stays as the server hired it.
    if (grow) {
      player.SetUp([&](server::Context& context) { grow(server::OwnMercenary(context, id), *wanted); });
      player.Send(pb::QueryTroopInfo{});
    }
    world.Settle();
    return id;
  }
  // The gains are booked on the server; the request after it lets the client's own count catch up,
  // which is what Held reads.
  void Give(const rules::Price& gains) {
    player.SetUp(
        [&](server::Context& context) { server::Earn(context, rules::REWARD_SOURCE::game_master, gains); });
    player.Send(pb::GameConfig{});
    world.Settle();
  }
  void MakeRich() {
    rules::Price plenty;
    // So much of every resource that a refusal in a test has to come from something other than the
    // price.
    for (const auto type : rules::AllOf<RESOURCE_TYPE>()) plenty.push_back({type, 200'000'000});
    Give(plenty);
  }
  // Settling lets the box be built and drawn, so its nodes can be looked up right after this
  // returns.
  void Show(ScreenRequest box) {
    Raise(event::ShowWorldSubPanel{std::move(box)});
    world.Settle();
  }

  // The id has to be one the troop holds, as an unknown one gives null and is dereferenced here.
  // Looked up at each call, so it reads the state after the latest reply.
  const MercenaryInfo& Of(int id) { return *troop().GetMercenaryInfo(id); }
  int64_t Held(RESOURCE_TYPE type) { return player.mirrors().resource->GetResourceNum(type); }
  // Taken before and after a press, the count shows whether anything at all was sent, whatever its
  // type.
  size_t Sent() { return player.wire().requests().size(); }
  std::string Text(std::string_view path) { return player.Find<engine::Text>(path).string(); }
  std::string Key(const std::string& key) { return player.services().i18n.Get(key); }
  engine::Button& ConfirmButton() { return player.Find<engine::Button>("confirm_btn"); }
  // The five bars from first to last in percent, so one comparison covers them all, including
  // those that should be empty.
  std::vector<float> ForceBars() {
    std::vector<float> bars;
    for (int i = 1; i <= 5; ++i)
      bars.push_back(player.Find<engine::LoadingBar>("star_lbar" + std::to_string(i)).percent());
    return bars;
  }
  bool Shown(std::string_view path) { return player.FindShown(path) != nullptr; }
  // The outcome of a forge plays for about a second.
  void AwaitForge() {
    // Returns at once when no outcome is playing. Needed before closing the box or reading its
    // level, since both wait for the effect.
    world.RunUntil([&] { return !Shown("effect_place/effect"); });
  }
};

TEST_F(GrowthBoxes, TheLessonsReachBothBoxesFromTheRosterAndLeaveThemByTheirCorners) {
  MakeRich();
  Hire(Plain);
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Tap({586, 53});
  player.Tap({320, 820});
  // The roster's first card is the leader, and the second, tapped further down, is the mercenary
  // hired here.
  player.Tap({72, 690});
  player.Tap({65, 805});
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().panel.As<screen::MercenaryWakeupPanel>().mercenary_id, troop().GetLeader()->instance_id);
  EXPECT_FALSE(Shown("force_lv_tab")) << "the leader is never forced";
  // With the force tab hidden, the wake-up tab stands alone in the middle of the 640 wide screen.
  EXPECT_EQ(player.Find("wakeup_tab").WorldBounds().center().x, 320);
  player.Tap(kCancel);
  EXPECT_FALSE(Shown("wakeup_tab"));

  player.Tap({196, 690});
  player.Tap({575, 805});
  const int second = opened.back().panel.As<screen::MercenaryWeaponPanel>().mercenary_id;
  ASSERT_NE(second, troop().GetLeader()->instance_id);
  // Copied as a number before the press, since Of reads the level after it.
  const int before = Of(second).weapon_lv;
  player.Tap(kConfirm);
  EXPECT_EQ(Of(second).weapon_lv, before + 1) << "the first levels always succeed";
  EXPECT_EQ(Text("cur_level"), std::to_string(before)) << "the new level shows once the outcome has played";
  player.Tap(kCancel);
  EXPECT_TRUE(Shown("weapon_tab")) << "cancel waits for the outcome";
  AwaitForge();
  EXPECT_EQ(Text("cur_level"), std::to_string(before + 1));
  player.Tap(kCancel);
  EXPECT_FALSE(Shown("weapon_tab"));
}

// The shipped wake-up lesson, started at once: its own presses lead through the hub and the roster to the box.
// Its mercenary gone (dismissed or never held), a box has nothing to draw: it stays shut, and no mask of it is left
// over the camp.
TEST_F(GrowthBoxes, ABoxAskedForAMercenaryNotHeldStaysShutAndTheCampTakesTouchesStill) {
  MakeRich();
  // Checked to be unknown to the troop, because the test means nothing if somebody has this id.
  constexpr int kNobody = 987654;
  ASSERT_EQ(troop().GetMercenaryInfo(kNobody), nullptr);
  // Both boxes, each opened on its first tab and, with the added true, on its second.
  for (ScreenRequest box : {ScreenRequest{screen::MercenaryWakeupPanel{kNobody}},
                            ScreenRequest{screen::MercenaryWakeupPanel{kNobody, true}},
                            ScreenRequest{screen::MercenaryWeaponPanel{kNobody}},
                            ScreenRequest{screen::MercenaryWeaponPanel{kNobody, true}}}) {
    // The name is copied first, since the next line moves the request away.
    const std::string name(box.name());
    Show(std::move(box));
    EXPECT_FALSE(Shown("confirm_btn")) << name;
    // The tap reaches the mercenary tab only if no mask lies over the camp. The one at 53, 53
    // returns to the camp, so that the next box starts from the same place.
    player.Tap({586, 53});
    EXPECT_EQ(SubSceneName(), "mercenary_sub_scene") << name;
    player.Tap({53, 53});
    ASSERT_EQ(SubSceneName(), "main_sub_scene");
  }
}

TEST_F(GrowthBoxes, TheWakeUpLessonOpensTheFirstCardsBoxAndSpeaksOverIt) {
  auto& lessons =
      dynamic_cast<NoviceSubScene&>(*dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()).novice());
  const std::string file = "util/novice_data.json";
  using client_constants::NOVICE_TRIGGER_TYPE;
  // The trigger's condition looks at the lesson's number alone, so lesson 10 starts whatever the
  // player has done before.
  lessons.UseScript(ParseNoviceScript(file, player.engine().files().Require(file), player.services().i18n,
                                      player.scene_manager().screens()),
                    {{10, {NOVICE_TRIGGER_TYPE::first_use_feature, [](int lesson) { return lesson == 10; }}}});
  Raise(event::TriggerNoviceGuide{NOVICE_TRIGGER_TYPE::first_use_feature, 10});
  bool spoken_over_the_box = false;
  for (int taps = 0; lessons.IsVisible(); ++taps) {
    // A lesson that stops moving on fails here after 60 taps and does not loop for ever.
    ASSERT_LT(taps, 60);
    world.Run(0.5);
    // Remembered and checked after the loop, because the box has to be open at some point in these
    // steps, not at every one.
    if (lessons.cur_step_index() - 1 >= 22 && Shown("wakeup_tab")) spoken_over_the_box = true;
    // Asked again after the half second, in which the lesson may have ended. A tap would then land
    // on the game beneath it.
    if (lessons.IsVisible()) player.Tap({320, 700});
  }
  EXPECT_TRUE(spoken_over_the_box);
  EXPECT_TRUE(Shown("wakeup/consume")) << "the lesson's strip shows the price";
  EXPECT_EQ(player.Find("consume/bg").WorldBounds().center().y, 488);
}

TEST_F(GrowthBoxes, AWakeUpFillsItsBarAStepAFrameHoweverLongTheFramesThenShowsTheNextStep) {
  const int id = Hire(Forceable, [&](pb::MercenaryInfo& one, const Row&) {
    // Enough to stay at the wake-up level after two wake-ups.
    const int64_t exp = rules::GetMercenaryExp(tables(), rules::CAN_WAKEUP_LEVEL, 3).start;
    one.set_exp(exp);
    // The level follows from the same experience at wake-up 1, the mercenary's present step, so
    // the two fields agree.
    one.set_level(rules::CalcMercenaryLevel(tables(), exp, 1).level);
  });
  Give({{RESOURCE_TYPE::gold_coin, 1'000'000}, {RESOURCE_TYPE::golem, 1}});
  Show(screen::MercenaryWakeupPanel{id});
  // The first wake-up asks gold alone: one icon, in the middle.
  EXPECT_EQ(player.Find("consume/bg").WorldBounds().center().x, 320);
  // 60K is the 60,000 that the purse is checked to lose below.
  EXPECT_EQ(Text("consume/bg/num"), "60K");
  EXPECT_EQ(ConfirmButton().color(), kLight);
  EXPECT_EQ(Text("bp1"), std::to_string(Of(id).battle_point));

  const auto& infos = player.Watch<event::UpdateMercenaryInfo>();
  const int64_t gold = Held(RESOURCE_TYPE::gold_coin);
  player.Tap(kConfirm);
  ASSERT_EQ(Of(id).wakeup, 2);
  EXPECT_EQ(Held(RESOURCE_TYPE::gold_coin), gold - 60'000);
  auto& bar = player.Find<engine::LoadingBar>("lbar");
  const float start = bar.percent();
  // Ten frames of half a second make five seconds, yet the bar may gain just 10: it counts frames,
  // not time. A bar driven by the clock would be further on.
  for (int frame = 0; frame < 10; ++frame) world.Step(0.5);
  EXPECT_EQ(bar.percent(), start + 10);

  // While it fills, neither cancel nor the force tab acts.
  player.Tap(kCancel);
  // Had the force tab acted, the wake-up page would be gone, which the second check below would
  // notice.
  player.Tap(player.Find("force_lv_tab").WorldBounds().center());
  EXPECT_TRUE(Shown("lbar"));
  EXPECT_TRUE(Shown("wakeup/info"));
  world.RunUntil([&] { return !Shown("lbar"); }, 3);
  // The filling reports the mercenary anew as it goes, so watchers hear at least 100 updates and
  // not just the final one.
  EXPECT_GE(infos.size(), 100);
  EXPECT_EQ(Text("bp1"), std::to_string(Of(id).battle_point));
  EXPECT_TRUE(Shown("consume/bg")) << "the next wake-up's price";

  // The wake-up tab, tapped while the bar fills, shows the new state at once.
  player.Tap(kConfirm);
  ASSERT_EQ(Of(id).wakeup, 3);
  ASSERT_TRUE(Shown("lbar"));
  player.Tap(player.Find("wakeup_tab").WorldBounds().center());
  EXPECT_FALSE(Shown("lbar"));
  EXPECT_EQ(Text("bp1"), std::to_string(Of(id).battle_point));
  player.Tap(kCancel);
  EXPECT_FALSE(Shown("wakeup_tab"));
}

// At full wake-up nothing is left to show or to do: a note says what comes next, if anything.
TEST_F(GrowthBoxes, AtFullWakeUpTheTabShowsItsNoteAndTheButtonDoesNothing) {
  MakeRich();
  struct Case {
    // `note` has to show for a mercenary of this kind and `other` has to stay hidden.
    Kind kind;
    const char* note;
    const char* other;
  };
  const Case cases[] = {{Forceable, "prompt_msg1", "prompt_msg2"},
                        {[](const Row& row) { return !row.can_upgrade_force; }, "prompt_msg2", "prompt_msg1"}};
  for (const auto& [kind, note, other] : cases) {
    // The top step differs between kinds, so it is taken from the row and not written as a number.
    const int id = Hire(kind, [](pb::MercenaryInfo& one, const Row& row) { one.set_wakeup(row.max_wakeup); });
    Show(screen::MercenaryWakeupPanel{id});
    EXPECT_TRUE(Shown(std::string("wakeup/") + note)) << note;
    EXPECT_FALSE(Shown(std::string("wakeup/") + other)) << note;
    for (const char* next : {"info/wakeup_icon2", "info/bp2", "wakeup/consume"}) EXPECT_FALSE(Shown(next)) << next;
    EXPECT_EQ(Shown("force_lv_tab"), Of(id).template_info->can_upgrade_force) << note;
    EXPECT_EQ(ConfirmButton().color(), kDark) << note;
    player.TakePrompts();
    // Requests and prompts are both counted: at the top a press is ignored without a word, whereas
    // a mercenary not yet ready gets a prompt.
    const size_t sent = Sent();
    player.Tap(kConfirm);
    EXPECT_EQ(Sent(), sent) << note;
    EXPECT_THAT(player.TakePrompts(), IsEmpty()) << note;
    player.Tap(kCancel);
  }
}

TEST_F(GrowthBoxes, ForceFillsFiveBarsOfSevenLevelsAndEndsInTheFinishedState) {
  MakeRich();
  // Makes a fully woken mercenary at the given force level with a dodge bonus of 5, which is read
  // as +5 at the end. The level is captured by copy, because the inner function is used after this
  // one has returned.
  const auto forced = [](int level) {
    return [level](pb::MercenaryInfo& one, const Row& row) {
      one.set_wakeup(row.max_wakeup);
      one.set_force_lv(level);
      one.set_ex_prop_type(rules::NumberOf(rules::PROPERTY_TYPE::dodge));
      one.set_ex_prop_val(5);
    };
  };
  // Force level 0 shows the first status page; one press turns it into the page with the bars.
  const int fresh = Hire(Forceable, forced(0));
  Show(screen::MercenaryWakeupPanel{fresh, true});
  EXPECT_TRUE(Shown("status1"));
  EXPECT_FALSE(Shown("status2"));
  EXPECT_EQ(ConfirmButton().title().string(), Key("mercenary_force_level"));
  EXPECT_EQ(ConfirmButton().color(), kLight);
  const int64_t golems = Held(RESOURCE_TYPE::golem);
  player.Tap(kConfirm);
  EXPECT_EQ(Of(fresh).force_lv, 1);
  EXPECT_EQ(Held(RESOURCE_TYPE::golem), golems - 5);
  EXPECT_FALSE(Shown("status1"));
  // A level is a seventh of a bar, rounded up to whole percents: 1 of 7 is 14.3 and gives 15.
  // Likewise 30 levels are four full bars and 2 of 7, 28.6 and so 29, and 34 leave 6 of 7, 85.7
  // and so 86.
  EXPECT_THAT(ForceBars(), ElementsAre(15, 0, 0, 0, 0));
  EXPECT_EQ(Text("bp_add"), player.services().i18n.Format("mercenary_force_bp", {1}));

  // Each drawing starts over: 14 right after 30 keeps no bar of the other.
  struct Case {
    int force;
    std::vector<float> bars;
  };
  const Case cases[] = {{7, {100, 0, 0, 0, 0}},    {8, {100, 15, 0, 0, 0}},        {30, {100, 100, 100, 100, 29}},
                        {14, {100, 100, 0, 0, 0}}, {34, {100, 100, 100, 100, 86}}, {35, {100, 100, 100, 100, 100}}};
  // Each case hires a mercenary of its own. The checks after the loop use the box of the last one,
  // so the case with 35, five times seven, has to stay at the end.
  for (const auto& [force, bars] : cases) {
    Show(screen::MercenaryWakeupPanel{Hire(Forceable, forced(force)), true});
    EXPECT_THAT(ForceBars(), testing::ElementsAreArray(bars)) << force;
  }
  // At the top: the finished state, a grey button that sends nothing.
  EXPECT_EQ(ConfirmButton().title().string(), Key("mercenary_finish_force_btn"));
  EXPECT_EQ(ConfirmButton().color(), kDark);
  EXPECT_TRUE(Shown("promote/finish"));
  EXPECT_FALSE(Shown("promote/consume"));
  EXPECT_EQ(Text("prop_val"), "+5");
  const size_t sent = Sent();
  player.TakePrompts();
  player.Tap(kConfirm);
  EXPECT_EQ(Sent(), sent);
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
}

TEST_F(GrowthBoxes, BloodDiamondsRaiseTheChanceBetweenTheBaseAndCertainty) {
  MakeRich();
  // Level 4 starts from 90 percent, which leaves 10 to buy.
  const int id = Hire(Plain, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(4); });
  Show(screen::MercenaryWeaponPanel{id});
  EXPECT_EQ(Text("chance"), "90%");
  EXPECT_EQ(Text("price"), "0");
  player.Tap("decrease_btn");
  EXPECT_EQ(Text("chance"), "90%") << "nothing bought, nothing to take back";
  for (int i = 0; i < 4; ++i) player.Tap("increase_btn");
  // Each press adds one percent and two percents cost one diamond: four presses make 94 for 2, and
  // the full 10 make 100 for 5.
  EXPECT_EQ(Text("chance"), "94%");
  EXPECT_EQ(Text("price"), "2");
  player.Tap("max_btn");
  EXPECT_EQ(Text("chance"), "100%");
  EXPECT_EQ(Text("price"), "5");
  player.Tap("increase_btn");
  EXPECT_EQ(Text("chance"), "100%");

  const int64_t diamonds = Held(RESOURCE_TYPE::blood_diamond);
  // At 100 percent the forge cannot fail, so the test may demand the new level.
  player.Tap(kConfirm);
  EXPECT_EQ(Of(id).weapon_lv, 5);
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), diamonds - 5);
  // One step down would show 99%, so the unchanged 100% proves that the buttons are held while the
  // effect plays.
  player.Tap("decrease_btn");
  EXPECT_EQ(Text("chance"), "100%") << "the chance waits while the outcome plays";
  AwaitForge();
  EXPECT_EQ(Text("cur_level"), "5");
  EXPECT_EQ(Text("chance"), "90%") << "a new level starts from its own chance, with nothing bought";
  EXPECT_EQ(Text("price"), "0");

  // The forge tab, tapped while the outcome plays, lifts the wait at once; the outcome still ends in a refresh.
  player.Tap("max_btn");
  player.Tap(kConfirm);
  ASSERT_EQ(Of(id).weapon_lv, 6);
  // Tapping the tab gives the buttons back early, so the next press counts from 90 to 91. When the
  // effect ends, the refresh throws that percent away and 90 shows again.
  player.Tap("weapon_tab");
  player.Tap("increase_btn");
  EXPECT_EQ(Text("chance"), "91%");
  AwaitForge();
  EXPECT_EQ(Text("chance"), "90%");

  // A forge that the box did not ask for plays nothing in it.
  player.Tap(kCancel);
  // Asked of the troop directly with the box closed. The box opened afterwards must not play the
  // effect of a forge it had no part in.
  troop().ForgeWeapon(id, 10);
  world.Settle();
  EXPECT_EQ(Of(id).weapon_lv, 7);
  Show(screen::MercenaryWeaponPanel{id});
  EXPECT_FALSE(Shown("effect_place/effect"));
  player.Tap(kCancel);
  EXPECT_FALSE(Shown("weapon_tab"));
}

TEST_F(GrowthBoxes, TheForgeAndWakeUpBoxesSoundTheirOutcomes) {
  MakeRich();
  const engine::Audio& speaker = player.engine().audio();
  // Empty as long as nothing has sounded, so a comparison before the first effect fails plainly
  // and does not read from an empty list.
  const auto last_sound = [&] { return speaker.effects().empty() ? "" : speaker.effects().back().file; };
  const int id = Hire(Plain, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(4); });
  Show(screen::MercenaryWeaponPanel{id});
  // The highest chance makes the success certain, and with it the sound to expect.
  player.Tap("max_btn");
  player.Tap(kConfirm);
  ASSERT_EQ(Of(id).weapon_lv, 5);
  EXPECT_EQ(last_sound(), "res/sound/se_forge_success.mp3");
  AwaitForge();
  // A failure cannot be had on demand, so its reply is made up. The level stays at 5 because the
  // reply reports a failure.
  player.wire().Forge(
      fixture::Message<pb::ForgeMercenaryWeaponRet>("result: 'forge_failure' mercenary_id: " + std::to_string(id)));
  EXPECT_EQ(last_sound(), "res/sound/se_forge_failure.mp3");
  EXPECT_EQ(Of(id).weapon_lv, 5);
  AwaitForge();
  player.Tap(kCancel);

  const int woken = Hire(Forceable, [&](pb::MercenaryInfo& one, const Row&) {
    // Experience enough for the wake-up level even after one wake-up, which is all this part
    // needs.
    const int64_t exp = rules::GetMercenaryExp(tables(), rules::CAN_WAKEUP_LEVEL, 2).start;
    one.set_exp(exp);
    one.set_level(rules::CalcMercenaryLevel(tables(), exp, 1).level);
  });
  Show(screen::MercenaryWakeupPanel{woken});
  player.Tap(kConfirm);
  ASSERT_EQ(Of(woken).wakeup, 2);
  EXPECT_EQ(last_sound(), "res/sound/se_awake.mp3");
}

TEST_F(GrowthBoxes, ALowChanceAsksFirstUntilTheTickIsLeftOn) {
  MakeRich();
  // Level 16 has a base chance of 50 percent, exactly the value at which the box asks before it
  // forges.
  const int id = Hire(Plain, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(16); });
  Show(screen::MercenaryWeaponPanel{id});
  ASSERT_EQ(Text("chance"), "50%");
  // Counts replies, whether they bring success or failure, so the test does not depend on the luck
  // of a 50 percent forge.
  const auto forges = [&] { return player.wire().Seen<pb::ForgeMercenaryWeaponRet>().size(); };

  // 51 goes at once.
  player.Tap("increase_btn");
  // At 51 percent no question comes, which puts the limit between 50 and 51.
  player.Tap(kConfirm);
  EXPECT_EQ(forges(), 1);
  EXPECT_FALSE(Shown("toggle_btn"));
  AwaitForge();
  player.Tap(kCancel);
  // The first forge may have raised the level and so the chance, hence a new mercenary that is
  // surely at level 16.
  const int second = Hire(Plain, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(16); });
  Show(screen::MercenaryWeaponPanel{second});

  // 50 asks. Unticked and closed, it sends nothing and asks again.
  player.Tap(kConfirm);
  ASSERT_TRUE(Shown("toggle_btn"));
  EXPECT_TRUE(Shown("toggle_btn/tick"));
  // Closing with the tick removed must neither forge nor count as an answer, so the same press
  // asks again.
  player.Tap("toggle_btn");
  EXPECT_FALSE(Shown("toggle_btn/tick"));
  player.Tap("close2_btn");
  EXPECT_EQ(forges(), 1);
  player.Tap(kConfirm);
  ASSERT_TRUE(Shown("toggle_btn"));
  EXPECT_TRUE(Shown("toggle_btn/tick")) << "set again each time it opens";
  // The box beneath has a confirm button of the same name, so the path says which one is meant.
  player.Tap("box/confirm_btn");
  EXPECT_EQ(forges(), 2);
  EXPECT_FALSE(Shown("toggle_btn"));
  AwaitForge();
  // Left ticked, it asks no more in this run.
  player.Tap(kConfirm);
  EXPECT_FALSE(Shown("toggle_btn"));
  EXPECT_EQ(forges(), 3);
}

TEST_F(GrowthBoxes, UnsealingGoesOutOnceForAQuickDoublePressAndOpensTheArtifact) {
  MakeRich();
  const int id = Hire(
      Armed, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(rules::CAN_OPEN_ARTIFACT_WEAPON_LV); });
  // Watched from the start, because opening the artifact also has to tell the levelling screen.
  const auto& levelling = player.Watch<event::UpdateLevelupPanelState>();
  const auto opens = [&] { return player.wire().Seen<pb::OpenMercenaryArtifactRet>().size(); };
  Show(screen::MercenaryWeaponPanel{id, true});
  // With two tabs the forge tab stands to the left at 210, where a tab on its own would be at 320.
  EXPECT_EQ(player.Find("weapon_tab").WorldBounds().center().x, 210);
  EXPECT_EQ(ConfirmButton().title().string(), Key("mercenary_confirm_artifact_btn"));
  EXPECT_TRUE(Shown("consume_node/bg"));
  player.Tap(kConfirm);
  EXPECT_EQ(opens(), 0) << "half a second after the box was made";

  // Both presses before the reply: only the spacing keeps the second at home.
  world.Run(0.6);
  // Raw touches with no frame in between, so no reply can arrive after the first and refuse the
  // second for it.
  for (int press = 0; press < 2; ++press) {
    player.engine().input().BeginTouch(1, kConfirm);
    player.engine().input().EndTouch(1, kConfirm);
  }
  world.Settle();
  // One reply means that one request went out. It is read together with the open artifact, as a
  // count alone would not show the success.
  EXPECT_EQ(opens(), 1);
  EXPECT_TRUE(Of(id).is_open_artifact);
  EXPECT_TRUE(Shown("propmt_text"));
  EXPECT_FALSE(Shown("consume_node"));
  EXPECT_EQ(ConfirmButton().title().string(), Key("mercenary_finish_artifact_btn"));
  EXPECT_EQ(ConfirmButton().color(), kDark);
  ASSERT_FALSE(levelling.empty());
  EXPECT_EQ(levelling.back().state, 2);

  // The forge tab now speaks of the open artifact.
  player.Tap("weapon_tab");
  EXPECT_EQ(Text("artifact_text"), player.services().i18n.Format("mercenary_already_open_artifact_prompt",
                                                                 {Of(id).template_info->artifact_name}));
}

TEST_F(GrowthBoxes, OnTheLevellingForgeTabASealedArtifactHasALookAndASizeOfItsOwn) {
  // The weapon level that allows opening is set but the artifact stays sealed, the state in which
  // the button has a look of its own.
  const int id = Hire(
      Armed, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(rules::CAN_OPEN_ARTIFACT_WEAPON_LV); });
  // Put into the current formation so that the levelling screen has a row for it beside the
  // leader's.
  troop().InsertMercenaryToFormation(troop().GetCurFormationId(), id);
  world.Settle();
  Raise(event::ShowWorldSubScene{screen::MercenaryLevelupSubScene{}});
  world.Settle();
  player.Tap("weapon_tab");
  std::vector<std::pair<std::string, engine::Size>> looks;
  for (const auto& row : player.Find<engine::ScrollView>("scroll_view").content().children()) {
    // The scroll view may hold hidden children and other nodes, so only visible rows made from the
    // template count.
    if (!row->visible() || row->name() != "template") continue;
    const auto& button = row->Find<engine::Button>("levelup_btn1");
    looks.emplace_back(button.picture(), button.size());
  }
  // Picture and size are compared as pairs, since one without the other would not tell the two
  // looks apart. The order of the rows does not matter here.
  EXPECT_THAT(looks, testing::UnorderedElementsAre(std::pair("button/buttonbg_10.png", engine::Size{190, 84}),
                                                   std::pair("button/buttonbg_4.png", engine::Size{198, 79})));
}

// Grey or not, the confirm button asks the troop, which refuses with a prompt; nothing leaves and nothing changes.
TEST_F(GrowthBoxes, EachBoxsMainRefusalSendsNothingAndChangesNothing) {
  MakeRich();
  struct Case {
    Kind kind;
    Change grow;
    // A function and not a finished request, because the mercenary's id is known only after the
    // hire inside the loop.
    std::function<ScreenRequest(int)> box;
    std::string prompt;
    engine::Color tint;
    // Pressed first.
    std::string before;
  };
  const Case cases[] = {
      {Forceable,
       {},
       [](int id) { return screen::MercenaryWakeupPanel{id}; },
       "mercenary_level_too_low_for_wakeup",
       kDark},
      {Forceable,
       {},
       [](int id) {
         return screen::MercenaryWakeupPanel{id, true};
       },
       "mercenary_wakeup_not_enough_for_force",
       kDark},
      {Armed, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(rules::CAN_OPEN_ARTIFACT_WEAPON_LV); },
       [](int id) { return screen::MercenaryWeaponPanel{id}; }, "not_open_artifact_cant_forge", kLight, "max_btn"},
      {Armed, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(5); },
       [](int id) {
         return screen::MercenaryWeaponPanel{id, true};
       },
       "mercenary_open_artifact_weapon_lv_not_enough", kLight},
  };
  for (const auto& [kind, grow, box, prompt, tint, press_first] : cases) {
    const int id = Hire(kind, grow);
    // A copy of the growth part, taken before the press. A reference would follow the change and
    // compare equal to itself.
    const rules::Growth before = static_cast<const rules::Growth&>(Of(id));
    Show(box(id));
    // Waits out the half second in which a box just made ignores the confirm button; without it no
    // prompt would come.
    world.Run(0.6);
    // At full chance there is no low chance to ask about, so the press goes on to the refusal
    // itself.
    if (!press_first.empty()) player.Tap(press_first);
    EXPECT_EQ(ConfirmButton().color(), tint) << prompt;
    player.TakePrompts();
    const size_t sent = Sent();
    player.Tap(kConfirm);
    // Exactly one prompt is expected; a second reason given along with the main one would fail
    // here.
    EXPECT_THAT(player.TakePrompts(), ElementsAre(prompt));
    EXPECT_EQ(Sent(), sent) << prompt;
    EXPECT_EQ(static_cast<const rules::Growth&>(Of(id)), before) << prompt;
    player.Tap(kCancel);
  }
}

// Short of more than one ore, the forge names tin before the other ores, and opens the ore bag.
TEST_F(GrowthBoxes, AForgeShortOfSeveralOresNamesTinFirstAndOpensTheOreBag) {
  // Weapon level 7 is forged with iron, tin and rubies.
  const int id = Hire(Plain, [](pb::MercenaryInfo& one, const Row&) { one.set_weapon_lv(7); });
  // Read from the tables to make sure that this level still asks for both ores. If the price
  // changes, the test stops here and does not pass for another reason.
  const rules::Price& price = rules::WeaponForgeOf(tables(), 7).price;
  ASSERT_TRUE(std::ranges::find(price, RESOURCE_TYPE::iron, &rules::Cost::type) != price.end());
  ASSERT_TRUE(std::ranges::find(price, RESOURCE_TYPE::tin, &rules::Cost::type) != price.end());
  // Amounts are not negative, so a sum of zero means that both ores are missing. MakeRich is left
  // out for that reason.
  ASSERT_EQ(Held(RESOURCE_TYPE::iron) + Held(RESOURCE_TYPE::tin), 0);
  // The event is watched and not just the prompt's id, because the ore named is among its
  // arguments.
  const auto& prompts = player.Watch<event::ShowPromptPanel>();
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  Show(screen::MercenaryWeaponPanel{id});
  world.Run(0.6);
  const size_t sent = Sent();
  player.Tap(kConfirm);

  ASSERT_THAT(prompts, testing::SizeIs(1));
  const I18n& i18n = player.services().i18n;
  // Both sides are turned into the finished sentence, so the comparison covers the ore's name as
  // the player reads it.
  EXPECT_EQ(i18n.Format(prompts[0].prompt_id, prompts[0].arguments),
            i18n.Format("pool_forge_resource_tips", {tables().Resource(RESOURCE_TYPE::tin).name}));
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().panel.As<screen::OreBagPanel>().tab, 2);
  EXPECT_EQ(Sent(), sent);
  EXPECT_EQ(Of(id).weapon_lv, 7);
}

}  // namespace
}  // namespace game
