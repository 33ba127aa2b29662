/*
 * Checks the troop panels by three routes: built directly on a layout put over the camp, opened by
 * the events that the screens raise, and measured in three languages for words that do not fit.
 * Panels opened by an event are settled or stepped before they are tapped or read. Skill bubbles
 * and stats show only while a finger is held, so they are read between a press and its release.
 * Tests that vary the language make a world of their own and add one player for each language; the
 * others share the roster fixture.
 */
#include "engine/input/input.h"
#include "engine/widget/image.h"
#include "engine/widget/layouts.h"
#include "engine/widget/text.h"
#include "logic/resource.h"
#include "protocol/bbs.pb.h"
#include "protocol/troop.pb.h"
#include "rig/destiny.h"
#include "roster_test.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/skills.h"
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

// Keeps the formation's order, so comparing two results checks the places as well as the members.
// The ids are copied, which lets a result taken earlier be compared after the formation has
// changed.
std::vector<int> Ids(const Formation& formation) {
  std::vector<int> ids;
  for (const Mercenary& member : formation) ids.push_back(member->instance_id);
  return ids;
}

// Over the camp, in a copy of its layout, as a host holds it.
class Hosted : public Panels {
 protected:
  // The scene keeps the node after the local pointer has gone, which is what lets a reference be
  // returned. The high order of 5000 sets it above the camp, so that the taps reach it.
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
  // Init comes before the first Show, as in the other test that builds this panel.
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
    // Comes after a real mercenary was shown, so an id left over from it would make the buttons
    // open its screens again and raise the count checked after the loop.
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
  // Without a weapon the forge button counts level 0 out of 10, just as the page's stats do.
  EXPECT_EQ(preview.forge_text().string(), player.services().i18n.Format("mercenary_forge_btn_text", {0, 10}));
}

// The level line: in traditional Chinese the level runs straight on into the quality's word, at a smaller size;
// in the other languages it is the level alone.
TEST(PreviewLevel, TraditionalChineseFollowsTheLevelWithTheQuality) {
  rig::World world;
  for (const char* lang : {"tw", "en", "th"}) {
    SCOPED_TRACE(lang);
    // The language is given when the player is added, so each round needs a new player.
    rig::Player& player = world.AddPlayer({.lang = lang});
    rig::EnterWorld(player);
    // The panel and its nodes go before their player does.
    {
      // Declared before the panel that refers to it, so the panel is destroyed first at the end of
      // the block.
      const auto node = player.engine().layouts().Load("ui/mercenary_preview_panel.xml");
      player.scene_manager().RunningScene()->AddChild(node, 5000);
      MercenaryPreviewPanel preview(player.scene_manager().context(), *node);
      preview.Init();
      const Mercenary leader = player.mirrors().troop->GetLeader();
      preview.Show(leader->instance_id);
      const auto& level = node->Find<engine::Text>("property/level_bg/level");
      const std::string lv = "lv" + std::to_string(leader->level);
      const bool chinese = std::string_view(lang) == "tw";
      // For a leader of level 1 and quality 3 the line is "lv1" followed by the text of
      // mercenary_quality3 in traditional Chinese, and plain "lv1" in English and Thai.
      EXPECT_EQ(level.string(), chinese
                                    ? lv + player.services().i18n.Get(
                                               "mercenary_quality" + std::to_string(leader->template_info->quality))
                                    : lv);
      EXPECT_EQ(level.style().size, chinese ? 20 : 24);
    }
    world.RemovePlayer(player);
  }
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
    // Only the layout is loaded and no panel is built on it: the texts are written straight into
    // the two labels, so the real boxes measure them one after another.
    const auto node = player.engine().layouts().Load("ui/mercenary_preview_panel.xml");
    player.scene_manager().RunningScene()->AddChild(node, 5000);
    auto& name = node->Find<engine::Text>("skill_desc_bg/name");
    auto& desc = node->Find<engine::Text>("skill_desc_bg/desc");
    const auto fits = [&](const std::string& shown_name, const std::string& shown_desc, int template_id) {
      name.SetString(shown_name);
      desc.SetString(shown_desc);
      EXPECT_FALSE(name.overflows()) << template_id << ": " << shown_name;
      EXPECT_FALSE(desc.overflows()) << template_id << ": " << shown_desc;
      // What its box cannot hold rolls through it at full size, a line at a time: no word may be wider than the
      // box, and the roll stays short.
      EXPECT_TRUE(desc.line_count() <= 2 || desc.rolls()) << template_id << ": " << shown_desc;
      // Half a unit is allowed for fractions in the measured width.
      EXPECT_LE(desc.text_size().width, desc.size().width + 0.5F) << template_id << ": " << shown_desc;
      // Up to two lines may stand still, three to five have to roll, and a sixth line fails even
      // if it rolls.
      EXPECT_LE(desc.line_count(), 5) << template_id << ": " << shown_desc;
      // A glyph that the font lacks would leave the measurements in order, so it is checked
      // separately.
      EXPECT_EQ(desc.missing_glyphs(), 0) << template_id << ": " << shown_desc;
    };
    const rules::ConfigManager& tables = player.services().config_manager();
    for (const rules::MercenaryRow& row : tables.mercenary_config) {
      panel_util::SkillsInfo skills;
      panel_util::ParseSkillInfo(context, row.ID, skills);
      // The loop takes references because the first slot is recognised by its address; a copy
      // would never equal the front one.
      for (const panel_util::SkillInfo& skill : skills) {
        // The first slot speaks also of a skill that is missing.
        if (skill.has_skill || &skill == &skills.front())
          fits(skill.name.value_or(""), skill.desc.value_or(""), row.ID);
      }
    }
    for (const rules::DestinySkillRow& row : tables.destiny_skill_config) {
      // The name is measured inside its destiny format, which may add words to the bare skill
      // name. A row whose skill is not found is passed over.
      if (const auto skill = panel_util::GetSkillInfo(tables, row.skill_id))
        fits(player.services().i18n.Format("mercenary_destiny_skill_name", {skill->name}), skill->desc, row.ID);
    }
    // Read at the end of each language, so that the trace tells which one raised an error.
    EXPECT_THAT(world.TakeErrors(), IsEmpty());
  }
}

