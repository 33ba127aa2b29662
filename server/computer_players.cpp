#include "server/computer_players.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "rules/config_manager.h"
#include "rules/list_text.h"
#include "rules/skill_manager.h"

namespace server {
namespace {

constexpr int kIdBase = 900'000'000;
// Battle points fall by the same ratio from each player to the next.
constexpr double kStrongest = 3'000'000;
constexpr double kWeakest = 300;

// Each computer player has a name of their own while the name table has as many pairs of halves as there are
// players: the pairs are numbered, and the players take them a long stride apart, coprime with their count, so
// that no two share a pair and those next to each other in a list share neither half.
std::pair<int, int> NameIds(const rules::Table<rules::NameRow>& names, int number) {
  const int rows = names.size();
  if (rows == 0) return {0, 0};
  const int pairs = rows * rows;
  int stride = pairs * 4 / 9 + 1;
  while (std::gcd(stride, pairs) != 1) ++stride;
  const int pair = static_cast<int>((static_cast<int64_t>(number - 1) * stride) % pairs);
  const auto row = [&](int index) { return (names.begin() + index)->ID; };
  return {row(pair / rows), row(pair % rows)};
}

}  // namespace

std::string ComputerPlayer::Name(const rules::ConfigManager& tables) const {
  return tables.name_config.At(surname_id).surname + tables.name_config.At(name_id).name;
}

std::string ComputerPlayer::DotName() const { return std::to_string(surname_id) + "|" + std::to_string(name_id); }

ComputerPlayer MakeComputerPlayer(const rules::ConfigManager& tables, int number) {
  Dice dice(number);
  const double strength = static_cast<double>(kComputerPlayerCount - number) / (kComputerPlayerCount - 1);
  const auto [surname_id, name_id] = NameIds(tables.name_config, number);
  ComputerPlayer player{number, ComputerPlayerId(number), surname_id, name_id};

  const int best_quality = 2 + static_cast<int>(strength * 4.5);
  std::vector<const rules::MercenaryRow*> hired = tables.mercenary_library_config;
  std::erase_if(hired,
                [&](const auto* row) { return row->quality > best_quality || row->quality < best_quality - 2; });
  dice.Shuffle(hired);
  hired.insert(hired.begin(), &tables.mercenary_config.At(dice.Pick(rules::kLeaderTemplateIds)));
  const auto size = static_cast<size_t>(3 + strength * strength * (rules::MAX_FORMATION_CAPACITY - 3));
  hired.resize(std::min(size, hired.size()));

  std::vector<rules::TroopMember> members;
  for (const rules::MercenaryRow* row : hired) {
    members.push_back({row, {}});
    player.template_id_list.push_back(row->ID);
  }
  const rules::TroopPropertyHolder troop = rules::SkillManager(tables).CalcTroopProperty(members);
  player.fighter = {{std::llround(kWeakest * std::pow(kStrongest / kWeakest, strength)), troop.properties},
                    troop.active_skill_list};
  // Lists show a player by the first of their troop. Every computer player's leader is one of the two leaders'
  // figures, so their first hired mercenary goes first, and a list of rivals shows troops as varied as the
  // mercenaries themselves. The battle is the same whatever the order.
  if (player.template_id_list.size() > 1) std::swap(player.template_id_list[0], player.template_id_list[1]);
  return player;
}

std::string ComputerPlayerId(int number) { return std::to_string(kIdBase + number); }

std::optional<int> ComputerPlayerNumber(const std::string& user_id) {
  const int id = rules::ParseNumber<int>(user_id).value_or(0);
  if (id <= kIdBase || id > kIdBase + kComputerPlayerCount || user_id != std::to_string(id)) return std::nullopt;
  return id - kIdBase;
}

int ComputerPlayerNear(double battle_point) {
  const double strength =
      std::log(std::clamp(battle_point, kWeakest, kStrongest) / kWeakest) / std::log(kStrongest / kWeakest);
  return kComputerPlayerCount - static_cast<int>(std::lround(strength * (kComputerPlayerCount - 1)));
}

}  // namespace server
