#include "logic/temple.h"

#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/temple.pb.h"
#include "protocol/user.pb.h"
#include "rig/destiny.h"
#include "rig/recruiting.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "scene/temple_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/core/context.h"
#include "server/rewards.h"
#include "server/troop/temple.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using testing::ElementsAre;

constexpr int kKing = 23000001;
constexpr int kLord = 19000007;
constexpr int kLegend = 15000009;
constexpr int kElite = 11000012;
constexpr int kHeroes[] = {13000007, 15000005, 16000006, 16000007, 17000024};

// A player in the camp with soul chips, in front of the day's temple offers.
class TempleTest : public fixture::GameTest {
 protected:
  void OpenWith(const std::vector<int>& offers, int64_t soul_chips = 3'000) {
    rig::EnterWorld(player);
    player.SetUp([&](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(RESOURCE_TYPE::soul_chip, soul_chips)});
    });
    rig::SetTempleOffers(player, offers);
    world.Settle();
    // The recruit tab, then the temple door, where the lesson presses them; the door asks for the day's offers,
    // whose answer opens the screen.
    rig::GoToRecruiting(player);
    player.Tap({320, 340});
    player.TakePrompts();
    ASSERT_EQ(CurrentSubScene(), "temple_sub_scene");
  }

  std::string CurrentSubScene() {
    return dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene())
        .sub_scenes()
        .GetCurSubScene()
        ->GetName();
  }
  TemplePanel& panel() {
    auto& scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
    auto* host = dynamic_cast<TempleSubScene*>(scene.sub_scenes().GetCurSubScene());
    if (host == nullptr) throw engine::Error("the temple is not shown");
    return host->panel();
  }
  std::vector<int> Group(int group) {
    std::vector<int> shown;
    for (int slot = 1; slot <= TemplePanel::kSlotsInGroup; ++slot) {
      const bool visible = player.FindShown(Slot(group, slot)) != nullptr;
      EXPECT_EQ(visible, panel().SlotTemplateId(group, slot) != 0) << "only a slot with an offer shows";
      if (visible) shown.push_back(panel().SlotTemplateId(group, slot));
    }
    return shown;
  }
  static std::string Slot(int group, int slot) {
    return "group" + std::to_string(group) + "/slot" + std::to_string(slot);
  }
  std::string TextOf(std::string_view path) { return player.Find<engine::Text>(path).string(); }
  // Taps a slot's revive button, then the confirm box's confirm button where the lessons press it.
  void Revive(int group, int slot) {
    player.Tap(Slot(group, slot) + "/exchange_btn");
    player.Tap({435, 456});
  }
  size_t Recruits() { return player.wire().Seen<pb::RecruitTempleMercenary>().size(); }
  std::string Countdown() {
    return player.services().i18n.Format("temple_revive_countdown",
                                         {panel_util::GetTimeStr(player.services().time.GetDurationToNextDay())});
  }

  rig::Player& player = world.AddPlayer();
};

// Lords and kings share the top group, legends and heroes have one each, other qualities are left out, a group
// shows only the slots that it fills and a fifth offer of a group waits; each slot names its offer and its price.
TEST_F(TempleTest, TheOffersStandInTheirGroups) {
  std::vector<int> offers = {kKing, kLord, kLegend, kElite};
  offers.insert(offers.end(), std::begin(kHeroes), std::end(kHeroes));
  OpenWith(offers);
  EXPECT_THAT(Group(1), testing::UnorderedElementsAre(kKing, kLord));
  EXPECT_THAT(Group(2), ElementsAre(kLegend));
  const std::vector<int> heroes = Group(3);
  EXPECT_EQ(heroes.size(), 4);
  for (const int hero : heroes) EXPECT_THAT(kHeroes, testing::Contains(hero));

  const auto& tables = player.services().config_manager();
  const int lord_slot = panel().SlotTemplateId(1, 1) == kLord ? 1 : 2;
  const rules::MercenaryRow& lord = tables.mercenary_config.At(kLord);
  EXPECT_THAT(TextOf(Slot(1, lord_slot) + "/name"), testing::HasSubstr(lord.name));
  EXPECT_EQ(TextOf(Slot(1, lord_slot) + "/desc"), lord.slogan);
  EXPECT_EQ(TextOf(Slot(1, lord_slot) + "/price"), std::to_string(lord.temple_price));
  EXPECT_EQ(TextOf("bottom/soul_chip_num"),
            std::to_string(player.mirrors().resource->GetResourceNum(RESOURCE_TYPE::soul_chip)));
  EXPECT_EQ(TextOf("bottom/desc"), player.services().i18n.Get("temple_revive_desc"));

  // A portrait opens the mercenary's page.
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Tap(Slot(1, lord_slot) + "/bg");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.back().panel.name(), "mercenary_detail_panel");
  player.Tap({75, 46});

  // Held, the title bar explains the temple, until the finger is lifted wherever it is.
  player.engine().input().BeginTouch(1, {320, 972});
  world.Step();
  EXPECT_NE(player.FindShown("explain"), nullptr);
  player.engine().input().MoveTouch(1, {320, 600});
  player.engine().input().EndTouch(1, {320, 600});
  world.Settle();
  EXPECT_EQ(player.FindShown("explain"), nullptr);
}

