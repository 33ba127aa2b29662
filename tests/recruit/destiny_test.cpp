#include "rig/destiny.h"

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "logic/destiny_weapon.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "protocol/destiny_weapon.pb.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "scene/world/world_scene.h"
#include "server/core/context.h"
#include "server/rewards.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using server::MakeReward;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kForgedPoint[] = "uinew/icon_mercenarylist_weaponbox_leadrole_point2.png";
constexpr char kEmptyPoint[] = "uinew/icon_mercenarylist_weaponbox_leadrole_point1.png";

// A player in the camp with destiny weapons, who reaches their screens by the touches of the lessons.
class DestinyTest : public fixture::GameTest {
 protected:
  void Give(const rig::DestinyWeapons& weapons, server::Rewards materials = {}) {
    rig::EnterWorld(player);
    if (!materials.empty()) {
      player.SetUp(
          [&](server::Context& context) { server::Grant(context, rules::REWARD_SOURCE::game_master, materials); });
    }
    rig::SetDestinyWeapons(player, weapons);
    world.Settle();
    player.TakePrompts();
  }

  // The mercenary tab, the roster, the leader's card and the forge button of its summary.
  void OpenForge() {
    player.Tap({586, 53});
    player.Tap({320, 820});
    player.Tap({81, 690});
    player.Tap({575, 805});
    ASSERT_TRUE(Shown("confirm_forge_btn"));
  }
  // The mercenary tab and the hub's destiny weapon row.
  void OpenWeapons() {
    player.Tap({586, 53});
    player.Tap({320, 592});
  }

  std::string CurrentSubScene() {
    return dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene())
        .sub_scenes()
        .GetCurSubScene()
        ->GetName();
  }
  bool Shown(std::string_view path) { return player.FindShown(path) != nullptr; }
  // The weapon's story on the pane, not its skill's.
  std::string PaneDesc() {
    for (const auto& child : player.Find("weapon_info_panel").children()) {
      if (child->name() == "desc") return dynamic_cast<engine::Text&>(*child).string();
    }
    throw engine::Error("the pane has no story");
  }
  std::string TextOf(std::string_view path) { return player.Find<engine::Text>(path).string(); }
  std::string Point(int weapon_id) {
    return player.Find<engine::Image>("info/weapon" + std::to_string(weapon_id) + "/icon").picture();
  }
  float PointScale(int weapon_id) {
    return player.Find("info/weapon" + std::to_string(weapon_id) + "/icon").scale().x;
  }
  std::vector<std::string> Costs() {
    std::vector<std::string> counts;
    // The cost icons, left to right.
    for (const auto& child : player.Find("cost").children()) {
      if (child->visible() && child->name() == "bg") counts.push_back(child->Find<engine::Text>("num").string());
    }
    return counts;
  }
  template <class Request>
  size_t Sent() {
    return static_cast<size_t>(std::ranges::count_if(player.wire().requests(), [](const pb::C2GS& request) {
      return protocol::NameOf(*protocol::Content(request)) == protocol::NameOf(Request{});
    }));
  }
  const DestinyWeapon& destiny() { return *player.mirrors().destiny_weapon; }

  rig::Player& player = world.AddPlayer();
};

