/*
 * Checks the client's shared widgets and panel helpers: reward and confirm boxes, icons, press
 * timers, recycled lists, touch areas, walking figures and text tools. Most tests use a player who
 * has already entered the world and add their own nodes to the running scene, with a z order above
 * the game's screens so that touches reach them first. Server state changes through Grant or a
 * forged message, and time passes only as the test runs the world's frames. Many tests walk a
 * table of cases whose rows mark both sides of a limit.
 */
#include <set>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "lib/press.h"
#include "lib/q_widget.h"
#include "lib/role.h"
#include "lib/row_ring.h"
#include "logic/arena.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/duels.pb.h"
#include "protocol/reward.pb.h"
#include "protocol/troop.pb.h"
#include "protocol/user.pb.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "rules/tables/goods.h"
#include "rules/tables/mercenaries.h"
#include "scene/scene_manager.h"
#include "server/rewards.h"
#include "ui/achievement/achievement_panel.h"
#include "ui/bag/bag_panel.h"
#include "ui/bbs/bbs_screens.h"
#include "ui/carnival/carnival_panel.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/icon_template.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/reward_panel.h"
#include "ui/exploring/area_choose_panel.h"
#include "ui/login/server_list_panel.h"
#include "ui/mail/mail_panel.h"
#include "ui/mercenary/mercenary_choose_panel.h"
#include "ui/mercenary/mercenary_fire_panel.h"
#include "ui/mercenary/mercenary_levelup_panel.h"
#include "ui/mercenary/mercenary_library_panel.h"
#include "ui/mercenary/mercenary_list_panel.h"
#include "ui/quest/quest_panel.h"
#include "ui/social/social_main_panel.h"
#include "ui/social/social_msgbox.h"
#include "util/common.h"

namespace game {
namespace {

using client_constants::CONFIRM_MSGBOX_MODE;
using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;
using server::MakeReward;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// One id for the begin, move and end of a touch, so that the three belong to the same finger.
constexpr int kFinger = 7;

// A touchable square that hands each frame to whoever tests what it times.
class Pad : public engine::Widget {
 public:
  explicit Pad(engine::Engine& engine) : Widget(engine) {
    SetSize({100, 100});
    // Asks for a call of Update in each frame, which is what drives the timers under test.
    SetUpdating(true);
  }
  std::function<void(double)> on_frame;

 protected:
  void Update(double elapsed) override { engine::Notify(on_frame, elapsed); }
};

class Widgets : public fixture::GameTest {
 protected:
  Widgets() { rig::EnterWorld(player); }

  void Raise(const auto& event) { player.services().graphic.DispatchEvent(event); }
  engine::Input& input() { return player.engine().input(); }
  engine::Node& scene() { return *player.scene_manager().RunningScene(); }
  // What the server grants now, and the reward list that the next reply brings.
  void Grant(const server::Rewards& rewards) {
    player.SetUp(
        [&](server::Context& context) { server::Grant(context, rules::REWARD_SOURCE::game_master, rewards); });
    // The grant stays with the server until this request is answered; the reply carries the new
    // state and the reward list to the client.
    player.Send(pb::QueryUserBaseInfo{});
  }
  std::string Shown(std::string_view text) { return player.Find<engine::Text>(text).string(); }
  // Of the icons shown, left to right as they were made.
  std::vector<engine::Node*> Icons() {
    std::vector<engine::Node*> icons;
    scene().ForEachNode([&](engine::Node& node) {
      // The name "bg" alone could belong to other layouts too, so a node must also come from the
      // icon's layout file, and be shown, to count as an icon.
      if (node.name() == "bg" && node.IsShown() && node.SourceFile().find("icon_template") != std::string::npos) {
        icons.push_back(&node);
      }
    });
    return icons;
  }
  std::vector<std::string> IconCounts() {
    std::vector<std::string> counts;
    for (engine::Node* icon : Icons()) counts.push_back(icon->Find<engine::Text>("num").string());
    return counts;
  }
  Pad& AddPad() {
    auto& pad = scene().Add<Pad>();
    // With its corner here and sides of 100, the pad has its middle at (320, 550), where the tests
    // put the finger.
    pad.SetPosition({270, 500});
    pad.SetZ(100000);
    return pad;
  }

