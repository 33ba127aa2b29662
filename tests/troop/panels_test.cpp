#include "engine/input/input.h"
#include "engine/widget/image.h"
#include "engine/widget/layouts.h"
#include "engine/widget/text.h"
#include "logic/resource.h"
#include "protocol/troop.pb.h"
#include "roster_test.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/mercenary/mercenary_preview_panel.h"
#include "ui/mercenary/mercenary_template_panel.h"

namespace game {
namespace {

using client_constants::MERCENARY_DETAIL_MODE;
using rules::PERMANENT_MARK;
using testing::ElementsAre;
using testing::IsEmpty;
using Panels = RosterTest;

std::vector<int> Ids(const Formation& formation) {
  std::vector<int> ids;
  for (const Mercenary& member : formation) ids.push_back(member->instance_id);
  return ids;
}

// Over the camp, in a copy of its layout, as a host holds it.
class Hosted : public Panels {
 protected:
  engine::Node& Place(const std::string& layout) {
    const auto node = player.engine().layouts().Load(layout);
    player.scene_manager().RunningScene()->AddChild(node, 5000);
    return *node;
  }
  const ScreenContext& context() { return player.scene_manager().context(); }
};

TEST_F(Hosted, ThePreviewsButtonsOpenTheShownMercenarysScreensAndNothingWhenItShowsNone) {
  Open({PERMANENT_MARK::wakeup, PERMANENT_MARK::forge}, 1);
  MercenaryPreviewPanel preview(context(), Place("ui/mercenary_preview_panel.xml"));
  preview.Init();
  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  const int hireling = Hireling();

  preview.Show(hireling);
  player.Tap("wakeup_btn");
  player.Tap("forge_btn");
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].panel.As<screen::MercenaryWakeupPanel>().mercenary_id, hireling);
  EXPECT_EQ(opened[1].panel.As<screen::MercenaryWeaponPanel>().mercenary_id, hireling);

  // The empty card, after a mercenary and for one no longer owned alike.
  for (const int id : {0, 987654}) {
    preview.Show(id);
    EXPECT_EQ(player.Find<engine::Text>("title").string(), player.services().i18n.Get("not_mercenary"));
    EXPECT_EQ(preview.wakeup_text().string(), "1/1");
    player.Tap("wakeup_btn");
    player.Tap("forge_btn");
  }
  EXPECT_EQ(opened.size(), 2) << "the empty card acts on no one";

  preview.Show(troop().GetLeader()->instance_id);
  EXPECT_EQ(player.Find<engine::Text>("title").string(), troop().GetLeaderName());
  EXPECT_EQ(player.Find<engine::Text>("skill_desc_bg/name").string(),
            player.services().i18n.Get("mercenary_no_destiny_weapon"));
  EXPECT_EQ(preview.forge_text().string(), player.services().i18n.Format("mercenary_forge_btn_text", {0, 10}));
}