// The lesson's road to the forge: the box shows the level, which sockets are forged and which is next, the bonus
// before and after, and the cost; a forge there moves it all on by one level at once.
TEST_F(DestinyTest, AForgeWakesTheNextWeaponAndTheBoxMovesOn) {
  Give({.owned = {6, 1, 3}, .level = 1},
       {MakeReward(RESOURCE_TYPE::copper, 30), MakeReward(RESOURCE_TYPE::ruby, 2)});
  const int64_t copper = player.mirrors().resource->GetResourceNum(RESOURCE_TYPE::copper);
  OpenForge();
  EXPECT_EQ(TextOf("info/forge_lv"), "Lv1/10");
  EXPECT_EQ(Point(6), kForgedPoint);
  EXPECT_EQ(Point(1), kEmptyPoint);
  EXPECT_EQ(PointScale(1), 2) << "the next to forge stands out";
  EXPECT_EQ(PointScale(3), 1);
  EXPECT_EQ(TextOf("info/upgrade_level_node/weapon_name"),
            player.services().config_manager().destiny_skill_config.At(1).name);
  EXPECT_EQ(TextOf("info/upgrade_level_node/add_bp_rate"), "15%");
  EXPECT_EQ(TextOf("info/upgrade_level_node/next_add_bp_rate"), "30%");
  EXPECT_THAT(Costs(), ElementsAre(std::to_string(copper) + "/10", "2/1"))
      << "copper, then ruby, against what is held";
  const int64_t leader_bp = player.mirrors().troop->GetLeader()->battle_point;

  // Where the lesson presses it.
  player.Tap({446, 293});
  EXPECT_EQ(destiny().GetWeaponLevel(), 2);
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
  EXPECT_EQ(player.mirrors().resource->GetResourceNum(RESOURCE_TYPE::copper), copper - 10);
  EXPECT_GT(player.mirrors().troop->GetLeader()->battle_point, leader_bp);
  EXPECT_EQ(TextOf("info/forge_lv"), "Lv2/10");
  EXPECT_EQ(Point(1), kForgedPoint);
  EXPECT_EQ(PointScale(3), 2);
  EXPECT_EQ(TextOf("info/upgrade_level_node/add_bp_rate"), "30%");
  EXPECT_THAT(Costs(), ElementsAre(std::to_string(copper - 10) + "/22", "0/3", "1/1")) << "copper, tin and ruby";

  // Its close button, where the lesson presses it, leads back to the summary.
  player.Tap({593, 892});
  EXPECT_FALSE(Shown("confirm_forge_btn"));
}

struct Refusal {
  const char* name;
  rig::DestinyWeapons weapons;
  const char* prompt;
  // Whether the refusal is the server's.
  bool asked;
};

class ForgeRefusal : public DestinyTest, public testing::WithParamInterface<Refusal> {};

// Each way a forge is refused: the client's own test sends nothing; the server's answer comes back as a prompt and
// changes nothing.
TEST_P(ForgeRefusal, ShowsWhyAndChangesNothing) {
  const Refusal& refusal = GetParam();
  Give(refusal.weapons);
  OpenForge();
  const std::string before = ServerState();
  player.Tap({446, 293});
  EXPECT_THAT(player.TakePrompts(), ElementsAre(refusal.prompt));
  EXPECT_EQ(Sent<pb::ForgeDestinyWeapon>(), refusal.asked ? 1 : 0);
  EXPECT_EQ(ServerState(), before);
  EXPECT_EQ(destiny().GetWeaponLevel(), refusal.weapons.level);
  EXPECT_EQ(TextOf("info/forge_lv"), "Lv" + std::to_string(refusal.weapons.level) + "/10");
}