  rig::Player& player = world.AddPlayer({.home = "home"});
};

TEST_F(Widgets, TheRewardPanelShowsSpecialsLastFirstThenItemsSixToABox) {
  const auto& refreshes = player.Watch<event::UpdateLevelupPanelState>();
  // Two specials, seven resources and a maze. The specials come from the back of the list, so the
  // camp capacity shows before the battle points. The resources then fill one box of six and leave
  // one for the next, and the maze gets no icon.
  Grant({MakeReward(REWARD_TYPE::leader_bp, 500), MakeReward(REWARD_TYPE::camp_capacity, 5),
         MakeReward(RESOURCE_TYPE::gold_coin, 1'234), MakeReward(RESOURCE_TYPE::ruby, 1),
         MakeReward(RESOURCE_TYPE::emerald, 2), MakeReward(RESOURCE_TYPE::topaz, 3),
         MakeReward(RESOURCE_TYPE::iron, 4), MakeReward(RESOURCE_TYPE::copper, 5),
         MakeReward(RESOURCE_TYPE::tin, 6), MakeReward(REWARD_TYPE::maze, 100002)});
  Raise(event::ShowWorldSubPanel{screen::RewardPanel{}});

  EXPECT_EQ(Shown("add_bp/desc"), player.services().i18n.Get("reward_camp_capacity"));
  EXPECT_EQ(Shown("add_bp/bp"), "5");
  player.Tap("confirm_btn");
  EXPECT_EQ(Shown("add_bp/desc"), player.services().i18n.Get("reward_leader_bp"));
  EXPECT_EQ(Shown("add_bp/bp"), "500");
  // The close button moves on to the next box just as confirm does, so nothing that was granted is
  // skipped.
  player.Tap("close_btn");
  EXPECT_THAT(IconCounts(), ElementsAre("1.23K", "1", "2", "3", "4", "5"));
  player.Tap("confirm_btn");
  EXPECT_THAT(IconCounts(), ElementsAre("6")) << "the seventh goes into a further box";
  // A single icon stands in the middle of the 640 point wide screen.
  EXPECT_EQ(Icons().front()->WorldBounds().center().x, 320);
  // The refresh is sent once, when the last box closes, and not between the boxes.
  EXPECT_THAT(refreshes, IsEmpty());
  player.Tap("confirm_btn");
  EXPECT_FALSE(player.FindShown("confirm_btn"));
  EXPECT_FALSE(player.FindShown("mask"));
  EXPECT_THAT(refreshes, testing::SizeIs(1));
}

TEST_F(Widgets, RewardListsArePresentedInTheOrderTheyWereAskedFor) {
  Grant({MakeReward(REWARD_TYPE::pickaxe_count, 3)});
  Raise(event::ShowWorldSubPanel{screen::RewardPanel{}});
  // This grant arrives while the first list is still on the screen. It has to wait its turn and
  // must not replace what the player is looking at.
  Grant({MakeReward(REWARD_TYPE::leader_bp, 7)});
  // Asked for twice, the same list is shown twice.
  Raise(event::ShowWorldSubPanel{screen::RewardPanel{}});
  Raise(event::ShowWorldSubPanel{screen::RewardPanel{}});

  std::vector<std::string> seen;
  // Each confirm brings up the next value, so the loop ends when the queue is empty, and an entry
  // shown too often or too rarely changes the list compared below.
  while (player.FindShown("add_bp/bp")) {
    seen.push_back(Shown("add_bp/desc") + "|" + Shown("add_bp/bp") + " " +
                   player.Find<engine::Image>("icon").picture());
    player.Tap("confirm_btn");
  }
  // The pickaxe's uses have no text or picture of their own: the value alone, under the picture shown last.
  const std::string leader_bp = player.services().i18n.Get("reward_leader_bp");
  EXPECT_THAT(seen, ElementsAre("|3 icon/explore/specialreward_array.png",
                                leader_bp + "|7 icon/explore/specialreward_fight.png",
                                leader_bp + "|7 icon/explore/specialreward_fight.png"));
  // The value stands at its own point of the screen, further right for a pickaxe upgrade, clear of the button.
  Grant({MakeReward(REWARD_TYPE::camp_capacity, 0), MakeReward(REWARD_TYPE::pickaxe_level, 2)});
  Raise(event::ShowWorldSubPanel{screen::RewardPanel{}});
  // The pickaxe level comes first, being last in the list, with its value at 406; the camp
  // capacity follows at 386.17.
  for (const float x : {406.0F, 386.17F}) {
    const engine::Rect value = player.Find("add_bp/bp").WorldBounds();
    EXPECT_NEAR(value.center().x, x, 0.01);
    EXPECT_NEAR(value.center().y, 467.66, 0.01);
    EXPECT_FALSE(value.Overlaps(player.Find("confirm_btn").WorldBounds()));
    // Confirmed after the first value only, so that the camp capacity of 0 is still showing for
    // the check below. 406 is exact as a float, so the comparison holds.
    if (x == 406) player.Tap("confirm_btn");
  }
  EXPECT_EQ(Shown("add_bp/bp"), "0") << "a value of 0 is a value";
  player.Tap("confirm_btn");
  // An entry that carries no value shows none.
  player.wire().Forge(fixture::Message<pb::RewardInfoList>(
      "reward_info_list: [{id: " + std::to_string(rules::NumberOf(REWARD_TYPE::camp_capacity)) + "}]"));
  Raise(event::ShowWorldSubPanel{screen::RewardPanel{}});
  EXPECT_EQ(Shown("add_bp/desc"), player.services().i18n.Get("reward_camp_capacity"));
  EXPECT_EQ(Shown("add_bp/bp"), "");
  player.Tap("confirm_btn");

  // A list of what the panel does not show asks at once to hide it again.
  Grant({MakeReward(REWARD_TYPE::feature, rules::NumberOf(rules::PERMANENT_MARK::mining))});
  Raise(event::ShowWorldSubPanel{screen::RewardPanel{}});
  EXPECT_FALSE(player.FindShown("mask"));
  EXPECT_FALSE(player.FindShown("confirm_btn"));
}

TEST_F(Widgets, TheConfirmBoxRunsItsModesActionOnlyOnConfirm) {
  const int64_t price = player.mirrors().user->GetRecruitCost();
  // Counts every recruit request seen so far, so it goes from 0 after cancelling to 1 after
  // confirming.
  const auto request = [&] { return player.wire().Seen<pb::RecruitMercenary>().size(); };
  const screen::ConfirmMsgbox recruit{.mode = CONFIRM_MSGBOX_MODE::recruit_mercenary,
                                      .door = rules::RECRUIT_TYPE_NAME::recruiting_door};
  // The cost is shown in the short form that ConvertUnit gives, which is why the expected text is
  // made with the same function.
  Raise(event::ShowWorldSubPanel{recruit});
  EXPECT_THAT(IconCounts(), ElementsAre(panel_util::ConvertUnit(static_cast<double>(price))));
  player.Tap("canel_btn");
  EXPECT_EQ(request(), 0);
  EXPECT_FALSE(player.FindShown("mask"));

  Raise(event::ShowWorldSubPanel{recruit});
  player.Tap({435, 456});
  EXPECT_EQ(request(), 1);
  EXPECT_FALSE(player.FindShown("confirm_btn"));

  // A prize costs king medals and then soul chips or else gold coins, whatever kinds its row names.
  const auto picture = [&](RESOURCE_TYPE type) { return player.services().config_manager().Resource(type).icon; };
  // The icons that the box adds to those of the shop below it.
  const auto costs = [&](const std::vector<engine::Node*>& below) {
    std::vector<std::string> shown;
    for (engine::Node* icon : Icons()) {
      if (std::ranges::find(below, icon) != below.end()) continue;
      shown.push_back(icon->Find<engine::Image>("icon").picture() + " " + icon->Find<engine::Text>("num").string());
    }
    return shown;
  };
  // The two rows name different kinds, 1 and 4, for their first cost, yet both are shown as king
  // medals. The player holds none, hence 0/6 and 0/7; the second cost shows the needed amount
  // alone.
  player.wire().Forge(fixture::Message<pb::QueryMedalExchangeConfigRet>(
      "config_list { id: 1 reward_info { reward_type: 2 param1: 28 param2: 3 } need_resource1: 1 need_count1: 6 "
      "need_resource2: 5 need_count2: 2000 } "
      "config_list { id: 2 reward_info { reward_type: 2 param1: 28 param2: 3 } need_resource1: 4 need_count1: 7 "
      "need_resource2: 3 need_count2: 20 }"));
  for (const auto& [prize, expected] : {std::pair(1, std::vector{picture(RESOURCE_TYPE::king_medal) + " 0/6",
                                                                 picture(RESOURCE_TYPE::gold_coin) + " 2K"}),
                                        std::pair(2, std::vector{picture(RESOURCE_TYPE::king_medal) + " 0/7",
                                                                 picture(RESOURCE_TYPE::soul_chip) + " 20"})}) {
    // Taken before the box opens, so that costs() can tell the box's icons from those of the shop
    // by their addresses. It is taken anew for each prize.
    const std::vector<engine::Node*> below = Icons();
    Raise(event::ShowWorldSubPanel{
        screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::exchange_reward, .data1 = prize}});
    // Compared without regard to order, since the kinds and amounts are the point here and the
    // order has a test of its own further down.
    EXPECT_THAT(costs(below), testing::UnorderedElementsAreArray(expected)) << "prize " << prize;
    player.Tap("canel_btn");
  }
}

TEST_F(Widgets, TheDismissalBoxShowsWhatItYieldsAndDismisses) {
  // Dismissal opens with its feature.
  Grant({MakeReward(REWARD_TYPE::mercenary, 11000002),
         MakeReward(REWARD_TYPE::feature, NumberOf(rules::PERMANENT_MARK::fire))});
  Troop& troop = *player.mirrors().troop;
  // Takes the last entry in the list's order as the mercenary just granted; the assertion below
  // makes sure that it is not the leader, who can't be dismissed.
  const Mercenary newcomer = std::prev(troop.GetMercenaryList().end())->second;
  ASSERT_FALSE(newcomer->is_leader);

  Raise(event::ShowWorldSubPanel{
      screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::fire_mercenary, .data1 = newcomer->instance_id}});
  EXPECT_THAT(IconCounts(), ElementsAre(std::to_string(newcomer->template_info->soul_chip)));
  player.Tap("close_btn");
  // Writes to the record that the troop holds as well, so the next box sees it. With 18 experience
  // it adds a second icon that reads 12.6, seven tenths of it.
  newcomer->exp = 18;
  // Without an id it is the one asked about last.
  Raise(event::ShowWorldSubPanel{screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::fire_mercenary}});
  EXPECT_THAT(IconCounts(), ElementsAre(std::to_string(newcomer->template_info->soul_chip), "12.6"));
  std::vector<float> xs;
  for (engine::Node* icon : Icons()) xs.push_back(icon->WorldBounds().center().x);
  // Two icons stand 45 points to either side of the middle at 320.
  EXPECT_THAT(xs, ElementsAre(275, 365));

  player.Tap("confirm_btn");
  // Confirming sends the dismissal through to the server and back: the troop no longer knows the
  // id.
  EXPECT_FALSE(troop.GetMercenaryInfo(newcomer->instance_id));
}

TEST_F(Widgets, TheRefreshCountdownFallsToZeroAndStays) {
  // The cast drops the fraction of a second, so slightly less than 90 seconds may remain. The
  // display rounds up, so it still begins at 0:01:30.
  player.mirrors().arena->SetRefreshTime(static_cast<int64_t>(player.services().time.Now()) + 90);
  Raise(event::ShowWorldSubPanel{screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::refresh_arena}});
  EXPECT_EQ(Shown("refresh/time"), "0:01:30");
  world.Run(30);
  EXPECT_EQ(Shown("refresh/time"), "0:01:00");
  // 100 seconds have now passed of a wait of 90, and the text stays at zero rather than going
  // negative.
  world.Run(70);
  EXPECT_EQ(Shown("refresh/time"), "0:00:00");
  EXPECT_FALSE(player.FindShown("box/desc"));
  player.Tap("close_btn");

  // A mode with a description shows it again.
  Raise(event::ShowWorldSubPanel{screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::destroy_rock_purple}});
  EXPECT_TRUE(player.FindShown("box/desc"));
  EXPECT_FALSE(player.FindShown("refresh"));
}

TEST_F(Widgets, AnIconCountsWhatIsHeldAgainstWhatIsNeeded) {
  const auto icon = std::make_shared<IconTemplateWithTextPanel>(player.scene_manager().context());
  auto& holder = scene().Add<engine::Node>();
  // The callback does nothing; its capture holds the icon, which therefore lives at least as long
  // as the node that displays it.
  holder.OnExit([icon] {});
  icon->Init(&holder);
  const int64_t rubies = player.mirrors().resource->GetResourceNum(RESOURCE_TYPE::ruby);
  const int64_t gold = player.mirrors().resource->GetResourceNum(RESOURCE_TYPE::gold_coin);
  const int ruby = rules::NumberOf(RESOURCE_TYPE::ruby);
  const int gold_coin = rules::NumberOf(RESOURCE_TYPE::gold_coin);
  const std::string held_gold = panel_util::ConvertUnit(static_cast<double>(gold));
  struct Case {
    int type;
    double needed;
    bool all_text;
    std::string text;
    engine::Color color;
  };
  const engine::Color green = engine::Color::Rgb(0xA1E01B);
  const engine::Color orange = engine::Color::Rgb(0xF87F26);
  // Holding exactly what is needed counts as enough and is green; one more needed turns it orange.
  // Gold shows the needed amount alone unless all_text is set, and 95 million is meant to be more
  // than the player has.
  const Case kCases[] = {
      {ruby, static_cast<double>(rubies), false, std::to_string(rubies) + "/" + std::to_string(rubies), green},
      {ruby, static_cast<double>(rubies + 1), false, std::to_string(rubies) + "/" + std::to_string(rubies + 1),
       orange},
      {gold_coin, 95'000'000, false, "95M", orange},
      {gold_coin, 95'000'000, true, held_gold + "/95M", orange},
  };
  for (const Case& c : kCases) {
    icon->Show(IconTemplate::Thing::resource, c.type, c.needed, true, false, c.all_text);
    const auto& num = icon->GetRootNode()->Find<engine::Text>("num");
    EXPECT_EQ(num.string(), c.text);
    EXPECT_EQ(num.text_color(), c.color) << c.text;
  }

  // A mercenary shows no count, and a resource after it shows its count again.
  icon->Show(IconTemplate::Thing::mercenary, 11000002, 1);
  // The same icon is used for one thing after another, so a count hidden by a mercenary must be
  // shown again by the next thing that has one.
  EXPECT_FALSE(icon->GetRootNode()->Find("num").visible());
  icon->Show(IconTemplate::Thing::camp_capacity, 5, 1);
  EXPECT_TRUE(icon->GetRootNode()->Find("num").visible());
  EXPECT_EQ(icon->count_text(), "5");

  // One that wraps an icon of a screen's own layout leaves it where it is.
  IconTemplateWithTextPanel wrapped(player.scene_manager().context(), *icon->GetRootNode());
  // Given the root of the first icon, this one must not move it under the scene that Init is
  // passed: the node keeps its holder as parent.
  wrapped.Init(&scene(), true);
  EXPECT_EQ(icon->GetRootNode()->parent(), &holder);
}

