#include "rules/config_manager.h"

#include <fmt/core.h>

#include <algorithm>

#include "rules/tables/columns.h"

namespace rules {
namespace {

// Which ids a table must have: any, or 1, 2, 3 and so on, perhaps exactly `count` of them.
struct Form {
  bool is_sequence;
  size_t count = 0;
};
constexpr Form kMap = {false};
constexpr Form Sequence(size_t count = 0) { return {true, count}; }

template <typename Row>
void Load(Table<Row>& table, const std::string& name, Form form, const ConfigManager::ReadFile& read_file) {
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
    if (form.is_sequence && id != std::ssize(rows)) cells.Fail("ID", fmt::format("row {} is missing", rows.size()));
    ReadColumns(cells, rows.back());
  }
  if (form.count != 0 && rows.size() != form.count) {
    throw TableError(file, std::to_string(std::min(rows.size(), form.count) + 1), "ID",
                     fmt::format("the table must have {} rows", form.count));
  }
  table = Table<Row>(file, std::move(rows));
}

}  // namespace

ConfigManager::ConfigManager(const ReadFile& read_file) {
#define LOAD(name, form) Load(name##_config, #name, form, read_file)
  LOAD(resource, Sequence(AllOf<RESOURCE_TYPE>().size()));
  LOAD(adventure_maze, kMap);
  LOAD(event, kMap);
  LOAD(mercenary, kMap);
  LOAD(active_skill, kMap);
  LOAD(passive_skill, kMap);
  LOAD(cooperative_skill, kMap);
  LOAD(monster, kMap);
  LOAD(mercenary_exp, Sequence(MAX_LEVEL));
  LOAD(scene_effect, kMap);
  LOAD(scene_action, Sequence());
  LOAD(role_effect, kMap);
  LOAD(role_action, kMap);
  LOAD(wakeup_info, Sequence(kMaxWakeup));
  LOAD(mining_dig_info, Sequence(AllOf<BLOCK_TYPE>().size()));
  LOAD(mining_pickaxe, Sequence(9));
  LOAD(mining_quarry, Sequence(12));
  LOAD(item, kMap);
  LOAD(bag_info, Sequence(34));
  LOAD(weapon_forge, Sequence(MAX_WEAPON_LV + 1));
  LOAD(weapon_forge_extra, Sequence(100));
  LOAD(destiny_level, Sequence());
  LOAD(destiny_skill, Sequence(MAX_DESTINY_WEAPON_ID));
  LOAD(destiny_forge, Sequence(MAX_DESTINY_WEAPON_LV + 1));
  LOAD(area_info, Sequence(MAX_AREA_NUM));
  LOAD(adventure_income, Sequence());
  LOAD(maze_background, Sequence());
  Table<AchievementRow> achievements;
  Load(achievements, "achievement", Sequence(), read_file);
  ParseAchievement(achievements);
  LOAD(carnival_token, Sequence());
  LOAD(quest_mail, kMap);
  LOAD(quest_random_mail, kMap);
  LOAD(mail, Sequence());
  LOAD(name, Sequence());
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
    if (area_info_config.Find(income->area_id) == nullptr) {
      throw TableError(adventure_income_config.file_, std::to_string(income->ID), "area_id",
                       fmt::format("{}conf.area_id == nil", income->area_id));
    }
    AreaInfoRow& area = area_info_config.rows_[income->area_id - 1];
    // The tables hold one maze for each area, difficulty and type; a second would take the first's place.
    area.maze_list_map[income->difficulty][maze.type] = &maze;
  }
}

}  // namespace rules
