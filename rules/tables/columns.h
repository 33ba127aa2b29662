/*
 * Declares one overload per row type to turn a table line's cells into typed fields, the static
 * type of `row` choosing the columns. Since `ID` and the derived fields are left alone, they have
 * to be set outside these calls. `CarnivalTokenRow` is an alias of `GoodsRow` and shares its
 * overload.
 */
#pragma once

#include "rules/tables/adventure.h"
#include "rules/tables/cells.h"
#include "rules/tables/goods.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/mining.h"
#include "rules/tables/presentation.h"
#include "rules/tables/skills.h"

namespace rules {

// Each fills a row from the columns of the same names, all but `ID` and the derived fields.
void ReadColumns(const Cells& cells, GoodsRow& row);
// Resource and item rows derive from `GoodsRow`, so without overloads of their own the calls would
// still compile through the base and leave the extra fields at their defaults.
void ReadColumns(const Cells& cells, ResourceRow& row);
void ReadColumns(const Cells& cells, ItemRow& row);
void ReadColumns(const Cells& cells, BagInfoRow& row);
void ReadColumns(const Cells& cells, AchievementRow& row);
void ReadColumns(const Cells& cells, MailRow& row);
void ReadColumns(const Cells& cells, QuestMailRow& row);
void ReadColumns(const Cells& cells, ActiveSkillRow& row);
void ReadColumns(const Cells& cells, PassiveSkillRow& row);
// `mercenary_ids` and `mercenary_type_num` stay unset here: a `condition` of 7, 7, 9 calls for {7:
// 2, 9: 1} and 2.
void ReadColumns(const Cells& cells, CooperativeSkillRow& row);
void ReadColumns(const Cells& cells, RoleActionRow& row);
void ReadColumns(const Cells& cells, RoleEffectRow& row);
void ReadColumns(const Cells& cells, SceneActionRow& row);
void ReadColumns(const Cells& cells, SceneEffectRow& row);
void ReadColumns(const Cells& cells, MercenaryRow& row);
void ReadColumns(const Cells& cells, NameRow& row);
void ReadColumns(const Cells& cells, MercenaryExpRow& row);
void ReadColumns(const Cells& cells, WakeupInfoRow& row);
void ReadColumns(const Cells& cells, WeaponForgeRow& row);
void ReadColumns(const Cells& cells, WeaponForgeExtraRow& row);
void ReadColumns(const Cells& cells, DestinyForgeRow& row);
void ReadColumns(const Cells& cells, DestinySkillRow& row);
void ReadColumns(const Cells& cells, DestinyLevelRow& row);
void ReadColumns(const Cells& cells, AdventureIncomeRow& row);
void ReadColumns(const Cells& cells, AdventureMazeRow& row);
void ReadColumns(const Cells& cells, AreaInfoRow& row);
void ReadColumns(const Cells& cells, MazeBackgroundRow& row);
void ReadColumns(const Cells& cells, EventRow& row);
void ReadColumns(const Cells& cells, MonsterRow& row);
// `efficiency` must lie from 1 to 5, since `DigTime` takes it less one as an index into five times
// and `at` throws beyond them.
void ReadColumns(const Cells& cells, MiningPickaxeRow& row);
void ReadColumns(const Cells& cells, MiningDigInfoRow& row);
void ReadColumns(const Cells& cells, MiningQuarryRow& row);

}  // namespace rules