TEST_F(Widgets, PressingAnIconShowsItsTipUntilLetGoAndAMercenaryOpensItsPage) {
  const auto icon = std::make_shared<IconTemplateWithoutTextPanel>(player.scene_manager().context());
  auto& holder = scene().Add<engine::Node>();
  holder.SetZ(100000);
  // The capture ties the icon's life to the holder's, since the touches below reach it through its
  // nodes.
  holder.OnExit([icon] {});
  icon->Init(&holder, true);
  icon->SetPosition(320, 600);
  // The list goes on growing as events arrive, so it can be fetched once and read at the end.
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();

  // Show returns the texts that it found for the thing, and the tip must display the same name.
  const auto described = icon->Show(IconTemplate::Thing::resource, false, rules::NumberOf(RESOURCE_TYPE::ruby));
  input().BeginTouch(kFinger, {320, 600});
  world.Settle();
  EXPECT_EQ(Shown("name"), described.name);
  // Pressed, the icon shrinks to 0.88 of its resting size, and on release it is back at exactly 1.
  EXPECT_NEAR(icon->GetRootNode()->scale().x, 0.88, 1e-6);
  input().EndTouch(kFinger, {320, 600});
  world.Settle();
  EXPECT_FALSE(player.FindShown("skill_info_bg"));
  EXPECT_EQ(icon->GetRootNode()->scale().x, 1);

  icon->Show(IconTemplate::Thing::mercenary, false, 11000002);
  // The cancelled touch comes first and must add nothing to the list. The two entries found below
  // are the tip from the ruby's press and the page from the tap.
  input().BeginTouch(kFinger, {320, 600});
  input().CancelTouches();
  player.Tap({320, 600});
  std::vector<std::string> names;
  names.reserve(opened.size());
  for (const auto& event : opened) names.push_back(event.panel.name());
  EXPECT_THAT(names, ElementsAre("global_floating_panel", "mercenary_detail_panel"))
      << "a cancelled touch opens nothing";
  EXPECT_EQ(opened.back().panel.As<screen::MercenaryDetailPanel>().id, 11000002);
}

// A press shrinks an icon from the size that it rests at and gives that size back: an icon that `Load` made half as
// big again stays so once let go, rather than falling to its layout's size.
TEST_F(Widgets, APressedIconGoesBackToTheSizeThatItRestsAt) {
  const auto icon = std::make_shared<IconTemplateWithTextPanel>(player.scene_manager().context());
  auto& holder = scene().Add<engine::Node>();
  holder.SetZ(100000);
  icon->Init(&holder);
  icon->SetPosition(320, 600);
  const rules::ResourceRow& ruby = player.services().config_manager().Resource(RESOURCE_TYPE::ruby);
  icon->Load(IconTemplate::Thing::resource, ruby.icon, ruby.quality, 3.0, ruby.name, ruby.desc);
  // 56 / 37 is about 1.514, so the pressed icon should measure about 1.332. If the press started
  // from a scale of 1, it would show 0.88 and come back to 1.
  constexpr float kLoaded = 56.0F / 37.0F;
  ASSERT_NEAR(icon->GetRootNode()->scale().x, kLoaded, 1e-5);
  input().BeginTouch(kFinger, {320, 600});
  world.Settle();
  EXPECT_NEAR(icon->GetRootNode()->scale().x, kLoaded * 0.88F, 1e-5);
  input().EndTouch(kFinger, {320, 600});
  world.Settle();
  EXPECT_NEAR(icon->GetRootNode()->scale().x, kLoaded, 1e-5);
}

TEST_F(Widgets, AnIconsPictureFillsItsFrameAndOnlyTheIconWithoutACountTakesTheFramesSize) {
  auto& holder = scene().Add<engine::Node>();
  const auto counted = std::make_shared<IconTemplateWithTextPanel>(player.scene_manager().context());
  const auto alone = std::make_shared<IconTemplateWithoutTextPanel>(player.scene_manager().context());
  holder.OnExit([counted, alone] {});
  counted->Init(&holder);
  alone->Init(&holder);
  const auto at = [](const engine::Node& node) { return std::pair{node.position().x, node.position().y}; };
  const engine::Node& frame = *counted->GetRootNode();
  // A copy taken before anything is shown; frame is a live node whose size would change along with
  // the icon.
  const engine::Size laid_out = frame.size();
  const auto picture = at(frame.Find("icon"));
  const auto count = at(frame.Find("num"));

  // The leader's battle points are drawn for the frame, at the size of every other thing shown on it.
  counted->Show(IconTemplate::Thing::resource, rules::NumberOf(RESOURCE_TYPE::ruby), 1);
  // The size of an ordinary resource picture, kept as the measure for the battle points that the
  // same icon shows next.
  const engine::Size thing = counted->icon_img().size();
  counted->Show(IconTemplate::Thing::leader_bp, 1200, 1);
  EXPECT_EQ(counted->icon_img().scale().x, 1);
  EXPECT_EQ(counted->icon_img().size(), thing);
  EXPECT_EQ(counted->count_text(), "1.2K");

  // A portrait's frame leaves the counted icon its size, and its picture and count where they stood.
  for (const bool big : {true, false}) {
    // Both frame sizes are shown one after the other on the same icon, so a change left behind by
    // the big frame would turn up in the second pass.
    counted->Show(IconTemplate::Thing::resource, rules::NumberOf(RESOURCE_TYPE::ruby), 1, false, big);
    EXPECT_EQ(frame.size(), laid_out) << big;
    EXPECT_EQ(at(frame.Find("icon")), picture) << big;
    EXPECT_EQ(at(frame.Find("num")), count) << big;
  }

  // The icon without a count takes the size of whichever frame it shows, with its picture in the middle.
  for (const bool big : {true, false}) {
    alone->Show(IconTemplate::Thing::resource, big, rules::NumberOf(RESOURCE_TYPE::ruby));
    // The cast to a reference throws if the root is not an image, so the comparison with the
    // frame's own size can't pass by accident.
    const auto& shown = dynamic_cast<const engine::Image&>(*alone->GetRootNode());
    EXPECT_EQ(shown.size(), shown.frame().size()) << big;
    EXPECT_EQ(at(alone->icon_img()), (std::pair{shown.size().width / 2, shown.size().height / 2})) << big;
  }
}

TEST_F(Widgets, ALongPressFiresOnceForAFingerHeldStill) {
  Pad& pad = AddPad();
  int fired = 0;
  LongPress press([&] { ++fired; });
  pad.OnTouch([&](const engine::Touch& touch) { press.Track(touch); });
  pad.on_frame = [&](double elapsed) { press.Update(elapsed); };

  struct Case {
    double held;
    engine::Vec2 moved;
    int fired;
  };
  // The finger may stray 20 points on each axis, judged apart: (20, -20) is about 28 points away
  // and still fires, while 21 along either axis alone does not. Holding for 1.5 seconds fires once
  // and does not repeat.
  const Case kCases[] = {{0.45, {0, 0}, 0}, {1.5, {0, 0}, 1}, {1, {20, -20}, 1}, {1, {21, 0}, 0}, {1, {0, 21}, 0}};
  for (const Case& c : kCases) {
    fired = 0;
    input().BeginTouch(kFinger, {320, 550});
    // One frame with the finger still, so that the move arrives at a press already being timed.
    world.Step();
    input().MoveTouch(kFinger, engine::Vec2{320, 550} + c.moved);
    world.Run(c.held);
    input().EndTouch(kFinger, {320, 550});
    // Runs on after the finger is up, so a press released too early would be caught if it fired
    // late.
    world.Run(1);
    EXPECT_EQ(fired, c.fired) << c.held << " s, moved " << c.moved.x << " " << c.moved.y;
  }

  // Held exactly the time: a strict wait has not yet fired, one that asks only to reach it has.
  const auto held_exactly = [&](PressShape shape) {
    fired = 0;
    LongPress wait([&] { ++fired; }, shape);
    // Fed by hand, without a pad or frames, so that the time held is exactly 0.25. That number is
    // exact in binary, which makes the difference between past the time and at the time certain.
    wait.Track({.id = kFinger, .phase = engine::TouchPhase::kBegan, .location = {0, 0}});
    wait.Update(0.25);
    return fired;
  };
  EXPECT_EQ(held_exactly({.seconds = 0.25}), 0);
  EXPECT_EQ(held_exactly({.seconds = 0.25, .at_least = true}), 1);
}