// Every skill that the summary can show, the leader's destiny skills too, in every language: each name and text
// whole inside its box.
TEST(SkillTexts, EveryNameAndDescriptionFitsThePreviewsBox) {
  rig::World world;
  for (const char* lang : {"tw", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& player = world.AddPlayer({.lang = lang});
    rig::EnterWorld(player);
    const ScreenContext& context = player.scene_manager().context();
    const auto node = player.engine().layouts().Load("ui/mercenary_preview_panel.xml");
    player.scene_manager().RunningScene()->AddChild(node, 5000);
    auto& name = node->Find<engine::Text>("skill_desc_bg/name");
    auto& desc = node->Find<engine::Text>("skill_desc_bg/desc");
    const auto fits = [&](const std::string& shown_name, const std::string& shown_desc, int template_id) {
      name.SetString(shown_name);
      desc.SetString(shown_desc);
      EXPECT_FALSE(name.overflows()) << template_id << ": " << shown_name;
      EXPECT_FALSE(desc.overflows()) << template_id << ": " << shown_desc;
      EXPECT_EQ(desc.missing_glyphs(), 0) << template_id << ": " << shown_desc;
    };
    const rules::ConfigManager& tables = player.services().config_manager();
    for (const rules::MercenaryRow& row : tables.mercenary_config) {
      panel_util::SkillsInfo skills;
      panel_util::ParseSkillInfo(context, row.ID, skills);
      for (const panel_util::SkillInfo& skill : skills) {
        // The first slot speaks also of a skill that is missing.
        if (skill.has_skill || &skill == &skills.front())
          fits(skill.name.value_or(""), skill.desc.value_or(""), row.ID);
      }
    }
    for (const rules::DestinySkillRow& row : tables.destiny_skill_config) {
      if (const auto skill = panel_util::GetSkillInfo(tables, row.skill_id))
        fits(player.services().i18n.Format("mercenary_destiny_skill_name", {skill->name}), skill->desc, row.ID);
    }
    EXPECT_THAT(world.TakeErrors(), IsEmpty());
  }
}

TEST_F(Hosted, CardsStandInRowsOfFiveAndShowTheLineOfTheirOrder) {
  Open({}, 1);
  engine::Node& holder = Place("ui/mercenary_card_formation.xml");
  const auto template_node = engine::Clone(holder);
  const auto cards = MercenaryTemplatePanel::Create(context(), MercenaryTemplatePanel::Source::formation, holder,
                                                    *template_node, 7, 72, 690);
  ASSERT_EQ(cards.size(), 7);
  EXPECT_EQ(cards[4]->node().position(), (engine::Vec2{72 + 4 * 124, 690}));
  EXPECT_EQ(cards[6]->node().position(), (engine::Vec2{72 + 124, 690 - 124}));
  EXPECT_EQ(cards[6]->node().tag(), 7);
  const auto single =
      MercenaryTemplatePanel::Create(context(), MercenaryTemplatePanel::Source::list, holder,
                                     *player.engine().layouts().Load("ui/mercenary_card_list.xml"), 1, 30, 40);
  EXPECT_EQ(single.at(0)->node().position(), (engine::Vec2{30, 40}));

  MercenaryTemplatePanel& card = *cards[0];
  const Mercenary mercenary = troop().GetMercenaryInfo(Hireling());
  card.Load(mercenary.get());
  card.ShowStatus(client_constants::SORT_TYPE::level);
  const auto& line = card.node().Find<engine::Text>("level");
  EXPECT_EQ(line.string(), "Lv" + std::to_string(mercenary->level));
  card.ShowStatus(client_constants::SORT_TYPE::wakeup);
  EXPECT_EQ(line.string(),
            std::to_string(mercenary->wakeup) + "/" + std::to_string(mercenary->template_info->max_wakeup));
  EXPECT_EQ(line.text_color(), engine::Color::Rgb(0xEFE899));

  card.Clear();
  card.Hide();
  card.ShowStatus(client_constants::SORT_TYPE::bp);
  EXPECT_FALSE(card.IsVisible()) << "an empty card stays as it is";
  card.UnLockPosition(false, "Moss Hollow");
  EXPECT_TRUE(card.node().Find("maze").visible());
  card.UnLockPosition(false, std::nullopt);
  EXPECT_FALSE(card.IsVisible());
}

TEST_F(Panels, TheCompareBoxPlacesThePickOnceAndReplacesAMember) {
  OpenAll(3);
  std::vector<int> hired;
  for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
    if (!mercenary->is_leader) hired.push_back(id);
  }
  const std::vector<int> before = Ids(troop().GetFormationMercenaryList(1));
  // The picker is no screen yet: the box is opened as the picker opens it, with no formation, which means the
  // first.
  Raise(event::ShowWorldSubPanel{screen::MercenaryComparePanel{.second_mercenary_id = hired[0]}});
  world.Settle();
  player.Tap({65 + 9, 446});
  EXPECT_EQ(Ids(troop().GetFormationMercenaryList(1)), before) << "cancel changes nothing";

  Raise(event::ShowWorldSubPanel{screen::MercenaryComparePanel{.second_mercenary_id = hired[0]}});
  // The lock opens half a second after the box was made.
  world.Run(0.6);
  player.Tap({584, 446});
  Raise(event::ShowWorldSubPanel{screen::MercenaryComparePanel{.second_mercenary_id = hired[1]}});
  world.Settle();
  player.Tap({584, 446});
  std::vector<int> placed = before;
  placed.push_back(hired[0]);
  EXPECT_EQ(Ids(troop().GetFormationMercenaryList(1)), placed) << "a second confirm within half a second is lost";

  // By the server's clock, which each reply sets to its whole second.
  world.Run(2);
  Raise(event::ShowWorldSubPanel{
      screen::MercenaryComparePanel{.first_mercenary_id = hired[0], .second_mercenary_id = hired[2]}});
  world.Settle();
  player.Tap({584, 446});
  placed.back() = hired[2];

  EXPECT_EQ(Ids(troop().GetFormationMercenaryList(1)), placed);
  EXPECT_FALSE(player.FindShown("mask"));
}