// The same for the page: every kind's skills, held one by one in every language, each bubble grown to its words and
// still whole on the screen, its words inside it.
TEST(SkillTexts, EveryBubbleOfThePageHoldsItsWordsOnTheScreen) {
  rig::World world;
  // The screen less a margin of 16 on each side: x from 16 to 624 and y from 16 to 1120. A bubble
  // may touch these edges but not cross them.
  const engine::Rect screen{16, 16, 640 - 32, 1136 - 32};
  const auto inside = [](const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
  };
  for (const char* lang : {"tw", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& player = world.AddPlayer({.lang = lang});
    rig::EnterWorld(player);
    // Counts the skills really held. Slots that are not shown are skipped, so without the count
    // the test would also pass if no skill ever appeared.
    int held = 0;
    for (const rules::MercenaryRow& row : player.services().config_manager().mercenary_config) {
      player.services().graphic.DispatchEvent(event::ShowWorldSubPanel{
          screen::MercenaryDetailPanel{client_constants::MERCENARY_DETAIL_MODE::icon_template, row.ID}});
      world.Step();
      for (int slot = 1; slot <= 4; ++slot) {
        engine::Node* skill = player.FindShown("skill_img" + std::to_string(slot));
        if (skill == nullptr) continue;
        player.engine().input().BeginTouch(1, skill->WorldBounds().center());
        // The step lets the page take the touch and lay out the bubble before anything is
        // measured.
        world.Step();
        held += 1;
        const engine::Node& bubble = player.Find("skill_info_bg");
        const auto& name = player.Find<engine::Text>("skill_info_bg/name");
        const auto& desc = player.Find<engine::Text>("skill_info_bg/desc");
        const engine::Rect box = bubble.WorldBounds();
        EXPECT_TRUE(inside(screen, box)) << row.ID << " slot " << slot << ": the bubble leaves the screen";
        // The text's rectangle is in the label's own space, so it is carried into the world's,
        // where the bubble's bounds are given.
        EXPECT_TRUE(inside(box, desc.ToWorld().Apply(desc.TextRect())))
            << row.ID << " slot " << slot << ": " << desc.string();
        EXPECT_FALSE(name.overflows()) << row.ID << ": " << name.string();
        EXPECT_EQ(desc.missing_glyphs(), 0) << row.ID << ": " << desc.string();
        // Lets go of the skill before the next slot is touched, since every hold uses the same
        // finger.
        player.engine().input().CancelTouches();
        world.Step();
      }
      // Closes this kind's page before the next one is opened.
      player.engine().input().PressBack();
      world.Step();
    }
    EXPECT_GT(held, 140) << "the kinds' skills were held";
    EXPECT_THAT(world.TakeErrors(), IsEmpty());
  }
}

TEST_F(Hosted, CardsStandInRowsOfFiveAndShowTheLineOfTheirOrder) {
  Open({}, 1);
  engine::Node& holder = Place("ui/mercenary_card_formation.xml");
  // The holder's layout is itself a card, so a copy of it, taken before any cards are made, serves
  // as their template.
  const auto template_node = engine::Clone(holder);
  const auto cards = MercenaryTemplatePanel::Create(context(), MercenaryTemplatePanel::Source::formation, holder,
                                                    *template_node, 7, 72, 690);
  ASSERT_EQ(cards.size(), 7);
  EXPECT_EQ(cards[4]->node().position(), (engine::Vec2{72 + 4 * 124, 690}));
  // Index 6 is the second card of the second row: x 72 + 124 = 196 and y 690 - 124 = 566. Index 4
  // still ends the first row, at x 568.
  EXPECT_EQ(cards[6]->node().position(), (engine::Vec2{72 + 124, 690 - 124}));
  // The tag counts from one, so index 6 carries 7.
  EXPECT_EQ(cards[6]->node().tag(), 7);
  const auto single =
      MercenaryTemplatePanel::Create(context(), MercenaryTemplatePanel::Source::list, holder,
                                     *player.engine().layouts().Load("ui/mercenary_card_list.xml"), 1, 30, 40);
  EXPECT_EQ(single.at(0)->node().position(), (engine::Vec2{30, 40}));

  MercenaryTemplatePanel& card = *cards[0];
  // The shared pointer is held to the end of the test, because the card is given only the raw one.
  const Mercenary mercenary = troop().GetMercenaryInfo(Hireling());
  card.Load(mercenary.get());
  card.ShowStatus(client_constants::SORT_TYPE::level);
  // One label serves every order, whatever its name says: a level of 3 reads "Lv3", and a wake-up
  // of 1 with a maximum of 5 reads "1/5".
  const auto& line = card.node().Find<engine::Text>("level");
  EXPECT_EQ(line.string(), "Lv" + std::to_string(mercenary->level));
  card.ShowStatus(client_constants::SORT_TYPE::wakeup);
  EXPECT_EQ(line.string(),
            std::to_string(mercenary->wakeup) + "/" + std::to_string(mercenary->template_info->max_wakeup));
  EXPECT_EQ(line.text_color(), engine::Color::Rgb(0xEFE899));

  card.Clear();
  card.Hide();
  // Asking an empty, hidden card for a status must not bring it back into sight.
  card.ShowStatus(client_constants::SORT_TYPE::bp);
  EXPECT_FALSE(card.IsVisible()) << "an empty card stays as it is";
  // The place's name decides between two kinds of locked card: with a name the maze node is shown,
  // without one the whole card hides.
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
  // Copied before any box opens, as the state that a cancel has to leave untouched.
  const std::vector<int> before = Ids(troop().GetFormationMercenaryList(1));
  // The box is opened as the picker opens it, here with no formation, which means the first.
  Raise(event::ShowWorldSubPanel{screen::MercenaryComparePanel{.second_mercenary_id = hired[0]}});
  world.Settle();
  player.Tap({65 + 9, 446});
  EXPECT_EQ(Ids(troop().GetFormationMercenaryList(1)), before) << "cancel changes nothing";

  // The lock starts open: the first confirm is taken at once, however soon after the box was made.
  Raise(event::ShowWorldSubPanel{screen::MercenaryComparePanel{.second_mercenary_id = hired[0]}});
  world.Settle();
  player.Tap({584, 446});
  Raise(event::ShowWorldSubPanel{screen::MercenaryComparePanel{.second_mercenary_id = hired[1]}});
  world.Settle();
  player.Tap({584, 446});
  // Only the first pick is expected, at the end. With a leader L and picks a and b, the formation
  // reads L, a and not L, a, b.
  std::vector<int> placed = before;
  placed.push_back(hired[0]);
  EXPECT_EQ(Ids(troop().GetFormationMercenaryList(1)), placed) << "a second confirm within half a second is lost";

  // By the server's clock, which each reply sets to its whole second.
  world.Run(2);
  // Naming a first mercenary makes the confirm a replacement: the new pick takes that member's
  // place instead of being added, so L, a becomes L, c.
  Raise(event::ShowWorldSubPanel{
      screen::MercenaryComparePanel{.first_mercenary_id = hired[0], .second_mercenary_id = hired[2]}});
  world.Settle();
  player.Tap({584, 446});
  placed.back() = hired[2];

  EXPECT_EQ(Ids(troop().GetFormationMercenaryList(1)), placed);
  // The confirm has closed the box, and its mask has gone with it.
  EXPECT_FALSE(player.FindShown("mask"));
}

// Starts every test at the hub with the mercenary feature open. Pages are named by their index in
// the library's table, so that a test can tell the neighbours to the left and right and what comes
// at either end.
class Library : public Panels {
 protected:
  Library() {
    Open({PERMANENT_MARK::mercenary});
    player.Tap({586, 53});
  }
  // Turns the index into the template id that the library mode expects.
  void OpenPage(int index) {
    const auto& library = tables().mercenary_library_config;
    Raise(event::ShowWorldSubPanel{
        screen::MercenaryDetailPanel{MERCENARY_DETAIL_MODE::library, library.at(index)->ID}});
    world.Settle();
  }
  std::string Shown() { return player.Find<engine::Text>("title_bg/name").string(); }
  std::string NameAt(int index) { return tables().mercenary_library_config.at(index)->name; }
  // The drag starts from the same point each time, and the run after it gives the old figure time
  // to leave and the new one to arrive. Swipe(-200, 80), for example, ends at {120, 780}.
  void Swipe(float dx, float dy = 0) {
    player.Drag({320, 700}, {320 + dx, 700 + dy}, 0.1);
    world.Run(0.6);
  }
};

TEST_F(Library, SwipesWrapAroundTheLibraryAndAShortOrSteepDragIsNone) {
  const int last = static_cast<int>(tables().mercenary_library_config.size()) - 1;
  OpenPage(0);
  // A swipe to the right asks for the page before, which from index 0 is the last one.
  Swipe(150);
  EXPECT_EQ(Shown(), NameAt(last)) << "right on the first";
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(0)) << "left on the last";
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(1));
  // The first drag is level but only 100 long, where 150 was enough above. The second is longer
  // than that but climbs 80 on its way, so its length alone must not turn the page.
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
  // The same swipe turned a page in the library mode. Here the name must stay, though the kind
  // shown is in the library too.
  Swipe(-150);
  EXPECT_EQ(Shown(), NameAt(1));
}