TEST_F(Widgets, AHeldButtonRepeatsPastItsThresholdAndActsOnceMoreWhenLetGo) {
  Pad& pad = AddPad();
  int acted = 0;
  HoldRepeat hold([&] { ++acted; });
  pad.OnTouch([&](const engine::Touch& touch) { hold.Track(touch); });
  pad.on_frame = [&](double elapsed) { hold.Update(elapsed); };

  // A tap is too short for any repeat, so the one action comes from the release.
  player.Tap({320, 550});
  EXPECT_EQ(acted, 1) << "a tap acts once";

  acted = 0;
  input().BeginTouch(kFinger, {320, 550});
  world.Run(0.5);
  EXPECT_EQ(acted, 0);
  // The first half second passes without an action; in the second one it acts once a frame, about
  // 30 times. The range leaves room for the frame in which the threshold is crossed.
  world.Run(0.5);
  EXPECT_THAT(acted, testing::AllOf(testing::Ge(25), testing::Le(31))) << "once a frame past half a second";
  // 100 points to the side and 10 up, with the finger now outside the pad, and the hold goes on.
  // The release then adds one more action, hence more than repeated.
  input().MoveTouch(kFinger, {420, 560});
  const int repeated = acted;
  input().EndTouch(kFinger, {420, 560});
  world.Settle();
  EXPECT_GT(acted, repeated) << "moving sideways keeps it";

  acted = 0;
  input().BeginTouch(kFinger, {320, 550});
  world.Step();
  // 21 points straight up, as when scrolling a list, ends the hold. Neither the second that
  // follows nor the release acts.
  input().MoveTouch(kFinger, {320, 571});
  world.Run(1);
  input().EndTouch(kFinger, {320, 571});
  world.Settle();
  EXPECT_EQ(acted, 0) << "a vertical move abandons it";

  input().BeginTouch(kFinger, {320, 550});
  world.Step();
  // The count is still 0 from the case before, so the 1 expected next comes from the cancelled
  // touch alone.
  input().CancelTouches();
  EXPECT_EQ(acted, 1) << "a cancelled touch acts like a release";
}

// Each list's rows by its own rule: at each offset the list is scrolled to, notification by notification, how far
// the ring has recycled, which entry every row holds and where it stands; and the same when the view jumps there
// at once, as a fast finger or code moves it. Each path stops exactly on a mark on its way up and on its way back
// down, where a list whose bound is met on the mark and one whose bound lies beyond it part.
TEST_F(Widgets, EveryRecycledListKeepsItsOwnRowsAtEachOffset) {
  // A distance scrolled from the top of the list, and the first entry that the ring should hold
  // there.
  struct Stop {
    float scrolled;
    int offset;
  };
  struct Case {
    const char* list;
    RowRing::Rule rule;
    float view_height;
    int count;
    float content_height;
    std::vector<Stop> path;
  };
  // The same point can give two offsets, depending on where the list comes from: the areas have 2
  // at 231 on the way up and 1 at 231 on the way back. The servers step every 88 points, at 104
  // and 192, and stop at 11 because 20 entries less the ring's 9 rows leave 11. Short lists keep
  // offset 0.
  const Case kCases[] = {
      {"servers",
       ServerListPanel::kRing,
       600,
       20,
       1760,
       {{103, 0}, {104, 1}, {191, 1}, {192, 2}, {1160, 11}, {200, 2}, {192, 2}, {191, 1}, {100, 0}, {0, 0}}},
      {"few servers", ServerListPanel::kRing, 600, 3, 600, {{0, 0}}},
      {"bag", BagPanel::kRing, 440, 17, 1496, {{98, 0}, {99, 1}, {1056, 11}, {500, 5}, {187, 1}, {0, 0}}},
      {"areas",
       AreaChoosePanel::kRing,
       688,
       50,
       5814,
       {{116, 0}, {117, 1}, {231, 2}, {5126, 42}, {3000, 26}, {231, 1}, {0, 0}}},
      {"friends",
       SocialMainPanel::kRing,
       596,
       10,
       1240,
       {{141, 0}, {142, 1}, {644, 3}, {300, 2}, {266, 1}, {0, 0}}},
      {"two friends", SocialMainPanel::kRing, 596, 2, 596, {{0, 0}}},
      {"invitations", InvitationsPane::kRing, 536, 6, 744, {{121, 0}, {122, 1}, {208, 1}, {122, 0}, {0, 0}}},
      {"mails",
       MailPanel::kRing,
       636,
       9,
       1026,
       {{126, 0}, {127, 1}, {390, 3}, {355, 3}, {354, 2}, {127, 1}, {126, 0}, {70, 0}, {0, 0}}},
      {"letters",
       QuestPanel::Ring(104, 584),
       520,
       10,
       1196,
       {{81, 0}, {82, 1}, {676, 4}, {300, 2}, {214, 2}, {96, 1}, {0, 0}}},
      {"topics",
       BbsMainPanel::Ring(152, 584),
       652,
       12,
       1899,
       {{166, 0}, {167, 1}, {1247, 4}, {500, 3}, {324, 2}, {0, 0}}},
      {"carnival rows", CarnivalPanel::kRing, 460, 10, 2000, {{199, 0}, {200, 1}, {1540, 3}, {600, 2}, {0, 0}}},
      {"achievements",
       AchievementPanel::kRing,
       640,
       12,
       2068,
       {{261, 0}, {262, 1}, {1428, 5}, {700, 3}, {426, 1}, {0, 0}}},
      {"three achievements", AchievementPanel::kRing, 640, 3, 740, {{0, 0}}},
      {"roster", MercenaryListPanel::kRing, 600, 8, 1012, {{131, 0}, {132, 1}, {412, 2}, {256, 1}, {0, 0}}},
      {"one roster row", MercenaryListPanel::kRing, 600, 1, 620, {{0, 0}}},
      {"picker", MercenaryChoosePanel::kRing, 600, 9, 1116, {{131, 0}, {132, 1}, {516, 1}, {132, 0}, {0, 0}}},
      {"library",
       MercenaryLibraryPanel::kRing,
       600,
       10,
       1270,
       {{131, 0}, {132, 1}, {670, 2}, {256, 2}, {255, 1}, {200, 1}, {132, 1}, {131, 0}, {0, 0}}},
      {"dismissal", MercenaryFirePanel::kRing, 600, 7, 898, {{131, 0}, {132, 1}, {298, 1}, {132, 0}, {0, 0}}},
      {"level-up",
       MercenaryLevelupPanel::kRing,
       674,
       12,
       1612,
       {{141, 0}, {142, 1}, {938, 3}, {400, 3}, {390, 2}, {0, 0}}},
      {"four members", MercenaryLevelupPanel::kRing, 674, 4, 674, {{0, 0}}},
  };
  for (const Case& list : kCases) {
    SCOPED_TRACE(list.list);
    // One view follows every step of the way; the other jumps from stop to stop.
    struct Shown {
      engine::ScrollView* view = nullptr;
      std::vector<std::shared_ptr<engine::Node>> rows;
      std::unique_ptr<RowRing> ring;
    };
    // An array, whose elements stay where they are: the callbacks given to each ring below hold a
    // reference to their element.
    std::array<Shown, 2> shown;
    for (Shown& one : shown) {
      one.view = &scene().Add<engine::ScrollView>();
      one.view->SetSize({640, list.view_height});
      // The first callback makes a row and appends it, so a row's index in rows is its slot in the
      // ring. The second writes the entry into the row's tag, where the checks can read it.
      one.ring = std::make_unique<RowRing>(
          *one.view, list.rule,
          [&](int) { return one.rows.emplace_back(engine::Make<engine::Node>(player.engine())); },
          [&](int slot, int entry) { one.rows[slot]->SetTag(entry); });
      one.ring->Reset(list.count);
      EXPECT_EQ(one.view->inner_size().height, list.content_height);
      // A list shorter than the ring makes just as many rows as it has entries.
      EXPECT_EQ(one.ring->rows(), std::min(list.count, list.rule.max_rows));
    }
    // The inner position at which the top of the list shows. For the servers it is 600 - 1760 =
    // -1160, so scrolling by 1160 brings it to 0, the end of the list.
    const float top = list.view_height - list.content_height;
    float scrolled = 0;
    for (const Stop& stop : list.path) {
      while (scrolled != stop.scrolled) {
        // Moves at most one point a time in either direction. The stops are whole numbers, which
        // floats hold exactly, so the loop meets its end condition.
        scrolled += std::clamp(stop.scrolled - scrolled, -1.0F, 1.0F);
        shown[0].view->SetInnerPosition({0, top + scrolled});
      }
      // Goes there in a single notification, so the ring may have to recycle many rows at once and
      // still has to end up like the other.
      shown[1].view->SetInnerPosition({0, top + scrolled});
      for (const Shown& one : shown) {
        const RowRing& ring = *one.ring;
        EXPECT_EQ(ring.offset(), stop.offset)
            << "scrolled " << stop.scrolled << (&one == &shown[1] ? " at once" : "");
        // The head shows the entry past the offset, the rows after it the next ones, wrapping round the ring.
        for (int slot = 0; slot < ring.rows(); ++slot) {
          // With 9 rows, offset 5 and head 5, slot 0 holds 5 + (0 - 5 + 9) % 9 = 9: the slots
          // before the head carry the entries that follow the last slot's.
          const int entry = stop.offset + (slot - ring.head() + ring.rows()) % ring.rows();
          const engine::Node& row = *one.rows[slot];
          EXPECT_EQ(ring.EntryOf(slot), entry) << "slot " << slot << " scrolled " << stop.scrolled;
          EXPECT_TRUE(row.visible());
          EXPECT_EQ(row.tag(), entry);
          // Heights count from the bottom, so entry 0 is the highest: it stands first_drop below
          // the content's top, and each later one a pitch lower.
          EXPECT_EQ(row.position(), engine::Vec2(list.rule.x, list.content_height - list.rule.first_drop -
                                                                  static_cast<float>(entry) * list.rule.pitch))
              << "entry " << entry;
        }
      }
    }
  }
}