class Library : public Panels {
 protected:
  Library() {
    Open({PERMANENT_MARK::mercenary});
    player.Tap({586, 53});
  }
  void OpenPage(int index) {
    const auto& library = tables().mercenary_library_config;
    Raise(event::ShowWorldSubPanel{
        screen::MercenaryDetailPanel{MERCENARY_DETAIL_MODE::library, library.at(index)->ID}});
    world.Settle();
  }
  std::string Shown() { return player.Find<engine::Text>("title_bg/name").string(); }
  std::string NameAt(int index) { return tables().mercenary_library_config.at(index)->name; }
  void Swipe(float dx, float dy = 0) {
    player.Drag({320, 700}, {320 + dx, 700 + dy}, 0.1);
    world.Run(0.6);
  }
};

TEST_F(Library, SwipesWrapAroundTheLibraryAndAShortOrSteepDragIsNone) {
  const int last = static_cast<int>(tables().mercenary_library_config.size()) - 1;
  OpenPage(0);
  Swipe(150);
  EXPECT_EQ(Shown(), NameAt(last)) << "right on the first";
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(0)) << "left on the last";
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(1));
  for (const auto& [dx, dy] : {std::pair(100.0F, 0.0F), {-200, 80}}) {
    Swipe(dx, dy);
    EXPECT_EQ(Shown(), NameAt(1)) << dx << " " << dy;
  }
  // The figure comes back to the middle.
  EXPECT_TRUE(player.FindShown("bottom_bar"));

  // Any other mode never swipes.
  Raise(event::ShowWorldSubPanel{screen::MercenaryDetailPanel{MERCENARY_DETAIL_MODE::icon_template,
                                                              tables().mercenary_library_config[1]->ID}});
  world.Settle();
  EXPECT_FALSE(player.FindShown("bottom_bar"));
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(1));
}

TEST_F(Library, ACancelledTouchOrAHidingInMidSwipeEndsTheSwipe) {
  OpenPage(0);
  auto& input = player.engine().input();
  input.BeginTouch(1, {320, 700});
  input.MoveTouch(1, {200, 700});
  world.Step();
  input.CancelTouches();
  world.Run(0.3);
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(1)) << "swiping works after a cancelled touch";

  // Hidden while the figure leaves: the page neither comes back by itself nor refuses the next swipe.
  player.Drag({320, 700}, {170, 700}, 0.1);
  player.Tap("back_btn");
  world.Run(1);
  EXPECT_FALSE(player.FindShown("title_bg"));
  OpenPage(3);
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(4));
}

TEST_F(Library, RecallingWithoutCrystalsShowsTheShortCountAndSendsNothing) {
  OpenPage(0);
  player.Tap("bottom_bar/recruit_btn");
  ASSERT_TRUE(player.FindShown("recruit_box"));
  const auto& souls = player.Find<engine::Text>("recruit_box/soul_value");
  EXPECT_EQ(souls.string(), "0");
  EXPECT_EQ(souls.text_color(), engine::Color::Rgb(0xF87F26));
  const size_t sent = player.wire().requests().size();
  player.Tap("recruit_box/recruit_btn");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_library_recruit_not_enough"));
  EXPECT_EQ(player.wire().requests().size(), sent);
  EXPECT_FALSE(player.FindShown("recruit_box"));
  EXPECT_FALSE(player.FindShown("box_shadow"));
  EXPECT_TRUE(player.FindShown("title_bg")) << "the page stays";
}

}  // namespace
}  // namespace game
