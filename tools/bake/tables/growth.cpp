#include <fmt/core.h>

#include "bake/tables/generators.h"
#include "rules/constants.h"

namespace bake {
namespace {

// Level n takes n times the experience of level 1. Past this level each takes 3% more for every level beyond it,
// which keeps the last levels a long goal.
constexpr int kLastPlainLevel = 30;
constexpr int kSteepening = 3;

void GenerateExperience(Sheet& levels) {
  for (int stage = 1; stage <= rules::kMaxWakeup; ++stage) {
    const std::string column = fmt::format("wakeup_factor{}", stage);
    const int64_t first = levels.At(1).Number(column);
    int64_t total = 0;
    for (int level = 1; level <= rules::MAX_LEVEL; ++level) {
      total += first * level * (100 + kSteepening * std::max(0, level - kLastPlainLevel)) / 100;
      levels[level].Fill("level", level).Fill(column, total);
    }
  }
}

// The first points of chance are cheap, and certainty is dear.
int PriceOfChance(int points) {
  if (points <= 20) return (points + 1) / 2;
  if (points <= 40) return points - 10;
  if (points <= 50) return 30 + 3 * (points - 40);
  if (points <= 60) return 60 + 9 * (points - 50);
  return 150 + 15 * (points - 60);
}

struct Quality {
  int init_bp;
  int bp_percent;
  int max_wakeup;
  int soul_chip;
};
constexpr std::array<Quality, 6> kQualities = {{{40, 80, 2, 2},
                                                {70, 100, 3, 8},
                                                {110, 125, 4, 30},
                                                {180, 155, 5, 120},
                                                {280, 190, 5, 500},
                                                {400, 230, 5, 1500}}};
constexpr int kTempleMarkup = 4;

void GenerateMercenary(SheetRow& row) {
  const int64_t tier = row.Number("quality");
  const Quality& quality = kQualities.at(tier - 1);
  // Within a quality, those who start stronger grow more slowly.
  const int64_t lean = row.Number("ID") % 5 - 2;
  row.Fill("init_bp", quality.init_bp * (100 - 10 * lean) / 100)
      .Fill("bp_factor", fmt::format("{}", static_cast<double>(quality.bp_percent + 3 * lean) / 100))
      .Fill("max_wakeup", quality.max_wakeup)
      .Fill("can_upgrade_force", tier >= NumberOf(rules::MERCENARY_QUALITY::legend))
      .Fill("soul_chip", quality.soul_chip)
      .Fill("temple_price", quality.soul_chip * kTempleMarkup);
}

}  // namespace

void GenerateGrowth(Book& book) {
  GenerateExperience(book["mercenary_exp"]);
  for (int points = 1; points <= 100; ++points) {
    book["weapon_forge_extra"][points].Fill("extra_chance", points).Fill("blood_diamond", PriceOfChance(points));
  }
  for (auto& [id, row] : book["mercenary"].rows()) GenerateMercenary(row);
}

}  // namespace bake