// A ring laid out from an offset, refilled in place, trimmed and made anew.
TEST_F(Widgets, ARingLaysOutFromAnOffsetAndRefillsInPlace) {
  auto& view = scene().Add<engine::ScrollView>();
  view.SetSize({640, 600});
  std::vector<std::shared_ptr<engine::Node>> rows;
  std::vector<int> loads;
  RowRing ring(
      view, ServerListPanel::kRing,
      [&](int) { return rows.emplace_back(engine::Make<engine::Node>(player.engine())); },
      [&](int slot, int entry) {
        rows[slot]->SetTag(entry);
        loads.push_back(entry);
      });
  ring.Reset(30);
  // Scrolled by 500 of a content 30 * 88 = 2640 high. Five rows have moved from the top to the
  // bottom, so slots 0 to 4 hold entries 9 to 13 and slot 5 is the head.
  view.SetInnerPosition({0, 600 - 2640 + 500});
  ASSERT_EQ(ring.offset(), 5);
  ASSERT_EQ(ring.head(), 5);

  loads.clear();
  // The slots are loaded in their own order, which starts at entry 9. Slots 3 and 4 held entries
  // 12 and 13, which a list of 12 doesn't have, so they are hidden and not loaded.
  ring.Refill(12);
  EXPECT_THAT(loads, ElementsAre(9, 10, 11, 5, 6, 7, 8)) << "entries 12 and 13 are gone";
  EXPECT_FALSE(rows[3]->visible());
  // The heights still follow the old content of 2640, although 12 entries need less: a refill
  // changes what the rows show and not the layout.
  EXPECT_EQ(rows[0]->position().y, 2640 - 60 - 9 * 88) << "rows stay where they stand";

  ring.Trim(0);
  EXPECT_EQ(ring.rows(), 0);
  view.SetInnerPosition({0, 0});
  // Must be emptied along with the ring, since Grow numbers its slots from 0 again and the
  // callbacks use the slot as an index into rows.
  rows.clear();
  ring.Grow(30);
  ring.Layout(30, 4);
  EXPECT_EQ(rows[0]->tag(), 4);
  EXPECT_EQ(rows[0]->position().y, 2640 - 60 - 4 * 88);
  // Scrolled by 4 * 88 = 352. By the rule of the server list, offset 4 begins at 16 + 352 = 368,
  // so Follow goes back to 3.
  view.SetInnerPosition({0, 600 - 2640 + 4 * 88});
  ring.Follow();
  EXPECT_EQ(ring.offset(), 3) << "the row above comes in as soon as the content stands there";

  view.SetInnerPosition({0, 600 - 2640 + 1500});
  // The view was far down a long list. Two entries are shorter than the view, so the content takes
  // the view's height of 600, and the remaining rows are hidden.
  ring.Reset(2);
  EXPECT_EQ(view.inner_size().height, 600);
  std::vector<int> shown;
  for (const auto& row : rows) {
    if (row->visible()) shown.push_back(row->tag());
  }
  EXPECT_THAT(shown, ElementsAre(0, 1)) << "a short list after a long one";
  EXPECT_EQ(rows[0]->position().y, 600 - 60);
}

TEST_F(Widgets, ATouchAreaClicksOnlyForAFingerThatStaysNearItsStart) {
  auto& area = scene().Add<QWidget>(engine::Size{100, 100});
  area.SetPosition({320, 500});
  area.SetZ(100000);
  int clicks = 0;
  area.onClicked = [&] { ++clicks; };
  area.setEnableTouch(true);
  // Switched on twice on purpose: a second listener would make each click count double.
  area.setEnableTouch(true);
  auto& below = scene().Add<engine::Widget>();
  below.SetSize({640, 1136});
  // One step lower than the area, so it hears those touches that the area lets through.
  below.SetZ(99999);
  int reached_below = 0;
  below.OnTouch([&](const engine::Touch& touch) { reached_below += touch.phase == engine::TouchPhase::kBegan; });

  struct Case {
    std::vector<engine::Vec2> path;
    int clicks;
  };
  // The square reaches from (270, 450) to (370, 550). A finger that ends 59 points away on both
  // axes still clicks, even outside the square. At 60 the click is lost and coming back doesn't
  // restore it, and a touch that begins at x 371 is outside from the start.
  const Case kCases[] = {
      {{{320, 500}, {379, 559}}, 1},
      {{{320, 500}, {380, 500}, {320, 500}}, 0},
      {{{320, 500}, {320, 440}}, 0},
      {{{371, 500}}, 0},
  };
  for (const Case& c : kCases) {
    clicks = 0;
    input().BeginTouch(kFinger, c.path.front());
    for (const engine::Vec2 point : c.path) input().MoveTouch(kFinger, point);
    input().EndTouch(kFinger, c.path.back());
    world.Settle();
    EXPECT_EQ(clicks, c.clicks) << c.path.size() << " points to " << c.path.back().x << " " << c.path.back().y;
  }
  EXPECT_EQ(reached_below, 4) << "without swallowing, the touches go on below";

  // The second argument makes the area swallow its touches: the click goes from 0 to 1 while the
  // count below stays at 4.
  area.setEnableTouch(true, true);
  player.Tap({320, 500});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(reached_below, 4);
  // Hidden for one tap and switched off for the other, the area lets both through, which takes the
  // count below from 4 to 6.
  area.SetVisible(false);
  player.Tap({320, 500});
  area.SetVisible(true);
  area.setEnableTouch(false);
  player.Tap({320, 500});
  EXPECT_EQ(clicks, 1) << "hidden or switched off, it takes nothing";
  EXPECT_EQ(reached_below, 6);
}

TEST_F(Widgets, ATouchAreaSoundsOnlyInsideAndDropsItsMaskWhenTheClickIsLost) {
  auto& area = scene().Add<QWidget>(engine::Size{100, 100});
  // Anchored at its top left, the area hangs down from the corner of the screen.
  area.tl();
  area.SetPosition({0, 1136});
  area.SetZ(100000);
  area.setDefaultEffect(player.services().audio_manager);
  area.setEnableTouch(true);
  const auto clicks_heard = [&] {
    return std::ranges::count_if(player.engine().audio().effects(), [](const engine::Audio::Effect& effect) {
      return effect.file.find("click") != std::string::npos;
    });
  };
  // Clears the clicks made by earlier screens, so that the count begins at 0.
  player.engine().audio().StopAllEffects();
  input().BeginTouch(kFinger, {101, 1100});
  input().EndTouch(kFinger, {101, 1100});
  EXPECT_EQ(clicks_heard(), 0) << "outside the square from (0, 1036) to (100, 1136)";

  auto& mask = area.Add<engine::Node>();
  area.setMask(Share(mask));
  // Sets the state that a lost click has to take back: in use, with a mask attached.
  area.setUsing(true);
  input().BeginTouch(kFinger, {100, 1036});
  EXPECT_EQ(clicks_heard(), 1) << "its edges count as inside";
  EXPECT_EQ(area.initpos(), engine::Vec2(100, 1036));
  // 59 points from where the touch began keeps the click, and at 60 it is lost. The area then
  // gives up its state in one go: it is neither enabled nor in use, and its mask is taken off and
  // forgotten.
  input().MoveTouch(kFinger, {100, 1095});
  EXPECT_TRUE(area.enable());
  EXPECT_NE(mask.parent(), nullptr);
  input().MoveTouch(kFinger, {100, 1096});
  EXPECT_FALSE(area.enable());
  EXPECT_FALSE(area.isUsing());
  EXPECT_EQ(mask.parent(), nullptr);
  EXPECT_EQ(area.mask(), nullptr);
  input().EndTouch(kFinger, {100, 1036});
}

