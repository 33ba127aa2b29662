/*
 * Prepares a player on the server for the troop tests, granting features and hiring, then lets the
 * client catch up and drops the prompts gathered so far.
 */
#include "roster_test.h"

#include "protocol/game_config.pb.h"
#include "rules/config_manager.h"
#include "server/rewards.h"
#include "server/troop/roster.h"

namespace game {

void RosterTest::Open(const std::vector<rules::PERMANENT_MARK>& marks, int hires) {
  player.SetUp([&](server::Context& context) {
    server::Rewards features;
    for (const auto mark : marks)
      features.push_back(server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark)));
    server::Grant(context, rules::REWARD_SOURCE::game_master, features);
    const auto& library = tables().mercenary_library_config;
    // The index wraps round: with a library of 3 kinds, 5 hires take rows 0, 1, 2, 0 and 1.
    for (int i = 0; i < hires; ++i) server::AddMercenary(context, library[i % library.size()]->ID);
  });
  player.Send(pb::GameConfig{});
  world.Settle();
  player.TakePrompts();
}

void RosterTest::OpenAll(int hires) {
  std::vector<rules::PERMANENT_MARK> marks;
  for (const auto mark : rules::AllOf<rules::PERMANENT_MARK>()) {
    if (rules::OPEN_PERMANENT_MARK_MAZE(mark)) marks.push_back(mark);
  }
  Open(marks, hires);
}

int RosterTest::Hireling() {
  for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
    if (!mercenary->is_leader) return id;
  }
  // Throwing ends a test that hired nobody, instead of handing it an id that belongs to no
  // mercenary.
  throw std::logic_error("no hireling");
}

}  // namespace game