TEST_F(Library, ACancelledTouchOrAHidingInMidSwipeEndsTheSwipe) {
  OpenPage(0);
  auto& input = player.engine().input();
  input.BeginTouch(1, {320, 700});
  input.MoveTouch(1, {200, 700});
  // The step lets the page see the finger 120 units to the left before the touch is cancelled, so
  // the cancel meets a drag already under way.
  world.Step();
  input.CancelTouches();
  world.Run(0.3);
  Swipe(-150);
  // Page 1 also proves that the cancelled drag turned nothing: had it done so, this swipe would
  // have ended on page 2.
  EXPECT_EQ(Shown(), NameAt(1)) << "swiping works after a cancelled touch";

  // Hidden while the figure leaves: the page neither comes back by itself nor refuses the next swipe.
  player.Drag({320, 700}, {170, 700}, 0.1);
  // Tapped with no wait after the drag, unlike in Swipe, so that the page hides while its figure
  // is still moving.
  player.Tap("back_btn");
  world.Run(1);
  EXPECT_FALSE(player.FindShown("title_bg"));
  // Opened at 3, far from the page that was hidden, so that an index left over from the broken
  // swipe would show in the name.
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
  // Taken once the box is open, so that requests made by opening the page do not count.
  const size_t sent = player.wire().requests().size();
  player.Tap("recruit_box/recruit_btn");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_library_recruit_not_enough"));
  EXPECT_EQ(player.wire().requests().size(), sent);
  // The refusal closes the box and its shadow together, while the page beneath them remains.
  EXPECT_FALSE(player.FindShown("recruit_box"));
  EXPECT_FALSE(player.FindShown("box_shadow"));
  EXPECT_TRUE(player.FindShown("title_bg")) << "the page stays";
}