TEST_F(Widgets, AnAreasRenderNodeIsAPictureOfItAsItStoodWhenAsked) {
  auto& area = scene().Add<QWidget>(engine::Size{64, 32});
  area.SetPosition({200, 300});
  area.SetZ(100000);
  auto& left = area.Add<engine::Widget>();
  left.SetAnchor({0, 0});
  left.SetSize({32, 32});
  left.SetBackground(engine::Color::Rgb(0xff0000));
  const std::shared_ptr<QWidget> copy = area.getRenderNode();
  // Recoloured after the copy was asked for, so red in the copy and blue in the area show that the
  // copy does not follow.
  left.SetBackground(engine::Color::Rgb(0x0000ff));
  EXPECT_EQ(copy->size(), area.size());
  EXPECT_EQ(copy->anchor(), QWidget::DEFAULT_ANCHOR_POINT);

  // What lies where the copy goes, before it does.
  const engine::Bitmap screen = player.engine().Capture();
  scene().AddChild(copy, 100000);
  copy->SetPosition({400, 300});
  const engine::Bitmap frame = player.engine().Capture();
  const auto seen = [&](const engine::Bitmap& picture, engine::Vec2 point) {
    // Points of the design are turned into pixels of the captured frame, which may have another
    // scale.
    const engine::Vec2 pixel = player.engine().view().ToFrame(point);
    return picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  };
  // The copy is 64 wide around x 400, so 16 to the left is the middle of its red half, and 16 to
  // the right lies in the half that is clear.
  EXPECT_EQ(seen(frame, {400 - 16, 300}), engine::Color::Rgb(0xff0000)) << "as it was when asked";
  EXPECT_EQ(seen(frame, {200 - 16, 300}), engine::Color::Rgb(0x0000ff));
  EXPECT_EQ(seen(frame, {400 + 16, 300}), seen(screen, {400 + 16, 300})) << "clear where the area drew nothing";
}

TEST_F(Widgets, AMultiTouchAreaHearsEveryFingerAtOnceWhereverItLies) {
  // Alone on a dispatcher, so that no screen of the camp swallows the fingers first.
  input().SetDispatcher(input().MakeDispatcher());
  auto& area = scene().Add<QWidget>(engine::Size{10, 10});
  area.SetZ(100000);
  std::vector<size_t> began;
  std::vector<size_t> moved;
  std::vector<size_t> ended;
  area.onTouchesMoved = [&](std::span<const engine::Touch> touches) { moved.push_back(touches.size()); };
  area.onTouchesBegan = [&](std::span<const engine::Touch> touches) { began.push_back(touches.size()); };
  area.onTouchesEnded = [&](std::span<const engine::Touch> touches) { ended.push_back(touches.size()); };
  area.setEnableMultiTouch(true);
  area.setEnableMultiTouch(true);
  // Both fingers lie far from the 10 by 10 area, and it hears them all the same. Begins and ends
  // come one finger at a time, while the move of finger 2 brings both that are down.
  input().BeginTouch(1, {600, 40});
  input().BeginTouch(2, {40, 600});
  input().MoveTouch(2, {50, 600});
  input().EndTouch(1, {600, 40});
  input().EndTouch(2, {40, 600});
  EXPECT_THAT(began, ElementsAre(1, 1)) << "once each, though switched on twice";
  EXPECT_THAT(moved, ElementsAre(2)) << "a move tells of every finger that is down";
  EXPECT_THAT(ended, ElementsAre(1, 1));
  area.setEnableMultiTouch(false);
  // Switched off, the area hears no further begin, so the list stays at two.
  player.Tap({600, 40});
  EXPECT_THAT(began, testing::SizeIs(2));
}

TEST_F(Widgets, AnAccelerometerAreaHearsThePhoneWhileOnAndSaysWhatItHeard) {
  auto& area = scene().Add<QWidget>(engine::Size{10, 10});
  // This area gets no handler of its own, so it shows what the default hook does: it writes each
  // reading to the console.
  auto& below = scene().Add<QWidget>(engine::Size{10, 10});
  std::vector<std::array<double, 3>> readings;
  std::vector<double> stamps;
  area.onAccelerated = [&](double x, double y, double z, double timestamp) {
    readings.push_back({x, y, z});
    stamps.push_back(timestamp);
  };
  area.setEnableAccelerometer(true);
  area.setEnableAccelerometer(true);
  below.setEnableAccelerometer(true);
  world.Step();
  ASSERT_THAT(readings, testing::SizeIs(1)) << "one listener, however often it was switched on";
  EXPECT_EQ(readings.back(), (std::array<double, 3>{0, 0, -1})) << "lying face up";
  EXPECT_THAT(player.console(), Contains(HasSubstr("accelerated: x = 0 y = 0 z = -1 timestamp = ")))
      << "the default hook of the area below, which swallows nothing";
  player.phone().accelerometer().Tilt(0.5, -0.25, -0.8);
  // One reading comes with each step, so these two and the first make the three counted at the
  // end, after a further step with the area switched off.
  world.Step();
  world.Step();
  EXPECT_EQ(readings.back(), (std::array<double, 3>{0.5, -0.25, -0.8}));
  EXPECT_GT(stamps.back(), stamps.front());
  area.setEnableAccelerometer(false);
  EXPECT_FALSE(player.engine().input().accelerometer_on()) << "switched off for the phone too";
  world.Step();
  EXPECT_THAT(readings, testing::SizeIs(3));
}

TEST_F(Widgets, AnAreasNodeEventsFollowItsLifeAndItsFocusHooksDoNothing) {
  auto area = engine::Make<QWidget>(player.engine());
  std::vector<std::string> heard;
  area->onEnter = [&] { heard.emplace_back("enter"); };
  area->onEnterTransitionFinish = [&] { heard.emplace_back("entered"); };
  area->onExitTransitionStart = [&] { heard.emplace_back("leaving"); };
  area->onExit = [&] { heard.emplace_back("exit"); };
  area->onCleanup = [&] { heard.emplace_back("cleanup"); };
  // With the events off, adding the area and taking it out again must leave nothing in the list.
  // Switching them on then applies to the next time it is added.
  area->setEnableNodeEvent(false);
  scene().AddChild(area);
  EXPECT_THAT(heard, IsEmpty()) << "off does nothing";
  area->RemoveFromParent();
  area->setEnableNodeEvent(true);
  scene().AddChild(area);
  area->RemoveFromParent();
  // None of the three focus calls adds to the list, which the four entries compared below confirm.
  area->setFocus(true);
  area->onGotFocus(area.get(), 1);
  area->onLostFocus(area.get(), 1);
  EXPECT_THAT(heard, ElementsAre("enter", "entered", "leaving", "exit"));
  // Gives up the test's hold on the area. The cleanup hook waits for the end of the frame, so it
  // is heard after the step and not here.
  area.reset();
  EXPECT_THAT(heard, testing::SizeIs(4)) << "released at the end of the frame, not before";
  world.Step();
  EXPECT_EQ(heard.back(), "cleanup");
}

TEST_F(Widgets, AnAreasEdgesAndCentreFollowItsAnchor) {
  auto& area = scene().Add<QWidget>();
  EXPECT_EQ(area.size(), engine::Size{}) << "made without a size, it is empty";
  EXPECT_EQ(area.anchor(), QWidget::ANCHOR_CENTER);
  // Puts the anchor at (100, 200) and makes the area 40 wide and 20 high, the numbers from which
  // all rows below are worked out.
  area.cfg(100, 200, 0, 0, 40, 20);
  struct Case {
    engine::Vec2 anchor;
    float left, right, top, bottom;
    engine::Vec2 center;
  };
  // Heights grow upwards. Anchored at its top left, the area spans x 100 to 140 and y 200 down to
  // 180, with its centre at (120, 190). The anchor (0.3, 0.7) is not worked out in proportion,
  // which would put its left edge at 88: it gives 60.
  const Case kCases[] = {
      {QWidget::ANCHOR_TOPLEFT, 100, 140, 200, 180, {120, 190}},
      {QWidget::ANCHOR_TOPRIGHT, 60, 100, 200, 180, {80, 190}},
      {QWidget::ANCHOR_TOPCENTER, 80, 120, 200, 180, {100, 190}},
      {QWidget::ANCHOR_LEFTCENTER, 100, 140, 210, 190, {120, 200}},
      {QWidget::ANCHOR_RIGHTCENTER, 60, 100, 210, 190, {80, 200}},
      {QWidget::ANCHOR_CENTER, 80, 120, 210, 190, {100, 200}},
      {QWidget::ANCHOR_BOTTOMLEFT, 100, 140, 220, 200, {120, 210}},
      {QWidget::ANCHOR_BOTTOMRIGHT, 60, 100, 220, 200, {80, 210}},
      {QWidget::ANCHOR_BOTTOMCENTER, 80, 120, 220, 200, {100, 210}},
      // Unnamed anchors take the far column of each table.
      {{0.3F, 0.7F}, 60, 100, 220, 200, {100, 210}},
  };
  for (const Case& c : kCases) {
    area.SetAnchor(c.anchor);
    SCOPED_TRACE(testing::Message() << c.anchor.x << ", " << c.anchor.y);
    EXPECT_EQ(area.left(), c.left);
    EXPECT_EQ(area.right(), c.right);
    EXPECT_EQ(area.top(), c.top);
    EXPECT_EQ(area.bottom(), c.bottom);
    EXPECT_EQ(area.center(), c.center);
    EXPECT_EQ(area.topLeft(), engine::Vec2(c.left, c.top));
    EXPECT_EQ(area.bottomRight(), engine::Vec2(c.right, c.bottom));
  }

  area.bl();
  area.moveTo(0, 0);
  area.w(200);
  area.h(100);
  // The borders are 10 above and below and 20 at each side, which leaves 200 - 40 = 160 by 100 -
  // 20 = 80. With 40 on the right the width is 140, and the right edge moves to 160.
  area.setBorder(10, 10, 20, 20);
  EXPECT_EQ(area.content().width, 160);
  EXPECT_EQ(area.content().height, 80);
  EXPECT_EQ(area.content().topleft, engine::Vec2(20, 90));
  EXPECT_EQ(area.content().center, engine::Vec2(100, 50));
  area.setBorderRight(40);
  EXPECT_EQ(area.content().width, 140);
  EXPECT_EQ(area.content().rightcenter, engine::Vec2(160, 50));
  EXPECT_EQ(area.getWorldRect(), (engine::Rect{0, 0, 200, 100}));

  // The bytes are alpha, red, green and blue, from the highest down. toC3B drops the alpha byte,
  // so the leading 1 of 0x1020304 has no effect and the colour is opaque.
  EXPECT_EQ(QWidget::toC4B(0x80FF0000), (engine::Color{255, 0, 0, 128}));
  EXPECT_EQ(QWidget::toC3B(0x1020304), (engine::Color{2, 3, 4, 255}));
}

