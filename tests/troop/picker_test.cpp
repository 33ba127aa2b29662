/*
 * Opens the mercenary picker by raising its event directly and checks what each mode offers,
 * refuses and passes on. Filling a slot hands the pick to the compare panel, while material mode
 * stops a pick that equals the source and raises a prompt instead. Both tests follow
 * ShowWorldSubPanel events through Watch, whose list is held by reference and grows as the taps
 * play.
 */
#include "engine/widget/text.h"
#include "roster_test.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_sort_panel.h"

namespace game {
namespace {

using client_constants::MERCENARY_CHOOSE_SHOW_MODE;
using client_constants::SORT_TYPE;
using testing::ElementsAre;
using Picker = RosterTest;

TEST_F(Picker, AVacantSlotsPickGoesToTheCompareBoxFromWhereTheLessonTouches) {
  OpenAll(4);
  player.Tap({586, 53});
  Raise(event::ShowWorldSubScene{screen::MercenaryChooseSubScene{.src_position = 2}});
  world.Settle();
  EXPECT_EQ(player.Find<engine::Text>("cur_mer_bg/value").string(), player.services().i18n.Get("mercenary_empty"));

  MercenaryList candidates;
  for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
    // Rebuilds the picker's own order, those outside formation 1 sorted by quality, so that
    // front() is the mercenary on the first card.
    if (!Troop::MercenaryIsInFormation(*mercenary, 1)) candidates.push_back(mercenary);
  }
  MercenarySortPanel::SortList(SORT_TYPE::quality, candidates);
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  for (const engine::Vec2 lesson : {engine::Vec2{72, 961}, engine::Vec2{73, 940}}) {
    player.Tap(lesson);
    ASSERT_FALSE(opened.empty());
    const auto box = opened.back().panel.As<screen::MercenaryComparePanel>();
    EXPECT_EQ(box.second_mercenary_id, candidates.front()->instance_id);
    // The vacant slot has nobody to compare with, so the first id is 0 and the position tells
    // where the pick would go.
    EXPECT_EQ(box.first_mercenary_id, 0);
    EXPECT_EQ(box.first_mercenary_position, 2);
    EXPECT_EQ(box.formation_id, 1);
    player.Tap({65 + 9, 446});
  }
  player.Tap("back_btn");
  EXPECT_EQ(SubSceneName(), "mercenary_sub_scene") << "the picker returns where it was opened from";
}

TEST_F(Picker, ATransmigrationNeverListsTheLeaderAndRefusesTheOtherSide) {
  OpenAll(1);
  // With a single hire this is also the first card, so the tap below picks the very mercenary
  // given as the source.
  const int chosen = Hireling();
  Raise(event::ShowWorldSubScene{
      screen::MercenaryChooseSubScene{.mode = MERCENARY_CHOOSE_SHOW_MODE::material, .src_instance_id = chosen}});
  world.Settle();
  EXPECT_FALSE(player.FindShown("cur_mer_bg"));
  EXPECT_EQ(player.Find<engine::Text>("title_bg/name").string(),
            player.services().i18n.Get("mercenary_trans_material"));
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Tap({72, 961});
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_material_acceptor_are_same"));
  EXPECT_TRUE(opened.empty());
  // The leader is not among the cards: the second place is empty.
  player.Tap({196, 961});
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(player.TakePrompts().empty());
}

}  // namespace
}  // namespace game
