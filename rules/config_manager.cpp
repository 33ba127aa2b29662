#include "rules/config_manager.h"

#include <fmt/core.h>

#include <algorithm>

#include "rules/tables/columns.h"

namespace rules {
namespace {

// Rows are kept in the order of their ids. A table that should run 1, 2, 3 and so on but has a gap, or that has
// more or fewer rows than the design gives it, still loads: readers look a row up by its id and find nothing where
// the data has nothing.
template <typename Row>
void Load(Table<Row>& table, const std::string& name, const ConfigManager::ReadFile& read_file) {
  const std::string file = "config/" + name + ".csv";
  const std::optional<std::string> text = read_file(file);
  if (!text) throw TableError(file + " is missing");

  const Csv csv = Csv::Parse(file, *text);
  Cells cells(file, csv);
  std::map<int, const std::vector<std::string>*> lines;
  for (const auto& line : csv.rows) {
    cells.MoveTo(line);
    int id = 0;
    cells.Read("ID", id);
    if (!lines.emplace(id, &line).second) cells.Fail("ID", "the id is used twice");
  }

  std::vector<Row> rows;
  rows.reserve(lines.size());
  for (const auto& [id, line] : lines) {
    cells.MoveTo(*line);
    rows.emplace_back().ID = id;
    ReadColumns(cells, rows.back());
  }
  table = Table<Row>(file, std::move(rows));
}

}  // namespace

ConfigManager::ConfigManager(const ReadFile& read_file) {
#define LOAD(name) Load(name##_config, #name, read_file)
  LOAD(resource);
  LOAD(adventure_maze);
  LOAD(event);
  LOAD(mercenary);
  LOAD(active_skill);
  LOAD(passive_skill);
  LOAD(cooperative_skill);
  LOAD(monster);
  LOAD(mercenary_exp);
  LOAD(scene_effect);
  LOAD(scene_action);
  LOAD(role_effect);
  LOAD(role_action);
  LOAD(wakeup_info);
  LOAD(mining_dig_info);
  LOAD(mining_pickaxe);
  LOAD(mining_quarry);
  LOAD(item);
  LOAD(bag_info);
  LOAD(weapon_forge);
  LOAD(weapon_forge_extra);
  LOAD(destiny_level);
  LOAD(destiny_skill);
  LOAD(destiny_forge);
  LOAD(area_info);
  LOAD(adventure_income);
  LOAD(maze_background);
  Table<AchievementRow> achievements;
  Load(achievements, "achievement", read_file);
  ParseAchievement(achievements);
  LOAD(carnival_token);
  LOAD(quest_mail);
  LOAD(quest_random_mail);
  LOAD(mail);
  LOAD(name);
#undef LOAD

  ParsePassiveSkill();
  ParseCoopSkill();
  ParseMercenaryLibrary();
  ParseMaze();
}

ConfigManager::~ConfigManager() = default;

const AchievementRow* ConfigManager::FindAchievement(ACHIEVEMENT_TYPE type, int step) const {
  const auto group = achievement_config.find(type);
  if (group == achievement_config.end() || step < 1 || step > std::ssize(group->second)) return nullptr;
  return &group->second[step - 1];
}

void ConfigManager::ParseAchievement(const Table<AchievementRow>& rows) {
  for (const AchievementRow& row : rows) achievement_config[row.type].push_back(row);
  for (auto& [type, steps] : achievement_config) {
    // The server's count of claimed steps is used as a position in the group, so the steps of a type are
    // written 1, 2, ... in the table; the load only orders them.
    std::ranges::stable_sort(steps, {}, &AchievementRow::step);
  }
}

void ConfigManager::ParsePassiveSkill() {
  for (PassiveSkillRow& skill : passive_skill_config.rows_) {
    skill.is_special = skill.effect_type == PASSIVE_SKILL_EFFECT_TYPE::convert_property || skill.sex != 0 ||
                       skill.job != 0 || skill.race != 0;
  }
}

void ConfigManager::ParseCoopSkill() {
  for (CooperativeSkillRow& skill : cooperative_skill_config.rows_) {
    for (const int template_id : skill.condition) ++skill.mercenary_ids[template_id];
    skill.mercenary_type_num = static_cast<int>(skill.mercenary_ids.size());
  }
}

void ConfigManager::ParseMercenaryLibrary() {
  for (const MercenaryRow& row : mercenary_config) {
    if (row.library_mark) mercenary_library_config.push_back(&row);
  }
  std::ranges::stable_sort(mercenary_library_config, std::greater{}, &MercenaryRow::quality);
}

void ConfigManager::ParseMaze() {
  for (const AdventureMazeRow& maze : adventure_maze_config) {
    const AdventureIncomeRow* income = adventure_income_config.Find(maze.income_id);
    if (income == nullptr) continue;
    // Looked up by id, not by place: a gap in the areas leaves the others where their ids put them.
    const auto area = std::ranges::find(area_info_config.rows_, income->area_id, &AreaInfoRow::ID);
    if (area == area_info_config.rows_.end()) {
      throw TableError(adventure_income_config.file_, std::to_string(income->ID), "area_id",
                       fmt::format("{}conf.area_id == nil", income->area_id));
    }
    // The tables hold one maze for each area, difficulty and type; a second would take the first's place.
    area->maze_list_map[income->difficulty][maze.type] = &maze;
  }
}

}  // namespace rules
