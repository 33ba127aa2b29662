#pragma once

#include <functional>
#include <string>

#include "fixture/leaders.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/growth.h"
#include "server/marks.h"
#include "server/state/player.pb.h"
#include "server/troop/roster.h"

namespace game {

// A player with a leader, for tests of the troop against the real server. Requests that go past
// the mirror's checks are sent as text, and answered with their reply's `result`.
class TroopTest : public fixture::LeadersTest {
 protected:
  // Every feature open; the client learns the marks at its next login, and its troop logic needs none.
  void Unlock() {
    Change(player, [](server::Context& context) {
      for (const auto mark : rules::AllOf<rules::PERMANENT_MARK>()) {
        if (rules::OPEN_PERMANENT_MARK_MAZE(mark)) server::SetMark(context, mark);
      }
    });
  }
  void MakeRich() {
    Change(player, [](server::Context& context) {
      for (const auto type : rules::AllOf<rules::RESOURCE_TYPE>())
        Earn(context, rules::REWARD_SOURCE::game_master, {{type, 200'000'000}});
    });
  }

  const rules::ConfigManager& tables() { return player.services().config_manager(); }
  // The first that doors may bring.
  const rules::MercenaryRow& Template(const std::function<bool(const rules::MercenaryRow&)>& wanted) {
    for (const rules::MercenaryRow* row : tables().mercenary_library_config) {
      if (wanted(*row)) return *row;
    }
    throw std::logic_error("no such mercenary");
  }
  // Answers the newcomer's instance id.
  int Hire(int template_id) {
    Change(player, [&](server::Context& context) { server::AddMercenary(context, template_id); });
    return troop().GetMercenaryList().rbegin()->first;
  }
  int Hire(const std::function<bool(const rules::MercenaryRow&)>& wanted) { return Hire(Template(wanted).ID); }
  // On the server alone; the mirror learns it with a fresh login.
  void Grow(int instance_id, const std::function<void(pb::MercenaryInfo&)>& change) {
    player.SetUp([&](server::Context& context) { change(server::OwnMercenary(context, instance_id)); });
  }
  void ChangeTroop(const std::function<void(state::Troop&)>& change) {
    player.SetUp([&](server::Context& context) { change(context.Edit<state::Troop>()); });
  }

  // "[pb.rest_mercenary] { formation_id: 1 }" to the server as it stands; the reply's result.
  std::string Answer(const std::string& request);
  // What a refusal must leave as it was: all but the exploring income that passing time brings.
  std::string StateBesidesIncome();
  // The request is refused with that word, and changes nothing.
  void ExpectRefusal(const std::string& request, const std::string& word);

  // The player again, from a fresh login on another phone, which puts the first one out.
  rig::Player& Again() {
    rig::Player& again = world.AddPlayer({.account = player.options().account});
    again.LogIn();
    again.TakePrompts();
    return again;
  }
  // A fresh login on the same phone: the mirrors start again from what the server holds.
  void Relogin() {
    player.mirrors().user->Init();
    player.LogIn();
    player.TakePrompts();
  }

  Troop& troop() { return *player.mirrors().troop; }
  int leader() { return troop().GetLeader()->instance_id; }

  rig::Player& player = Join({.account = "cora"});
};

}  // namespace game