TEST_F(Widgets, AnAreasTimersKeepOneEntryANameAndEndWithTheArea) {
  auto area = engine::Make<QWidget>(player.engine());
  int first = 0;
  int second = 0;
  int once = 0;
  int held = 0;
  const std::optional<int> replaced = area->scheduleFunc(
      "blink", [&](double) { ++first; }, 0);
  // Scheduled under the name in use, this one takes the place of the first, which is why first
  // stays 0 while second counts up.
  const std::optional<int> entry = area->scheduleFunc(
      "blink", [&](double) { ++second; }, 0);
  ASSERT_TRUE(replaced && entry);
  EXPECT_NE(*replaced, *entry) << "each entry has an id of its own";
  // Refused with no id, and the entry already under that name goes on running.
  EXPECT_EQ(area->scheduleFunc("blink", nullptr, 0), std::nullopt) << "nothing to call schedules nothing";
  EXPECT_TRUE(area->scheduleFunc(
      "paused", [&](double) { ++held; }, 0, true));
  // Removing a name that was not scheduled is allowed and changes nothing.
  area->unscheduleFunc("never scheduled");
  // Both one-shots share a single place, so the second drops the first. Had both run, once would
  // be 11 and not 1.
  area->scheduleFuncOnce([&] { once += 10; }, 0.5);
  area->scheduleFuncOnce([&] { ++once; }, 0.5);
  for (int frame = 0; frame < 60; ++frame) world.Step();
  EXPECT_EQ(first, 0) << "the second entry of a name replaces the first";
  EXPECT_GT(second, 30) << "and stays when it is asked to call nothing";
  EXPECT_EQ(once, 1) << "the later one-shot takes the place of the earlier";
  EXPECT_EQ(held, 0) << "an entry that starts paused waits";
  EXPECT_TRUE(area->isScheduled("paused"));
  // Begins paused, so its 0.1 second does not run down in the 30 frames that follow, and once
  // stays 1.
  area->scheduleFuncOnce([&] { once += 100; }, 0.1, true);
  for (int frame = 0; frame < 30; ++frame) world.Step();
  EXPECT_EQ(once, 1);

  // Dropping the last hold and running a frame releases the area, and its timers with it: second
  // does not change any more.
  area.reset();
  world.Step();
  const int before = second;
  for (int frame = 0; frame < 10; ++frame) world.Step();
  EXPECT_EQ(second, before);
}

TEST_F(Widgets, AHeavyShakeSaysItsAmplitudeOnceAndEndsWhereItBegan) {
  auto& area = scene().Add<QWidget>(engine::Size{10, 10});
  area.SetPosition({100, 200});
  area.crit2(12);
  // Comes while the first shake still runs, so it is ignored and its amplitude is not written out.
  area.crit2(30);
  EXPECT_THAT(player.console(), Contains("---------振幅： 12"));
  EXPECT_THAT(player.console(), Not(Contains(HasSubstr("： 30")))) << "a shake under way ignores another";
  // Long enough for the shake to end. The area must be back at exactly the point it was given,
  // with no rest of the last swing.
  world.Run(0.7);
  EXPECT_EQ(area.position(), (engine::Vec2{100, 200}));
}

TEST_F(Widgets, ResourceNamesPutThePlayersOwnLookInPlaceOfANegativeId) {
  // A negative id stands for the player, whatever its value: -1 and -3 both give the look of job 2
  // and sex 1, while 7 names its own picture.
  const ResourceNames names{.player = {.job = 2, .sex = 1}};
  EXPECT_EQ(names.getCtnResName(-1), "image/animation/ani_2_1.ctn");
  EXPECT_EQ(names.getCtnResName(7), "image/animation/image7.ctn");
  EXPECT_EQ(names.getHeadResName(-3), ResourceNames::getHeadResName(2, 1));
  EXPECT_NE(names.getHeadResName(3), names.getHeadResName(-3));
  EXPECT_EQ(names.getPortraitResName(-1), ResourceNames::getPortraitResName(2, 1));
  // The first number goes down by one in the file name, 3 becoming 2, while the second is used as
  // it is.
  EXPECT_EQ(ResourceNames::getRoleResName(3, 4), "image/portrait/cr_2_4.png") << "the first number counts from 1";
  EXPECT_EQ(ResourceNames::getBgResMid(12), "image/stageImage/image_12_mid.png");
}

TEST_F(Widgets, AWalkerStepsBackAndForthThroughTheMiddlePose) {
  const std::string sprite = player.services().config_manager().mercenary_config.At(11000002).sprite;
  const std::vector<engine::Frame> back = WalkFrames(player.engine(), sprite, Facing::kBack);
  const engine::Rect first = WalkFrames(player.engine(), sprite, Facing::kFront).front().rect;
  std::vector<std::pair<float, float>> cells;
  cells.reserve(back.size());
  for (const engine::Frame& frame : back) {
    // Turns pixel positions into columns and rows, counted from the first frame that faces front.
    // The back view is row 3, and its steps use columns 0, 1, 2 and 1 again.
    cells.emplace_back((frame.rect.x - first.x) / first.width, (frame.rect.y - first.y) / first.height);
  }
  EXPECT_THAT(cells, ElementsAre(std::pair(0.0F, 3.0F), std::pair(1.0F, 3.0F), std::pair(2.0F, 3.0F),
                                 std::pair(1.0F, 3.0F)));

  auto& image = scene().Add<engine::Image>();
  UiRole role = UiRole::New();
  // Before Init the role has places for its frames but no frames in them.
  EXPECT_TRUE(role.frames().front().empty());
  role.Init(image, sprite);
  EXPECT_EQ(image.scale().x, 2);
  ASSERT_THAT(role.frames(), testing::Each(testing::SizeIs(4))) << "sixteen frames, built with the sheet";
  EXPECT_EQ(role.frames()[static_cast<int>(Facing::kBack)][2].rect, back[2].rect);
  const engine::Color color = image.color();
  role.SetColor(255, 0, 0);
  EXPECT_EQ(image.color(), color) << "a walker keeps the colours of its sheet";
  role.SetOpacity(0.5F);
  EXPECT_EQ(role.GetOpacity(), 127.5F) << "set as a fraction, read on the scale of 255";
  role.WalkAnimation(Facing::kLeft);
  // Starts while the walk to the left is running and must replace it; were both to run, the frame
  // would jump between their rows.
  role.WalkAnimation(Facing::kRight, 0.3);
  const auto cell = [&] {
    const engine::Rect rect = image.frame().rect;
    return std::pair((rect.x - first.x) / first.width, (rect.y - first.y) / first.height);
  };
  // Each step lasts 0.3 second. At 0.05 it is the first pose, at 0.35 the second, and at 0.95 the
  // fourth, which is column 1 again.
  world.Run(0.05);
  EXPECT_EQ(cell(), std::pair(0.0F, 2.0F)) << "the second walk alone runs";
  world.Run(0.3);
  EXPECT_EQ(cell(), std::pair(1.0F, 2.0F));
  world.Run(0.6);
  EXPECT_EQ(cell(), std::pair(1.0F, 2.0F)) << "the fourth step is the middle pose again";
}