// One mercenary's page as the screens open it, over the camp.
class Page : public Panels {
 protected:
  // What the id means depends on the mode: the list mode takes the instance id of an owned
  // mercenary, the library and icon_template modes the id of a template.
  void OpenPage(MERCENARY_DETAIL_MODE mode, int id) {
    Raise(event::ShowWorldSubPanel{screen::MercenaryDetailPanel{mode, id}});
    world.Settle();
  }
  // The first kind with these skills: its own, the two cooperative ones, the artifact.
  int KindWith(bool own, bool coop1, bool coop2, bool artifact) {
    // All four must match exactly, so false asks for a kind without that skill. When the table
    // holds no such kind the throw fails the test, where an id of 0 would only open a wrong page.
    for (const rules::MercenaryRow& row : tables().mercenary_config) {
      if ((row.skill1 != 0) == own && (row.ex_skill1 != 0) == coop1 && (row.ex_skill2 != 0) == coop2 &&
          row.have_artifact == artifact)
        return row.ID;
    }
    throw std::logic_error("no such kind");
  }
  // Where the layout itself puts the skill image of that place.
  engine::Vec2 Place(int place) { return layout_->Find("skill_img" + std::to_string(place)).position(); }
  // Null when the slot is not shown, which is how the tests tell a missing skill.
  engine::Node* Skill(int slot) { return player.FindShown("skill_img" + std::to_string(slot)); }
  // Counts every query sent so far, so a test compares it with a count taken earlier.
  size_t CommentQueries() { return player.wire().Seen<pb::CommentQuery>().size(); }
  // A finger held on the widget until `Release`.
  void Press(std::string_view path) {
    player.engine().input().BeginTouch(1, player.Find(path).WorldBounds().center());
    world.Step();
  }
  void Release() {
    // Cancelling ends the hold without a tap, so the widget under the finger is not pressed by it.
    player.engine().input().CancelTouches();
    world.Step();
  }

