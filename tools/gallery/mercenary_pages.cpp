/*
 * Adds the pages about mercenaries: lists, details, formations, growth, transmigration and
 * dismissal. A page starts with Hire, and most go through InRoster, which lets one more second
 * pass after the page's own steps. A page that must be caught in the middle of an animation is a
 * plain Page that calls Hire itself and ends on the exact frame. Where a screen needs a mercenary
 * in a certain state, Grown hires one, edits it on the server and fetches it again, so the
 * client's mirror is up to date before Open shows the screen.
 */
#include "engine/input/input.h"
#include "gallery/gallery.h"
#include "logic/game_config.h"
#include "logic/troop.h"
#include "protocol/game_config.pb.h"
#include "protocol/troop.pb.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "rules/growth.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/skills.h"
#include "server/rewards.h"
#include "server/troop/roster.h"
#include "server/wallet.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_sort_panel.h"

namespace gallery {
namespace {

using game::client_constants::MERCENARY_DETAIL_MODE;
namespace screen = game::screen;

// A player in the camp with every feature open and a dozen mercenaries of the library's first kinds.
void Hire(rig::Player& player) {
  rig::EnterWorld(player);
  rig::OpenEveryFeature(player, 12);
}

// Takes the first entry that is not the leader, and falls back to the first entry if there is no
// other. The roster must not be empty, since the fallback reads its first element.
int Someone(rig::Player& player) {
  const auto& roster = player.mirrors().troop->GetMercenaryList();
  for (const auto& [id, mercenary] : roster) {
    if (!mercenary->is_leader) return id;
  }
  return roster.begin()->first;
}

Page InRoster(std::string name, const std::function<void(rig::Player&)>& then) {
  return {std::move(name), [then](rig::Player& player) {
            Hire(player);
            then(player);
            // A touch that `then` has begun and not ended stays down through this second, which is
            // how the held tips and the lifted member get into their pictures.
            player.world().Run(1);
          }};
}

// Hires one of the first kind that fits, grows it on the server and fetches the troop again; answers its id.
int Grown(rig::Player& player, const std::function<bool(const rules::MercenaryRow&)>& kind,
          const std::function<void(pb::MercenaryInfo&, const rules::MercenaryRow&)>& change) {
  // The first row that fits wins, so the choice follows the order of the library and is the same
  // on each run with the same tables.
  const rules::MercenaryRow* wanted = nullptr;
  for (const rules::MercenaryRow* row : player.services().config_manager().mercenary_library_config) {
    if (kind(*row)) {
      wanted = row;
      break;
    }
  }
  if (wanted == nullptr) throw engine::Error("no such kind of mercenary");
  player.SetUp([&](server::Context& context) {
    server::AddMercenary(context, wanted->ID);
    server::Earn(context, rules::REWARD_SOURCE::game_master,
                 {{rules::RESOURCE_TYPE::gold_coin, 2'000'000},
                  {rules::RESOURCE_TYPE::golem, 3},
                  {rules::RESOURCE_TYPE::copper, 40},
                  {rules::RESOURCE_TYPE::soul_chip, 800}});
  });
  player.Send(pb::GameConfig{});
  // The new hire is taken to be the last entry, which relies on ids that grow with each hire. The
  // request above has to be answered by now, or this would be the id of an older mercenary.
  const int id = player.mirrors().troop->GetMercenaryList().rbegin()->first;
  // A second visit to the server, because the id is known only once the client has fetched the
  // hire. `change` edits the server's own record, and the query after it carries the edit to the
  // client.
  player.SetUp([&](server::Context& context) { change(server::OwnMercenary(context, id), *wanted); });
  player.Send(pb::QueryTroopInfo{});
  player.world().Settle();
  return id;
}

// The first formation filled from the dozen, and the editor opened from the hub.
void OpenFormation(rig::Player& player) {
  game::Troop& troop = *player.mirrors().troop;
  // Counts those already placed, so the loop adds just the missing ones: with 2 placed and room
  // for 5, it inserts 3. Those in the formation are skipped, not counted twice.
  int placed = troop.GetExploringMercenaryNum(1);
  for (const auto& [id, mercenary] : troop.GetMercenaryList()) {
    if (placed >= troop.GetFormationCapacity()) break;
    if (game::Troop::MercenaryIsInFormation(*mercenary, 1)) continue;
    troop.InsertMercenaryToFormation(1, id);
    // Lets one insertion finish before the next is made.
    player.world().Settle();
    ++placed;
  }
  // The same spot opens the hub in "mercenary_main_panel"; the second tap goes from the hub to the
  // editor.
  player.Tap({586, 53});
  player.Tap({320, 934});
}

void Open(rig::Player& player, game::ScreenRequest request, bool panel) {
  auto& graphic = player.services().graphic;
  // `panel` picks between two events, as a request is shown either as a panel or as a scene of its
  // own. One branch runs, so the request is moved from once.
  panel ? graphic.DispatchEvent(game::event::ShowWorldSubPanel{std::move(request)})
        : graphic.DispatchEvent(game::event::ShowWorldSubScene{std::move(request)});
  player.world().Settle();
}

}  // namespace

void AddMercenaryPages(Pages& pages) {
  pages.push_back(InRoster("mercenary_main_panel", [](rig::Player& player) { player.Tap({586, 53}); }));
  pages.push_back(InRoster("mercenary_list_panel", [](rig::Player& player) {
    Open(player, screen::MercenaryListSubScene{}, false);
    player.Tap({196, 690});
  }));
  pages.push_back(InRoster("sort_panel", [](rig::Player& player) {
    Open(player, screen::MercenaryListSubScene{}, false);
    player.Tap("sort_btn");
  }));
  pages.push_back(InRoster("mercenary_detail_panel", [](rig::Player& player) {
    Open(player, screen::MercenaryDetailPanel{MERCENARY_DETAIL_MODE::list, Someone(player)}, true);
  }));
  pages.push_back(InRoster("mercenary_detail_panel_stats", [](rig::Player& player) {
    Open(player, screen::MercenaryDetailPanel{MERCENARY_DETAIL_MODE::list, Someone(player)}, true);
    // Held down while the picture is taken.
    player.engine().input().BeginTouch(1, player.Find("view_info_btn").WorldBounds().center());
  }));
  // A skill's tip, held open: its name and words over the dark bubble.
  pages.push_back(InRoster("mercenary_detail_panel_skill", [](rig::Player& player) {
    Open(player, screen::MercenaryDetailPanel{MERCENARY_DETAIL_MODE::list, Someone(player)}, true);
    player.engine().input().BeginTouch(1, player.Find("skill_img1").WorldBounds().center());
    player.world().Step();
  }));
  pages.push_back(InRoster("mercenary_detail_panel_library", [](rig::Player& player) {
    // Library mode is given a kind, so the template id is passed here; list mode above takes the
    // id of one hired mercenary.
    const int kind = player.mirrors().troop->GetMercenaryInfo(Someone(player))->template_id;
    Open(player, screen::MercenaryDetailPanel{MERCENARY_DETAIL_MODE::library, kind}, true);
    player.Tap("bottom_bar/recruit_btn");
  }));
  pages.push_back(InRoster("mercenary_choose_panel", [](rig::Player& player) {
    Open(player, screen::MercenaryChooseSubScene{.src_instance_id = Someone(player), .src_position = 2}, false);
  }));
  pages.push_back(InRoster("mercenary_levelup_panel", [](rig::Player& player) {
    // Placed before the scene opens, and settled, so that the scene finds the mercenary in the
    // first formation.
    player.mirrors().troop->InsertMercenaryToFormation(1, Someone(player));
    player.world().Settle();
    Open(player, screen::MercenaryLevelupSubScene{}, false);
    player.Tap({520, 848});
  }));
  pages.push_back(InRoster("mercenary_formation_panel", [](rig::Player& player) {
    OpenFormation(player);
    player.Tap({196, 690});
    // Until the formation's name has faded.
    player.world().Run(0.5);
  }));
  pages.push_back(InRoster("mercenary_formation_panel_arrange", [](rig::Player& player) {
    OpenFormation(player);
    player.Tap("arrange_mercenary_pos_btn");
    // The second member lifted and held over the fourth's place while the picture is taken.
    engine::Input& input = player.engine().input();
    // The finger rests for 0.3 seconds before it moves, which gives the press time to lift the
    // member.
    input.BeginTouch(1, {196, 955});
    player.world().Run(0.3);
    for (int step = 1; step <= 20; ++step) {
      // Twenty steps of 12.4 make 248, twice the 124 between neighbouring places, so the finger
      // goes from x 196 to 444. It is never let go here.
      input.MoveTouch(1, {196 + 12.4F * static_cast<float>(step), 955 - 2});
      player.world().Step();
    }
  }));
  // A plain Page, since the second that InRoster adds would let the slide end.
  pages.push_back({"mercenary_formation_panel_swipe", [](rig::Player& player) {
                     Hire(player);
                     OpenFormation(player);
                     player.world().Run(1);
                     // Caught in the middle of the slide to the second formation.
                     engine::Input& input = player.engine().input();
                     input.BeginTouch(1, {500, 500});
                     for (int step = 1; step <= 4; ++step) {
                       // Four moves of 20 take the finger from x 500 to 420, where the touch ends
                       // below. A world step after each move spreads the swipe over frames.
                       input.MoveTouch(1, {500 - 20.0F * static_cast<float>(step), 502});
                       player.world().Step();
                     }
                     input.EndTouch(1, {420, 502});
                     for (int frame = 0; frame < 8; ++frame) player.world().Step();
                   }});
  pages.push_back(InRoster("formation_explain_panel", [](rig::Player& player) {
    OpenFormation(player);
    player.Tap({320, 171});
  }));
  pages.push_back(InRoster("coop_skill_mercenary_list_panel", [](rig::Player& player) {
    OpenFormation(player);
    // Three crewmates, of whom the camp may have some.
    Open(player, screen::CoopSkillMercenaryListPanel{.skill_id = 100011}, true);
  }));
  pages.push_back(InRoster("mercenary_compare_panel", [](rig::Player& player) {
    Open(player, screen::MercenaryComparePanel{.second_mercenary_id = Someone(player)}, true);
  }));
  // The longest text that a summary holds: a cooperative skill of three parts.
  pages.push_back(InRoster("mercenary_compare_panel_long_skill", [](rig::Player& player) {
    const auto& tables = player.services().config_manager();
    // A skill id without a row counts as length 0, so a kind that lacks one of the two skills can
    // still be compared.
    const auto length = [&](int skill) {
      const rules::CooperativeSkillRow* row = tables.cooperative_skill_config.Find(skill);
      return row ? row->desc.size() : 0;
    };
    const auto longest = [&](const rules::MercenaryRow& row) {
      return std::max(length(row.ex_skill1), length(row.ex_skill2));
    };
    // Two passes: this one finds the greatest length in the library, and Grown then hires the
    // first kind that reaches it. The predicate repeats the same measure, so it fits at least one
    // row unless the library is empty.
    size_t most = 0;
    for (const rules::MercenaryRow* row : tables.mercenary_library_config) most = std::max(most, longest(*row));
    const int id = Grown(
        player, [&](const rules::MercenaryRow& row) { return longest(row) == most; },
        [](pb::MercenaryInfo&, const rules::MercenaryRow&) {});
    Open(player, screen::MercenaryComparePanel{.second_mercenary_id = id}, true);
    const rules::MercenaryRow& row = *player.mirrors().troop->GetMercenaryInfo(id)->template_info;
    // The button "skill2" belongs to ex_skill1 and "skill3" to ex_skill2. With lengths 40 and 90,
    // `most` is 90 and "skill3" is tapped; on a tie the first skill is taken.
    player.Tap(length(row.ex_skill1) == most ? "skill2" : "skill3");
  }));
  // A limit above 2 leaves at least one more wakeup for a mercenary that is set to 2 below. The
  // pages capture this lambda by value, as it is gone when they run.
  const auto forceful = [](const rules::MercenaryRow& row) { return row.can_upgrade_force && row.max_wakeup > 2; };
  pages.push_back(InRoster("wakeup_panel", [forceful](rig::Player& player) {
    const auto& tables = player.services().config_manager();
    const int id = Grown(player, forceful, [&](pb::MercenaryInfo& one, const rules::MercenaryRow&) {
      one.set_wakeup(2);
      one.set_level(rules::CAN_WAKEUP_LEVEL);
      // Experience is set along with the level, to the value at which that level starts for wakeup
      // 2, so that the two agree.
      one.set_exp(rules::GetMercenaryExp(tables, rules::CAN_WAKEUP_LEVEL, 2).start);
    });
    Open(player, screen::MercenaryWakeupPanel{id}, true);
  }));
  pages.push_back(InRoster("wakeup_panel_force", [forceful](rig::Player& player) {
    const int id = Grown(player, forceful, [](pb::MercenaryInfo& one, const rules::MercenaryRow& row) {
      // At the kind's own limit there is no wakeup left to do, and the panel is opened with its
      // second argument true to show the force side.
      one.set_wakeup(row.max_wakeup);
      one.set_force_lv(10);
      one.set_ex_prop_type(rules::NumberOf(rules::PROPERTY_TYPE::dodge));
      one.set_ex_prop_val(6);
    });
    Open(player, screen::MercenaryWakeupPanel{id, true}, true);
  }));
  pages.push_back(InRoster("weapon_panel", [](rig::Player& player) {
    const int id = Grown(
        player, [](const rules::MercenaryRow& row) { return row.have_artifact; },
        [](pb::MercenaryInfo& one, const rules::MercenaryRow&) { one.set_weapon_lv(4); });
    Open(player, screen::MercenaryWeaponPanel{id}, true);
    // Four taps, so the picture shows a raised amount instead of the one the panel opens with.
    for (int i = 0; i < 4; ++i) player.Tap("increase_btn");
  }));
  // Caught while the forge's outcome plays, which the usual second after the opening would let end.
  pages.push_back({"weapon_panel_forged", [](rig::Player& player) {
                     Hire(player);
                     const int id = Grown(
                         player, [](const rules::MercenaryRow& row) { return row.can_forge_weapon; },
                         [](pb::MercenaryInfo&, const rules::MercenaryRow&) {});
                     Open(player, screen::MercenaryWeaponPanel{id}, true);
                     player.Tap({320, 343});
                     player.world().Run(0.3);
                   }});
  pages.push_back({"wakeup_panel_filling", [forceful](rig::Player& player) {
                     Hire(player);
                     const auto& tables = player.services().config_manager();
                     const int id =
                         Grown(player, forceful, [&](pb::MercenaryInfo& one, const rules::MercenaryRow&) {
                           one.set_level(rules::CAN_WAKEUP_LEVEL);
                           // The wakeup is not set here, so the table is asked for wakeup 1, not 2
                           // as in "wakeup_panel".
                           one.set_exp(rules::GetMercenaryExp(tables, rules::CAN_WAKEUP_LEVEL, 1).start);
                         });
                     Open(player, screen::MercenaryWakeupPanel{id}, true);
                     player.Tap({320, 343});
                     // Counted in single steps and with no second added after them, so that the
                     // filling is still under way in the picture.
                     for (int frame = 0; frame < 50; ++frame) player.world().Step();
                   }});
  pages.push_back(InRoster("weapon_panel_artifact", [](rig::Player& player) {
    const int id = Grown(
        player, [](const rules::MercenaryRow& row) { return row.have_artifact; },
        [](pb::MercenaryInfo& one, const rules::MercenaryRow&) {
          // Exactly the level from which the artifact may be opened; a lower one would not meet
          // that condition.
          one.set_weapon_lv(rules::CAN_OPEN_ARTIFACT_WEAPON_LV);
        });
    Open(player, screen::MercenaryWeaponPanel{id, true}, true);
  }));
  pages.push_back(InRoster("weapon_confirm_panel", [](rig::Player& player) {
    const int id = Grown(
        player, [](const rules::MercenaryRow& row) { return row.can_forge_weapon; },
        [](pb::MercenaryInfo& one, const rules::MercenaryRow&) { one.set_weapon_lv(18); });
    Open(player, screen::MercenaryWeaponPanel{id}, true);
    // The same spot as in "weapon_panel_forged", but tapped with a weapon of level 18 instead of a
    // new hire's.
    player.Tap({320, 343});
  }));
  pages.push_back(InRoster("mercenary_transmigration_panel",
                           [](rig::Player& player) { Open(player, screen::TransmigrationSubScene{}, false); }));
  pages.push_back(InRoster("mercenary_transmigration_panel_chosen", [](rig::Player& player) {
    const auto& troop = *player.mirrors().troop;
    // The leader is left out. The page needs two others, one as material and one as acceptor; with
    // fewer, `at` throws.
    std::vector<int> hirelings;
    for (const auto& [id, mercenary] : troop.GetMercenaryList()) {
      if (!mercenary->is_leader) hirelings.push_back(id);
    }
    // A material that has grown, so that the acceptor's values rise.
    player.SetUp([&](server::Context& context) {
      pb::MercenaryInfo& grown = server::OwnMercenary(context, hirelings.at(0));
      grown.set_exp(6000);
      grown.set_wakeup(3);
      grown.set_weapon_lv(12);
    });
    player.Send(pb::QueryTroopInfo{});
    player.world().Settle();
    using Mode = game::client_constants::MERCENARY_CHOOSE_SHOW_MODE;
    // The mercenary is read from the mirror only now, after the query has settled, so the scene
    // gets the grown values. This request names the material alone, and the acceptor comes with
    // the last one.
    Open(player, screen::TransmigrationSubScene{Mode::material, troop.GetMercenaryInfo(hirelings.at(0))}, false);
    // By way of the picker, as the player goes.
    Open(player, screen::MercenaryChooseSubScene{.mode = Mode::acceptor}, false);
    Open(player, screen::TransmigrationSubScene{Mode::acceptor, troop.GetMercenaryInfo(hirelings.at(1))}, false);
  }));
  pages.push_back(InRoster("mercenary_transmigration_panel_explain", [](rig::Player& player) {
    Open(player, screen::TransmigrationSubScene{}, false);
    player.engine().input().BeginTouch(1, player.Find("title_bg").WorldBounds().center());
  }));
  pages.push_back(InRoster("mercenary_transmigration_msgbox", [](rig::Player& player) {
    const auto window = player.mirrors().game_config->getTransmigrationConf();
    const double now = player.services().time.Now();
    // Moves time forward only if the window has not begun, and then to 60 seconds after its start:
    // with a start at 1000 and now at 400, it skips 660 and lands on 1060.
    if (now < static_cast<double>(window.stime)) player.world().Skip(static_cast<double>(window.stime) + 60 - now);
    // Asked again after the skip, so that the client's config matches the new time before the
    // scene opens.
    player.Send(pb::GameConfig{});
    player.world().Settle();
    Open(player, screen::TransmigrationSubScene{}, false);
    player.Tap("activity_btn");
  }));
  pages.push_back(InRoster("mercenary_library_panel",
                           [](rig::Player& player) { Open(player, screen::MercenaryLibrarySubScene{}, false); }));
  pages.push_back(InRoster("mercenary_library_panel_filter", [](rig::Player& player) {
    Open(player, screen::MercenaryLibrarySubScene{}, false);
    player.Tap("filter_btn");
  }));
  pages.push_back(InRoster("mercenary_fire_panel", [](rig::Player& player) {
    Open(player, screen::MercenaryFireSubScene{}, false);
    // Cards lie 124 apart in both directions, so these are two neighbours in one row and a third
    // card in the next column and another row.
    for (const engine::Vec2 card : {engine::Vec2{72, 690}, {196, 690}, {320, 566}}) player.Tap(card);
  }));
  pages.push_back(InRoster("mercenary_fire_panel_settlement", [](rig::Player& player) {
    Open(player, screen::MercenaryFireSubScene{}, false);
    // Two cards are chosen first, so that the settlement has something to count.
    for (const engine::Vec2 card : {engine::Vec2{196, 690}, {72, 690}}) player.Tap(card);
    player.Tap("settlement_btn");
  }));
}

}  // namespace gallery