INSTANTIATE_TEST_SUITE_P(
    Forge, ForgeRefusal,
    testing::Values(Refusal{"EveryOwnedWeaponForged", {.owned = {6, 1}, .level = 2}, "destiny_lack_weapon", false},
                    // A new player has no gold bars or diamonds, which the ninth forge asks for.
                    Refusal{"MaterialsShort",
                            {.owned = {6, 7, 8, 9, 10, 1, 2, 3, 4}, .level = 8},
                            "resource_general_not_enough",
                            true}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// With no weapon left to wake, the box says so in place of the next weapon.
TEST_F(DestinyTest, TheBoxTellsWhenNoWeaponIsLeftToForge) {
  Give({.owned = {6, 1, 3}, .level = 3});
  OpenForge();
  EXPECT_TRUE(Shown("info/upgrade_level_node/prompt"));
  EXPECT_FALSE(Shown("info/upgrade_level_node/weapon_name"));
  EXPECT_FALSE(Shown("info/upgrade_level_node/weapon_icon"));
  for (const int id : {6, 1, 3}) EXPECT_EQ(Point(id), kForgedPoint) << id;
  EXPECT_EQ(Point(2), kEmptyPoint) << "not owned";
}

// At the top level the forge takes no touch, and the box says that nothing is left to forge.
TEST_F(DestinyTest, TheTopLevelForgesNoMore) {
  Give({.owned = {6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 11}, .level = 10});
  OpenForge();
  EXPECT_TRUE(Shown("max_level_prompt"));
  EXPECT_FALSE(Shown("info/upgrade_level_node"));
  EXPECT_TRUE(Shown("cost/title")) << "the cost area stays, with its icons hidden";
  EXPECT_THAT(Costs(), IsEmpty());
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(Point(id), kForgedPoint) << id;
  player.Tap({446, 293});
  EXPECT_EQ(Sent<pb::ForgeDestinyWeapon>(), 0);
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
}

// The lesson's road to the weapons: the screen opens on the sixth weapon whatever is worn, and a tap on its pane
// wears the weapon that it shows, whatever the level; a weapon worn or not owned is not asked for.
TEST_F(DestinyTest, ThePaneWearsTheWeaponThatItShows) {
  Give({.owned = {6, 1, 3}, .level = 1, .worn = 3});
  OpenWeapons();
  ASSERT_EQ(CurrentSubScene(), "leader_weapon_sub_scene");
  const auto& weapons = player.services().config_manager().destiny_skill_config;
  EXPECT_EQ(TextOf("weapon_info_panel/title/weapon_name"), weapons.At(6).name);
  EXPECT_EQ(TextOf("weapon_info_panel/is_get_status"), player.services().i18n.Get("destiny_weapon_do_equip"));
  EXPECT_TRUE(Shown("weapon3/equiped_icon"));
  EXPECT_FALSE(Shown("weapon6/equiped_icon"));

  // A tab lit while the reply is under way keeps the pane: the pane never tells of another weapon than the skill.
  player.wire().Hold();
  player.Tap({320, 565});
  player.Tap("weapon8");
  player.wire().Release();
  world.Settle();
  EXPECT_EQ(Sent<pb::ChooseDestinyWeapon>(), 1);
  EXPECT_TRUE(destiny().IsWeaponEquipped(6));
  EXPECT_EQ(TextOf("weapon_info_panel/title/weapon_name"), weapons.At(8).name);
  player.Tap("weapon6");
  EXPECT_EQ(TextOf("weapon_info_panel/is_get_status"),
            player.services().i18n.Get("destiny_weapon_already_equipped"));
  EXPECT_TRUE(Shown("weapon6/equiped_icon"));
  EXPECT_FALSE(Shown("weapon3/equiped_icon")) << "the mark moves";
  player.Tap({320, 565});
  EXPECT_EQ(Sent<pb::ChooseDestinyWeapon>(), 1) << "already worn";

  player.Tap("weapon8");
  EXPECT_EQ(PaneDesc(), weapons.At(8).lock_desc);
  EXPECT_EQ(TextOf("weapon_info_panel/is_get_status"), player.services().i18n.Get("destiny_weapon_not_get"));
  const std::string before = ServerState();
  player.Tap({320, 565});
  EXPECT_EQ(Sent<pb::ChooseDestinyWeapon>(), 1) << "not owned";
  EXPECT_EQ(ServerState(), before);

  // The first weapon lies beyond the strip's edge, and past the level: owning it is enough.
  player.Drag({520, 327}, {260, 327}, 1);
  world.Run(1);
  player.Tap("weapon1");
  EXPECT_EQ(TextOf("weapon_info_panel/title/weapon_name"), weapons.At(1).name);
  player.Tap({320, 565});
  EXPECT_EQ(Sent<pb::ChooseDestinyWeapon>(), 2);
  EXPECT_TRUE(destiny().IsWeaponEquipped(1));
  EXPECT_FALSE(Shown("weapon6/equiped_icon"));
  EXPECT_THAT(player.TakePrompts(), IsEmpty());

  player.Tap({80, 166});
  EXPECT_EQ(CurrentSubScene(), "mercenary_sub_scene");
  // Each visit starts again from the sixth weapon.
  player.Tap({320, 592});
  EXPECT_EQ(TextOf("weapon_info_panel/title/weapon_name"), weapons.At(6).name);
  EXPECT_TRUE(Shown("weapon1/equiped_icon"));

  // A reply that wears another weapon than the lit tab's moves the mark; the pane keeps to the lit tab, whose
  // skill it shows.
  player.wire().Forge(fixture::Message<pb::ChooseDestinyWeaponRet>("cur_weapon_id: 3"));
  EXPECT_TRUE(Shown("weapon3/equiped_icon"));
  EXPECT_FALSE(Shown("weapon1/equiped_icon"));
  EXPECT_EQ(TextOf("weapon_info_panel/title/weapon_name"), weapons.At(6).name);
  EXPECT_EQ(TextOf("weapon_info_panel/is_get_status"), player.services().i18n.Get("destiny_weapon_do_equip"));
}

// The skill's pane shows three lines whole, which every weapon's skill needs in every language; a longer one would
// scroll, and a reader would not know that there was more.
TEST_F(DestinyTest, EveryWeaponsSkillShowsWholeOnThePane) {
  for (const char* lang : {"tw", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& reader = world.AddPlayer({.lang = lang});
    rig::EnterWorld(reader);
    rig::SetDestinyWeapons(reader, {.owned = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, .level = 1, .worn = 6});
    world.Settle();
    reader.Tap({586, 53});
    reader.Tap({320, 592});
    const auto& view = reader.Find("weapon_info_panel/skill_bg_img/skill_desc_sview");
    const auto& desc = reader.Find<engine::Text>("weapon_info_panel/skill_bg_img/skill_desc_sview/desc");
    int seen = 0;
    for (const int weapon : {6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 11}) {
      // The strip moves on until the weapon's tab is well inside it.
      for (int drag = 0; drag < 6 && reader.Find("weapon" + std::to_string(weapon)).WorldBounds().right() > 560;
           ++drag) {
        reader.Drag({460, 327}, {300, 327}, 1);
        world.Run(1);
      }
      reader.Tap("weapon" + std::to_string(weapon));
      ASSERT_EQ(reader.Find<engine::Text>("weapon_info_panel/title/weapon_name").string(),
                reader.services().config_manager().destiny_skill_config.At(weapon).name);
      EXPECT_FALSE(desc.string().empty());
      EXPECT_LE(desc.text_size().height, view.size().height) << weapon << ": " << desc.string();
      ++seen;
    }
    EXPECT_EQ(seen, 11);
  }
}

TEST_F(DestinyTest, WithoutAWeaponTheHubSaysWhereToFindOne) {
  Give({});
  OpenWeapons();
  EXPECT_EQ(CurrentSubScene(), "mercenary_sub_scene");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("feature_unlock"));
}

// The list box, stacked over the forge: a tap on an owned row wears it and the highlight follows the answer; the
// worn row and a weapon not owned send nothing. Closing it leaves the forge.
TEST_F(DestinyTest, TheListWearsAnOwnedRow) {
  Give({.owned = {6, 1, 3}, .level = 1, .worn = 3});
  OpenForge();
  player.Tap("more_destiny_btn");
  ASSERT_TRUE(Shown("list_view/weapon1"));
  EXPECT_TRUE(Shown("weapon3/equiped_icon"));
  EXPECT_EQ(TextOf("weapon2/desc"), player.services().i18n.Get("destiny_weapon_not_get"));

  player.Tap("weapon2");
  player.Tap("weapon3");
  EXPECT_EQ(Sent<pb::ChooseDestinyWeapon>(), 0);
  player.Tap("weapon1");
  EXPECT_EQ(Sent<pb::ChooseDestinyWeapon>(), 1);
  EXPECT_TRUE(destiny().IsWeaponEquipped(1));
  EXPECT_TRUE(Shown("weapon1/equiped_icon"));
  EXPECT_FALSE(Shown("weapon3/equiped_icon"));
  EXPECT_EQ(TextOf("weapon3/desc"), player.services().i18n.Get("destiny_weapon_already_get"));
  EXPECT_EQ(TextOf("weapon1/desc"), player.services().i18n.Get("destiny_weapon_already_equipped"));

  player.Tap("close_btn");
  EXPECT_FALSE(Shown("list_view/weapon1"));
  EXPECT_TRUE(Shown("confirm_forge_btn"));
}

}  // namespace
}  // namespace game