  // A second copy of the layout that never joins the scene, so its nodes keep the positions from
  // the file while the page moves its own.
  std::shared_ptr<engine::Node> layout_ = player.engine().layouts().Load("ui/mercenary_detail_panel.xml");
};

TEST_F(Page, PresentSkillsGatherTowardsTheFourthPlaceInTheirOrder) {
  struct Case {
    int kind;
    // Each shown slot, with the place that it takes.
    std::vector<std::pair<int, int>> shown;
  };
  const Case cases[] = {
      {KindWith(true, false, false, false), {{1, 4}}},
      {KindWith(true, true, false, false), {{1, 3}, {2, 4}}},
      {KindWith(true, false, false, true), {{1, 3}, {4, 4}}},
      {KindWith(true, true, true, true), {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {KindWith(false, false, false, false), {}},
  };
  // Each page opens over the last with no back between, so the places set for one kind must not
  // linger for the next.
  for (const Case& one : cases) {
    OpenPage(MERCENARY_DETAIL_MODE::icon_template, one.kind);
    for (int slot = 1; slot <= 4; ++slot) {
      const auto shown = std::ranges::find(one.shown, slot, &std::pair<int, int>::first);
      ASSERT_EQ(Skill(slot) != nullptr, shown != one.shown.end()) << one.kind << " slot " << slot;
      if (shown != one.shown.end()) {
        // The place is 4 less the number shown, plus the skill's rank among them. With slots 1 and
        // 4 shown, the first takes 4 - 2 + 1 = 3 and the second 4.
        EXPECT_EQ(Skill(slot)->position(), Place(shown->second)) << one.kind;
      }
    }
    EXPECT_FALSE(player.FindShown("view_info_btn")) << "a kind, not an owned one, has no stats";
  }

  // The bubble shows while the skill is held, two lines high at least, and one line higher for each further line.
  OpenPage(MERCENARY_DETAIL_MODE::icon_template, KindWith(true, false, false, false));
  Press("skill_img1");
  const auto& bubble = player.Find("skill_info_bg");
  const int lines = player.Find<engine::Text>("skill_info_bg/desc").line_count();
  // One or two lines give 134, and four lines give 134 + 30 * 2 = 194.
  EXPECT_EQ(bubble.size().height, 134 + 30 * std::max(lines - 2, 0));
  EXPECT_FALSE(player.Find<engine::Text>("skill_info_bg/name").string().empty());
  Release();
  EXPECT_FALSE(player.FindShown("skill_info_bg"));
}

TEST_F(Page, AnOwnSkillOfOneUseSaysSoAndACooperativeSkillNeverCounts) {
  const auto limit_of = [&](int skill_id) {
    const auto skill = panel_util::GetSkillInfo(tables(), skill_id);
    // A skill that is not found counts as 0, so a kind without one is never taken for a kind whose
    // skill has a single use.
    return skill ? skill->times_limit : 0;
  };
  // A kind whose own skill fires once a battle, and one whose cooperative skill grants such a skill.
  const rules::MercenaryRow* own = nullptr;
  const rules::MercenaryRow* cooperative = nullptr;
  for (const rules::MercenaryRow& row : tables().mercenary_config) {
    if (own == nullptr && limit_of(row.skill1) == 1) own = &row;
    // A kind without a cooperative skill gives null here, and the check below must come before the
    // granted skill is read.
    const rules::CooperativeSkillRow* granted = tables().cooperative_skill_config.Find(row.ex_skill1);
    if (cooperative == nullptr && granted != nullptr && limit_of(granted->real_skill1) == 1) cooperative = &row;
  }
  // The tables must hold a kind of each sort, or the rest of the test would have nothing to open.
  ASSERT_NE(own, nullptr);
  ASSERT_NE(cooperative, nullptr);
  const I18n& i18n = player.services().i18n;
  const auto name = [&] { return player.Find<engine::Text>("skill_info_bg/name").string(); };

  OpenPage(MERCENARY_DETAIL_MODE::icon_template, own->ID);
  Press("skill_img1");
  const std::string skill_name = panel_util::GetSkillInfo(tables(), own->skill1)->name;
  // Two formats, one inside the other: the name is first put into the form for a single skill,
  // then that into the form with its number of uses, here 1.
  EXPECT_EQ(name(), i18n.Format("mercenary_skill_active_num",
                                {i18n.Format("mercenary_single_skill_name", {skill_name}), 1}));
  Release();

  OpenPage(MERCENARY_DETAIL_MODE::icon_template, cooperative->ID);
  Press("skill_img2");
  const std::string coop_name = tables().cooperative_skill_config.At(cooperative->ex_skill1).name;
  // The granted skill also fires only once, yet the name stands in the cooperative form alone,
  // with no count.
  EXPECT_EQ(name(), i18n.Format("mercenary_coop_skill_name", {coop_name}));
  // Its members' list hangs at the bubble's own x, and its y less the bubble's height.
  const engine::Node& bubble = player.Find("skill_info_bg");
  engine::Node* list = nullptr;
  player.scene_manager().RunningScene()->ForEachNode([&](engine::Node& node) {
    // The name bg is a common one, so the node is told by its layout file as well, and only a
    // shown one will do.
    if (node.name() == "bg" && node.IsShown() && node.SourceFile().find("coop_skill") != std::string::npos)
      list = &node;
  });
  ASSERT_NE(list, nullptr);
  // A bubble at {100, 300} and 134 high puts the list at {100, 166}.
  EXPECT_EQ(list->position(), (engine::Vec2{bubble.position().x, bubble.position().y - bubble.size().height}));
  Release();
}

TEST_F(Page, TheLeadersPageShowsOnlyTheWornWeaponsSkillAndNoForceOrArtifact) {
  const int leader = troop().GetLeader()->instance_id;
  OpenPage(MERCENARY_DETAIL_MODE::list, leader);
  EXPECT_EQ(player.Find<engine::Text>("title_bg/name").string(), troop().GetLeaderName());
  for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(Skill(slot)) << "no weapon, no skill: " << slot;
  Press("view_info_btn");
  ASSERT_TRUE(player.FindShown("mercenary_info_bg"));
  EXPECT_EQ(player.Find<engine::Text>("mercenary_info_bg/weapon_forge_lv").string(), "0/10(+ 0%BP)");
  // Looked for while the button is still held: after the release the whole box is hidden, and the
  // rows would be missing for that reason alone.
  for (const char* row : {"force_lv", "force_desc", "artifact_name", "artifact_desc"})
    EXPECT_FALSE(player.FindShown(std::string("mercenary_info_bg/") + row)) << row;
  Release();
  EXPECT_FALSE(player.FindShown("mercenary_info_bg"));
  // The page is closed before the weapon is put on and opened again afterwards, so the second half
  // looks at a new visit.
  player.Tap("back_btn");

  rig::SetDestinyWeapons(player, {.owned = {3}, .level = 1, .worn = 3});
  world.Settle();
  OpenPage(MERCENARY_DETAIL_MODE::list, leader);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(Skill(slot)) << slot;
  ASSERT_TRUE(Skill(4));
  // A single skill gathers to the fourth place, which is also its own slot.
  EXPECT_EQ(Skill(4)->position(), Place(4));
  Press("skill_img4");
  const auto skill = panel_util::GetSkillInfo(tables(), tables().destiny_skill_config.At(3).skill_id);
  ASSERT_TRUE(skill);
  // Only a part is compared, since the shown name may carry more than the skill's own.
  EXPECT_THAT(player.Find<engine::Text>("skill_info_bg/name").string(), testing::HasSubstr(skill->name));
  Release();
  Press("view_info_btn");
  // The bonus of forge level 1 stands in the row with key 2, one above the level.
  const int bonus = tables().destiny_forge_config.At(2).bp_factor;
  EXPECT_EQ(player.Find<engine::Text>("mercenary_info_bg/weapon_forge_lv").string(),
            "1/10(+ " + std::to_string(bonus) + "%BP)");
  Release();
}

TEST_F(Page, AnOwnedOnesPageHasStatsAndAKindsCommentsAreAskedForOnce) {
  Open({PERMANENT_MARK::mercenary}, 1);
  const int hireling = Hireling();
  // The library mode below asks for the template's id, while the list mode takes the hireling's
  // own.
  const int kind = troop().GetMercenaryInfo(hireling)->template_info->ID;
  // The one page shows the leader first, whose stats and skills leave things out.
  OpenPage(MERCENARY_DETAIL_MODE::list, troop().GetLeader()->instance_id);
  player.Tap("back_btn");
  // Counted after the leader's page has closed, so that a query made for the leader's kind is left
  // out.
  const size_t before = CommentQueries();
  OpenPage(MERCENARY_DETAIL_MODE::list, hireling);
  EXPECT_TRUE(player.FindShown("view_info_btn"));
  EXPECT_TRUE(Skill(1)) << "its own skill";
  Press("view_info_btn");
  // Both rows are hidden on the leader's page, which was shown just before, so they must be
  // brought back for a hireling.
  EXPECT_TRUE(player.FindShown("mercenary_info_bg/force_lv"));
  EXPECT_TRUE(player.FindShown("mercenary_info_bg/artifact_name"));
  Release();
  player.Tap("back_btn");
  // The same kind again, now as the library shows it.
  OpenPage(MERCENARY_DETAIL_MODE::library, kind);
  // The player owns one of this kind, but the page was opened for the kind and so offers no stats.
  EXPECT_FALSE(player.FindShown("view_info_btn"));
  EXPECT_EQ(CommentQueries(), before + 1) << "once a kind since login";
  EXPECT_EQ(player.Find<engine::Text>("comment/value").string(), "0");
}

}  // namespace
}  // namespace game
