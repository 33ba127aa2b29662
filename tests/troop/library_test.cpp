/*
 * Drives the mercenary library screen through taps and checks what it shows against the config
 * tables and the server's state. The fixture walks from the hub to the library, and its helpers
 * turn a card's place in the grid into a screen point and read the crystals shown there. One test
 * follows the count line through a quality filter and new hires, the other recalls a dismissed
 * kind from its card until the crystals run out. Both take the config's library order to be the
 * order of the cards.
 */
#include "engine/widget/text.h"
#include "logic/resource.h"
#include "protocol/game_config.pb.h"
#include "roster_test.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "server/rewards.h"
#include "server/troop/roster.h"
#include "ui/common/mercenary_screens.h"

namespace game {
namespace {

using rules::PERMANENT_MARK;
using testing::ElementsAre;

// The middle of the grid's card at that place, counted from 0, while the grid stands at its top.
engine::Vec2 CardAt(int index) {
  // Five cards to a row, 124 apart, with y falling as rows go down: index 7 is row 1, column 2, so
  // {320, 670}.
  const int row = index / 5;
  return {72 + 124 * static_cast<float>(index % 5), 794 - 124 * static_cast<float>(row)};
}

// A player in the library, by the hub's last entry.
class LibraryScreen : public RosterTest {
 protected:
  // A failed ASSERT returns from this helper only, so the calling test runs on. It also needs a
  // void return type.
  void Enter() {
    player.Tap({586, 53});
    player.Tap({320, 364});
    ASSERT_EQ(SubSceneName(), "mercenary_library_sub_scene");
  }
  std::string Text(std::string_view path) { return player.Find<engine::Text>(path).string(); }
  // The card shown at that point.
  engine::Node& Card(engine::Vec2 at) {
    // A later match replaces an earlier one. Hidden nodes are skipped, and finding none throws
    // instead of dereferencing null.
    engine::Node* found = nullptr;
    player.Find("scroll_view").ForEachNode([&](engine::Node& node) {
      if (node.name() == "card_template" && node.IsShown() && node.WorldBounds().Contains(at)) found = &node;
    });
    if (found == nullptr) throw std::logic_error("no card there");
    return *found;
  }
  // The soul crystals that the card shows, or nothing for one greyed.
  std::optional<std::string> Souls(engine::Vec2 at) {
    engine::Node& card = Card(at);
    if (!card.Find("soul_num").visible()) {
      // The tint is checked on both paths, so reading a card's count also tests that number and
      // colour agree.
      EXPECT_EQ(card.color(), engine::Color::Rgb(0x9A9A9A));
      return std::nullopt;
    }
    EXPECT_EQ(card.color(), engine::Color::Rgb(0xFFFFFF));
    return card.Find<engine::Text>("soul_num").string();
  }
  const std::vector<const rules::MercenaryRow*>& library() { return tables().mercenary_library_config; }
  void Hire(int template_id) {
    player.SetUp([&](server::Context& context) { server::AddMercenary(context, template_id); });
    player.Send(pb::GameConfig{});
    world.Settle();
  }
};

TEST_F(LibraryScreen, TheCountLineCountsOnlyTheLibrarysKindsAndFollowsNewcomers) {
  Open({PERMANENT_MARK::mercenary}, 3);
  Enter();
  const std::string all = std::to_string(library().size());
  EXPECT_EQ(Text("count_bg/num"), "3/" + all) << "the leader's kind is not the library's";
  EXPECT_EQ(Text("quality_desc"), player.services().i18n.Get("mercenary_library_quality7"));
  EXPECT_EQ(Text("filter_btn/desc"), player.services().i18n.Get("mercenary_all"));
  EXPECT_EQ(Souls(CardAt(0)), "0");
  // Places 0 to 2 are held. A held kind without crystals reads "0", while one not held shows no
  // number at all.
  EXPECT_EQ(Souls(CardAt(3)), std::nullopt);

  // One quality: its kinds alone, from the top.
  const int quality = library()[3]->quality;
  size_t of_quality = 0;
  int collected = 0;
  // Only the first three library rows are held, so index below 3 stands for collected. Row 3
  // supplies the quality, so the total is at least 1.
  for (size_t i = 0; i < library().size(); ++i) {
    if (library()[i]->quality != quality) continue;
    ++of_quality;
    collected += i < 3 ? 1 : 0;
  }
  player.Tap("filter_btn");
  player.Tap("quality" + std::to_string(quality) + "_btn");
  EXPECT_FALSE(player.FindShown("filter_box"));
  EXPECT_EQ(Text("count_bg/num"), std::to_string(collected) + "/" + std::to_string(of_quality));
  EXPECT_EQ(Text("quality_desc"),
            player.services().i18n.Get("mercenary_library_quality" + std::to_string(quality)));

  // A new kind of the library counts once the screen shows again; a kind outside it never does.
  Hire(library()[3]->ID);
  const rules::MercenaryRow& outsider = *tables().mercenary_config.Find(11000118);
  // The expected 4 below depends on this: two kinds are hired, but only one may count.
  ASSERT_FALSE(outsider.library_mark);
  Hire(outsider.ID);
  player.Tap("back_btn");
  player.Tap({320, 364});
  EXPECT_EQ(Text("count_bg/num"), "4/" + all);
  EXPECT_EQ(Text("filter_btn/desc"), player.services().i18n.Get("mercenary_all"));
  EXPECT_EQ(Souls(CardAt(3)), "0");
}

TEST_F(LibraryScreen, ACardsPageRecallsTheKindAndTheCardShowsTheCrystalsLeft) {
  Open({PERMANENT_MARK::mercenary, PERMANENT_MARK::fire}, 1);
  const int kind = library()[0]->ID;
  // A dismissal leaves a crystal behind.
  troop().FireMercenary(Hireling());
  player.SetUp([&](server::Context& context) {
    // Twice the row's amount, multiplied in 64 bits.
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::RESOURCE_TYPE::soul_chip, int64_t{library()[0]->soul_chip} * 2)});
  });
  world.Settle();
  // Empties the prompts raised so far, so the exact match after the recall sees only its own.
  player.TakePrompts();
  Enter();
  ASSERT_EQ(Souls(CardAt(0)), "1");

  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Tap(CardAt(0));
  // Stops here if no panel opened, since front() on an empty list is undefined.
  ASSERT_EQ(opened.size(), 1);
  const auto page = opened.front().panel.As<screen::MercenaryDetailPanel>();
  EXPECT_EQ(page.mode, client_constants::MERCENARY_DETAIL_MODE::library);
  EXPECT_EQ(page.id, kind);
  player.Tap("bottom_bar/recruit_btn");
  player.Tap("recruit_box/recruit_btn");
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_library_recruit_success"));
  EXPECT_TRUE(troop().MercenaryIsInMercenaryList(kind));
  EXPECT_EQ(Souls(CardAt(0)), "0");

  // Without a crystal the recall is refused, and nothing changes.
  const std::string before = ServerState();
  // The state was captured before the card is opened, so the comparison covers the whole refused
  // attempt, not just the last tap.
  player.Tap(CardAt(0));
  player.Tap("bottom_bar/recruit_btn");
  player.Tap("recruit_box/recruit_btn");
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mercenary_library_recruit_not_enough"));
  EXPECT_EQ(ServerState(), before);
  EXPECT_EQ(Souls(CardAt(0)), "0");
}

}  // namespace
}  // namespace game