TEST_F(TempleTest, EmptyGroupsAreHidden) {
  OpenWith({kLegend});
  EXPECT_EQ(player.FindShown("group1"), nullptr);
  EXPECT_NE(player.FindShown("group2"), nullptr);
  EXPECT_EQ(player.FindShown("group3"), nullptr);
}

// One revival a day: it costs the offer's price, and the line below turns into the time to the next day at once;
// a second is refused before anything is sent. At the turn of the day the revival is free again.
TEST_F(TempleTest, ARevivalADay) {
  OpenWith({kLord, kLegend});
  const int64_t chips = player.mirrors().resource->GetResourceNum(RESOURCE_TYPE::soul_chip);
  const int lord_slot = panel().SlotTemplateId(1, 1) == kLord ? 1 : 2;
  const int mercenaries = player.mirrors().troop->GetCurMercenaryNum();
  Revive(1, lord_slot);
  ASSERT_EQ(Recruits(), 1);
  EXPECT_EQ(player.mirrors().troop->GetCurMercenaryNum(), mercenaries + 1);
  const int64_t price = player.services().config_manager().mercenary_config.At(kLord).temple_price;
  EXPECT_EQ(TextOf("bottom/soul_chip_num"), std::to_string(chips - price));
  EXPECT_EQ(CurrentSubScene(), "temple_sub_scene");
  EXPECT_EQ(TextOf("bottom/desc"), Countdown());
  // The newcomer is revealed over the temple, which waits beneath.
  EXPECT_EQ(rig::WatchReveal(player), 1);
  EXPECT_EQ(CurrentSubScene(), "temple_sub_scene");

  world.Run(2);
  EXPECT_EQ(TextOf("bottom/desc"), Countdown()) << "it counts down";
  const std::string before = ServerState();
  Revive(2, 1);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("temple_not_enough_recruit_count"));
  EXPECT_EQ(Recruits(), 1);
  EXPECT_EQ(ServerState(), before);

  // The day turns ten seconds before midnight and frees the revival, but the open screen's line no longer
  // changes: it stands as it last read.
  world.Skip(static_cast<double>(player.services().time.GetDurationToNextDay()) - 5);
  world.Step();
  ASSERT_FALSE(player.mirrors().user->GetDailyTag(rules::DAILY_TAG::temple_recruit));
  const std::string stood = TextOf("bottom/desc");
  EXPECT_NE(stood, player.services().i18n.Get("temple_revive_desc"));
  world.Run(2);
  EXPECT_EQ(TextOf("bottom/desc"), stood);
}

TEST_F(TempleTest, TooFewSoulChipsSendNothing) {
  OpenWith({kKing}, 0);
  const std::string before = ServerState();
  Revive(1, 1);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("resource_specific_not_enough"));
  EXPECT_EQ(Recruits(), 0);
  EXPECT_EQ(ServerState(), before);
  EXPECT_EQ(TextOf("bottom/desc"), player.services().i18n.Get("temple_revive_desc"));
}

// A refresh replaces the offers while the screen still shows the old ones: reviving one that left says so and
// sends nothing; the next opening shows the new offers.
TEST_F(TempleTest, AnOfferThatARefreshRemovedIsNotRevived) {
  OpenWith({kLord, kLegend, kHeroes[0]});
  player.SetUp([](server::Context& context) { server::RefreshTemple(context); });
  player.Send(pb::QueryUserBaseInfo{});
  world.Settle();
  const auto& now_offered = player.mirrors().temple->GetTempleMercenarys();
  int gone_group = 0;
  for (const auto& [group, id] : {std::pair{1, kLord}, {2, kLegend}, {3, kHeroes[0]}}) {
    if (!now_offered.contains(id)) gone_group = group;
  }
  ASSERT_NE(gone_group, 0) << "the refresh drew the same offers";
  EXPECT_NE(panel().SlotTemplateId(gone_group, 1), 0) << "the screen still shows what it showed";

  const std::string before = ServerState();
  Revive(gone_group, 1);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("temple_mercenary_not_exist"));
  EXPECT_EQ(Recruits(), 0);
  EXPECT_EQ(ServerState(), before);

  // Back to the doors and in again, which this day asks for nothing.
  player.Tap({80, 170});
  ASSERT_EQ(CurrentSubScene(), "recruit_sub_scene");
  player.Tap({320, 340});
  ASSERT_EQ(CurrentSubScene(), "temple_sub_scene");
  EXPECT_EQ(player.wire().Seen<pb::QueryTempleMercenary>().size(), 1);
  std::vector<int> shown;
  for (int group = 1; group <= TemplePanel::kGroups; ++group) {
    for (const int id : Group(group)) shown.push_back(id);
  }
  std::vector<int> offered;
  for (const auto& [id, offer] : now_offered) {
    if (offer.template_info->quality >= NumberOf(rules::MERCENARY_QUALITY::hero)) offered.push_back(id);
  }
  EXPECT_THAT(shown, testing::UnorderedElementsAreArray(offered));
}

}  // namespace
}  // namespace game
