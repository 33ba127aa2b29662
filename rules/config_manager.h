#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/table.h"
#include "rules/tables/adventure.h"
#include "rules/tables/goods.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/mining.h"
#include "rules/tables/presentation.h"
#include "rules/tables/skills.h"

namespace rules {

// The game's design: all data tables in one language, and the indexes derived from them.
//
// It is whole once constructed and is then only ever handed out as const, so threads and players can share
// one. What changes while playing (token counts, temple prices, medal prizes) lives with its feature.
class ConfigManager {
 public:
  // Answers the content of a file such as "config/item.csv", or nothing if there is none.
  using ReadFile = std::function<std::optional<std::string>(const std::string& name)>;

  // Throws TableError when a table is missing or broken.
  explicit ConfigManager(const ReadFile& read_file);
  ~ConfigManager();
  ConfigManager(const ConfigManager&) = delete;
  ConfigManager& operator=(const ConfigManager&) = delete;

  const ResourceRow& Resource(RESOURCE_TYPE type) const { return resource_config.At(NumberOf(type)); }
  const MiningDigInfoRow& Block(BLOCK_TYPE type) const { return mining_dig_info_config.At(NumberOf(type)); }
  // Null past the type's last step.
  const AchievementRow* FindAchievement(ACHIEVEMENT_TYPE type, int step) const;

  Table<ResourceRow> resource_config;
  Table<AdventureMazeRow> adventure_maze_config;
  Table<EventRow> event_config;
  Table<MercenaryRow> mercenary_config;
  Table<ActiveSkillRow> active_skill_config;
  Table<PassiveSkillRow> passive_skill_config;
  Table<CooperativeSkillRow> cooperative_skill_config;
  Table<MonsterRow> monster_config;
  Table<MercenaryExpRow> mercenary_exp_config;
  Table<SceneEffectRow> scene_effect_config;
  Table<SceneActionRow> scene_action_config;
  Table<RoleEffectRow> role_effect_config;
  Table<RoleActionRow> role_action_config;
  Table<WakeupInfoRow> wakeup_info_config;
  Table<MiningDigInfoRow> mining_dig_info_config;
  Table<MiningPickaxeRow> mining_pickaxe_config;
  Table<MiningQuarryRow> mining_quarry_config;
  Table<ItemRow> item_config;
  Table<BagInfoRow> bag_info_config;
  Table<WeaponForgeRow> weapon_forge_config;
  Table<WeaponForgeExtraRow> weapon_forge_extra_config;
  Table<DestinyLevelRow> destiny_level_config;
  Table<DestinySkillRow> destiny_skill_config;
  Table<DestinyForgeRow> destiny_forge_config;
  Table<AreaInfoRow> area_info_config;
  Table<AdventureIncomeRow> adventure_income_config;
  Table<MazeBackgroundRow> maze_background_config;
  // Each type's steps, in order.
  std::map<ACHIEVEMENT_TYPE, std::vector<AchievementRow>> achievement_config;
  Table<CarnivalTokenRow> carnival_token_config;
  Table<QuestMailRow> quest_mail_config;
  Table<QuestMailRow> quest_random_mail_config;
  Table<MailRow> mail_config;
  Table<NameRow> name_config;

  // The templates with `library_mark`: highest quality first, then by id.
  std::vector<const MercenaryRow*> mercenary_library_config;

 private:
  void ParseAchievement(const Table<AchievementRow>& rows);
  void ParsePassiveSkill();
  void ParseCoopSkill();
  void ParseMercenaryLibrary();
  void ParseMaze();
};

}  // namespace rules