TEST_F(Widgets, CostIconsStandInTheCostOrderCentredOnTheScreen) {
  panel_util::CostIcons icons;
  auto& holder = scene().Add<engine::Node>();
  for (int i = 0; i < 6; ++i) {
    icons.push_back(std::make_unique<IconTemplateWithTextPanel>(player.scene_manager().context()));
    icons.back()->Init(&holder);
  }
  const auto xs = [&] {
    std::vector<float> shown;
    for (const auto& icon : icons) {
      if (icon->IsVisible()) shown.push_back(icon->GetPosition().x);
    }
    return shown;
  };
  // Up to four icons stand 86 points apart, and five or six only 76, so that the row fits the
  // screen. Each row is centred on 320: two icons stand at 320 - 43 and 320 + 43.
  const std::vector<std::vector<float>> kRows = {{},
                                                 {320},
                                                 {277, 363},
                                                 {234, 320, 406},
                                                 {191, 277, 363, 449},
                                                 {168, 244, 320, 396, 472},
                                                 {130, 206, 282, 358, 434, 510}};
  for (int shown = 0; shown <= 6; ++shown) {
    // All six are shown first, so that the pass does not depend on which ones the pass before left
    // hidden.
    for (const auto& icon : icons) icon->Show(IconTemplate::Thing::resource, 1, 1);
    for (int i = shown; i < 6; ++i) icons[i]->Hide();
    panel_util::SetIconSubPanelsPosition(icons, shown, 555);
    EXPECT_EQ(xs(), kRows[shown]) << shown;
  }

  using rules::Cost;
  // The ruby's cost is 0, so it takes no icon and the result is 2. The order shown is not the
  // order given: king medals are passed first, yet gold stands first.
  EXPECT_EQ(panel_util::LoadCostResourceInfo(
                {Cost{RESOURCE_TYPE::king_medal, 300}, {RESOURCE_TYPE::gold_coin, 2000}, {RESOURCE_TYPE::ruby, 0}},
                icons, 555),
            2);
  EXPECT_EQ(xs(), (std::vector<float>{277, 363}));
  EXPECT_EQ(icons[0]->template_id(), rules::NumberOf(RESOURCE_TYPE::gold_coin)) << "gold coins come first";
  EXPECT_EQ(icons[0]->count_text(), "2K");
  EXPECT_EQ(panel_util::LoadCostResourceInfo({}, icons, 555), 0);
  EXPECT_THAT(xs(), IsEmpty());

  // More costs than icons: the first ones are shown where the icons stood, and nothing is laid out.
  icons.resize(2);
  // Three costs meet two icons. In cost order copper and iron get them, and the tin is left out.
  // The result holds no number, and the icons keep their height of 555 although 700 was asked for.
  EXPECT_EQ(panel_util::LoadCostResourceInfo(
                {Cost{RESOURCE_TYPE::tin, 1}, {RESOURCE_TYPE::iron, 2}, {RESOURCE_TYPE::copper, 3}}, icons, 700),
            std::nullopt);
  EXPECT_EQ(icons[0]->template_id(), rules::NumberOf(RESOURCE_TYPE::copper));
  EXPECT_EQ(icons[1]->template_id(), rules::NumberOf(RESOURCE_TYPE::iron));
  EXPECT_EQ(icons[1]->GetPosition().y, 555);
}

TEST_F(Widgets, AMercenarysDialogsOpenOnlyOnceTheirFeatureIsOpen) {
  using client_constants::MERCENARY_MSGBOX;
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  const ScreenContext& context = player.scene_manager().context();
  const int leader = player.mirrors().troop->GetLeader()->instance_id;
  // Drops the prompts from entering the game, so that the list compared below holds the two
  // refusals alone.
  player.TakePrompts();

  panel_util::ShowMercenaryMsgBox(context, MERCENARY_MSGBOX::fire, leader, true);
  panel_util::ShowMercenaryMsgBox(context, MERCENARY_MSGBOX::wakeup, leader, true);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("leader_cant_fire", "feature_unlock"));
  EXPECT_THAT(opened, IsEmpty());

  // With the last argument false the box opens for id 77 without the prompt about a locked
  // feature, and it passes the id on as data1.
  panel_util::ShowMercenaryMsgBox(context, MERCENARY_MSGBOX::fire, 77, false);
  ASSERT_THAT(opened, testing::SizeIs(1));
  const auto box = opened.back().panel.As<screen::ConfirmMsgbox>();
  EXPECT_EQ(box.mode, CONFIRM_MSGBOX_MODE::fire_mercenary);
  EXPECT_EQ(box.data1, 77);
}

TEST_F(Widgets, ASkillSlotWithoutASkillIsEmptyWhateverTheOtherHolds) {
  const rules::ConfigManager& tables = player.services().config_manager();
  const rules::MercenaryRow* mercenary = nullptr;
  for (const rules::MercenaryRow& row : tables.mercenary_config) {
    // Keeps the first mercenary that has one extra skill and lacks the other, the uneven case that
    // the test needs. The pointer leads into the table itself.
    if (row.ex_skill1 != 0 && row.ex_skill2 == 0 && !mercenary) mercenary = &row;
  }
  ASSERT_NE(mercenary, nullptr);
  panel_util::SkillsInfo skills;
  // Filled beforehand with a skill that isn't there, to prove that parsing empties the slot and
  // does not just leave it alone.
  skills[2] = {.id = 9, .has_skill = true, .active_num = 4};
  panel_util::ParseSkillInfo(player.scene_manager().context(), mercenary->ID, skills);
  EXPECT_TRUE(skills[1].has_skill);
  EXPECT_FALSE(skills[2].has_skill);
  EXPECT_EQ(skills[2].active_num, 0);
  EXPECT_EQ(skills[2].icon, client_constants::NO_SKILL_BG_IMG_PATH);
  // Slot 0 is the mercenary's own skill, 1 and 2 are the two extra ones, and 3 is the artifact.
  EXPECT_EQ(skills[0].id, mercenary->skill1);
  EXPECT_EQ(skills[3].has_skill, mercenary->have_artifact);

  EXPECT_EQ(panel_util::GetSkillInfo(tables, 999), std::nullopt);
  // An id that no row has empties the slots that were filled above and gives slot 0 the text for
  // no skill.
  panel_util::ParseSkillInfo(player.scene_manager().context(), 999, skills);
  EXPECT_EQ(skills[0].name, player.services().i18n.Get("mercenary_no_skill_name_short"));
  EXPECT_FALSE(skills[0].has_skill);
}

TEST(PanelUtil, InsertsSignsByCharacterOrByByte) {
  using namespace panel_util;
  EXPECT_EQ(insertSignToString2("一二三", 2, "\n"), "一二\n三");
  EXPECT_EQ(insertSignToString2("一", 3, "\n"), "一\n") << "a shorter text gets it at its end";
  EXPECT_EQ(insertSignToString2("一二", 0, "|"), "|一二") << "after no character is before the first";
  EXPECT_EQ(insertSignToString2("", 0, "|"), "|");
  // Here the position counts bytes. These characters take three bytes each in UTF-8, so 3 falls
  // right after the first one.
  EXPECT_EQ(insertSignToString1("一二", 3, "|"), "一|二");
  EXPECT_EQ(KeepTwoDecimalPlace(1000, 1150), 1.15);
  // Divides by the unit and cuts after two decimals: 1.999999 becomes 1.99 and is not rounded up
  // to 2.
  EXPECT_EQ(KeepTwoDecimalPlace(1'000'000, 1'999'999), 1.99);
  constexpr Color4B kColor = GetColor4B(0xECC800, 128);
  // 0xEC, 0xC8 and 0x00 are 236, 200 and 0. Packed into one number, a single comparison checks all
  // three.
  EXPECT_EQ(kColor.r * 1'000'000 + kColor.g * 1000 + kColor.b, 236'200'000);
  EXPECT_EQ(kColor.a, 128);
}

TEST_F(Widgets, AnOutlineSpacesOnlyTheLettersOfAFontFace) {
  struct Case {
    std::string_view language;
    std::string font;
    std::optional<float> spacing;
    bool keep_negative;
    float letters;
  };
  // In "tw" a font file gets -3 unless the caller gives a spacing, and the system font or no font
  // gets 0. In "en" a spacing of -2 is dropped to 0, while keep_negative lets it through for "th".
  const Case kCases[] = {
      {"tw", "fonts/chinese.ttf", std::nullopt, false, -3},
      {"tw", sysfont, std::nullopt, false, 0},
      {"tw", "", std::nullopt, false, 0},
      {"tw", "fonts/chinese.ttf", -5, false, -5},
      {"en", "fonts/chinese.ttf", std::nullopt, false, 0},
      {"en", "fonts/chinese.ttf", -2, false, 0},
      {"th", "fonts/chinese.ttf", -2, true, -2},
      {"en", sysfont, 4, false, 0},
  };
  for (const Case& row : kCases) {
    const auto text = engine::Make<engine::Text>(player.engine(), "一二", engine::TextStyle{.font = row.font});
    panel_util::SetTextOutline(row.language, *text, 0, 3, row.spacing, row.keep_negative);
    EXPECT_EQ(text->style().letter_spacing, row.letters) << row.language << " " << row.font;
    // The outline itself is drawn in every case; only the spacing depends on language and font.
    EXPECT_EQ(text->outline().width, 3) << row.language << " " << row.font;
  }
}

TEST_F(Widgets, HowLongAgoCountsTheDaysHoursAndMinutesThatHaveTurned) {
  const I18n& i18n = player.services().i18n;
  // Ten minutes and ten seconds into the sixth hour of a day, UTC.
  constexpr double kNow = 86400 * 10 + 3600 * 5 + 610;
  // What counts is how often the clock has turned, not the time passed. 5 hours and 611 seconds
  // ago was one second before midnight, so it is a day; 611 seconds ago was just before the hour,
  // so it is an hour. 125 seconds ago was minute 8 against minute 10 now, hence 2. A time in the
  // future reads like one a few seconds ago.
  const std::pair<double, std::string> kCases[] = {
      {kNow - 5 * 3600 - 611, i18n.Format("last_login_time_day", {1})},
      {kNow - 3 * 3600, i18n.Format("last_login_time_hour", {3})},
      {kNow - 611, i18n.Format("last_login_time_hour", {1})},
      {kNow - 125, i18n.Format("last_login_time_minute", {2})},
      {kNow - 5, i18n.Get("last_login_time_second")},
      {kNow + 100, i18n.Get("last_login_time_second")},
  };
  for (const auto& [last, text] : kCases)
    EXPECT_EQ(panel_util::GetLastLoginTimeStr(i18n, kNow, last), text) << last;
}

}  // namespace
}  // namespace game
