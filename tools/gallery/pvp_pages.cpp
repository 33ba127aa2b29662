/*
 * Builds the gallery's duel pages from one recipe: enter the world, open the duels with fixed
 * means, go to their hub, then follow a path of named widgets. A page is thus described by its
 * path alone, plus a number of arena duels to fight. The world settles after each tap, so that the
 * next widget is looked for on the screen the last one opened.
 */
#include "gallery/gallery.h"
#include "rig/duels.h"
#include "rig/screens.h"

namespace gallery {
namespace {

using rules::RESOURCE_TYPE;

// Long enough for the prompts and the scrolls to be over.
constexpr double kCalm = 3;

// A strong player in the duels' hub, who then touches the widgets named, one after the other.
Page InDuels(std::string name, const std::vector<const char*>& taps, int wins = 0) {
  return {std::move(name), [taps, wins](rig::Player& player) {
            rig::EnterWorld(player);
            rig::OpenDuelsFor(player, {server::MakeReward(rules::REWARD_TYPE::leader_bp, 50'000'000),
                                       server::MakeReward(RESOURCE_TYPE::king_medal, 64),
                                       server::MakeReward(RESOURCE_TYPE::soul_chip, 150)});
            rig::GoToDuels(player);
            for (const char* widget : taps) {
              player.Tap(widget);
              player.world().Settle();
              // Runs only after the "arena" tap, and not at all when `wins` is 0. With 2 it
              // challenges rival1, watches that duel, then does the same with rival2. The
              // string_view makes the test compare text, not pointers.
              for (int duel = 1; std::string_view(widget) == "arena" && duel <= wins; ++duel) {
                player.Tap("rival" + std::to_string(duel) + "/challenge_btn");
                player.world().Settle();
                rig::WatchDuel(player);
              }
            }
            player.world().Run(kCalm);
          }};
}

}  // namespace

void AddPvpPages(Pages& pages) {
  pages.push_back(InDuels("pvp_main_panel", {}));
  pages.push_back(InDuels("arena_main_panel", {"arena"}));
  pages.push_back(InDuels("arena_main_panel_wins", {"arena"}, 2));
  pages.push_back(InDuels("arena_rule_msgbox", {"arena", "look_rule_btn"}));
  pages.push_back(InDuels("exchange_reward_msgbox", {"arena", "exchange_reward_btn"}));
  pages.push_back(InDuels("ladder_main_panel", {"rank"}));
  pages.push_back(InDuels("ladder_rule_msgbox", {"rank", "look_rule_btn"}));
  pages.push_back(InDuels("ladder_top_ten_msgbox", {"rank", "top_ten_rank_btn"}));
}

}  // namespace gallery
