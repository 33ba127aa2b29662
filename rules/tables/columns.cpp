/*
 * Maps table columns to row fields, with one ReadColumns overload for each row type. Each overload
 * reads from the row that `cells` currently stands on, and the field's type picks the conversion.
 * Columns are found by name, so their order in the table does not matter; the order of the calls
 * decides which error is reported first and, where one limit depends on another field, whether the
 * limit is right. The first cell that does not fit throws and leaves the row partly filled. None
 * of the overloads reads `ID`.
 */
#include "rules/tables/columns.h"

#include <climits>

// The field's name is also the column's name, letter for letter, so renaming a field means
// renaming the column in the table too. Both macros expect variables called `cells` and `row` in
// scope.
#define COLUMN(name) cells.Read(#name, row.name)
// The limits are evaluated at the call, so they may use fields of `row` that were read before. The
// field must be a plain int.
#define COLUMN_BETWEEN(name, least, most) cells.ReadBetween(#name, row.name, least, most)

namespace rules {

// Limits both sides of a sprite sheet, which also keeps their product, at most 65536, well within
// an int.
constexpr int kLargestGrid = 256;

void ReadColumns(const Cells& cells, GoodsRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(icon);
  COLUMN(quality);
}

void ReadColumns(const Cells& cells, ResourceRow& row) {
  // The cast picks the GoodsRow overload for the shared columns. Without it the call would choose
  // this same function again and never end.
  ReadColumns(cells, static_cast<GoodsRow&>(row));
  COLUMN(reward_id);
  COLUMN(daily_limit);
  COLUMN(key);
  COLUMN(user_defined_param);
}

void ReadColumns(const Cells& cells, ItemRow& row) {
  // As for ResourceRow, the cast selects the base overload and prevents endless recursion.
  ReadColumns(cells, static_cast<GoodsRow&>(row));
  COLUMN(icon1);
  COLUMN(rule_type);
  COLUMN(reward_id);
  COLUMN(reward_name);
  COLUMN(carnival);
  COLUMN(daily_limit);
  COLUMN(is_unique);
}

void ReadColumns(const Cells& cells, BagInfoRow& row) {
  COLUMN(level);
  COLUMN(capacity);
  using enum RESOURCE_TYPE;
  // All ten columns must exist even if a level does not use them; a 0 stands for no charge. A row
  // with 50 copper and 0 elsewhere gets a price of one entry.
  row.price = cells.ReadPrice({copper, iron, silver, tin, gold, diamond, ruby, purple_gem, emerald, topaz});
}

void ReadColumns(const Cells& cells, AchievementRow& row) {
  COLUMN(type);
  COLUMN(step);
  COLUMN(need_value);
  COLUMN(reward_type);
  COLUMN(param1);
  COLUMN(param2);
  COLUMN(desc);
}

void ReadColumns(const Cells& cells, MailRow& row) {
  COLUMN(type);
  // Title and content are stored with their "[KEY]" placeholders, which FillMail replaces for each
  // mail.
  COLUMN(title);
  COLUMN(content);
}

void ReadColumns(const Cells& cells, QuestMailRow& row) {
  COLUMN(level);
  COLUMN(title);
  COLUMN(writer);
  COLUMN(content);
}

void ReadColumns(const Cells& cells, ActiveSkillRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(effect_type);
  COLUMN(param);
  COLUMN(ignore_defense);
  COLUMN(have_exhaust);
  COLUMN(ignore_dodge);
  COLUMN(trigger_chance);
  COLUMN(trigger_chance_copy);
  COLUMN(times_limit);
  COLUMN(self_bp_cond1);
  COLUMN(self_bp_cond2);
  COLUMN(enemy_bp_cond1);
  COLUMN(enemy_bp_cond2);
  COLUMN(turn_cond1);
  COLUMN(turn_cond2);
  COLUMN(turn_cond3);
  COLUMN(seal_cond1);
  COLUMN(seal_cond2);
  COLUMN(seal_turn);
  COLUMN(cast_action);
  COLUMN(be_hitted_action);
  COLUMN(dodge_action);
  COLUMN(cast_effect);
  COLUMN(be_hitted_effect);
  COLUMN(end_effect);
  COLUMN(scene_action);
  COLUMN(scene_effect);
}

void ReadColumns(const Cells& cells, PassiveSkillRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(effect_type);
  // What the three parameters mean depends on `effect_type`. For an increase, param1 is the amount
  // for each counted member; for a conversion they are source property, target property and
  // divisor. See SkillManager::AddPassiveSkill.
  COLUMN(param1);
  COLUMN(param2);
  COLUMN(param3);
  // In job, sex and race a 0 means no filter, and in `stack_limit` it means no cap.
  COLUMN(job);
  COLUMN(sex);
  COLUMN(race);
  COLUMN(stack_limit);
}

void ReadColumns(const Cells& cells, CooperativeSkillRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(condition);
  // CheckCoopSkillCanUse lets a skill without requirements pass for any troop, so an empty
  // condition is stopped here, where the error can still name the row.
  if (row.condition.empty()) cells.Fail("condition", "it names no mercenary");
  COLUMN(launch_condition);
  COLUMN(real_skill1);
  COLUMN(real_skill2);
  COLUMN(real_skill3);
}

void ReadColumns(const Cells& cells, RoleActionRow& row) {
  COLUMN(name);
  COLUMN(time);
  COLUMN(time_offset);
  COLUMN(end_time);
  COLUMN(seq_action_id);
  COLUMN(move_direction);
  COLUMN(move_distance);
  COLUMN(move_offset);
  COLUMN(move_damping);
  COLUMN(random_angle);
  COLUMN(is_reset_pos);
  COLUMN(is_turn_around);
  COLUMN(turn_around_freq);
  COLUMN(jump_type);
  COLUMN(jump_height);
  COLUMN(blend_mode);
  COLUMN(init_color);
  COLUMN(end_color);
  COLUMN(init_color_alpha);
  COLUMN(end_color_alpha);
  COLUMN(init_role_alpha);
  COLUMN(end_role_alpha);
  COLUMN(vibration_freq);
  COLUMN(vibration_x);
  COLUMN(vibration_y);
  COLUMN(def_orientation);
  COLUMN(emoticon);
  COLUMN(emoticon_mode);
  COLUMN(end_time_offset);
  COLUMN(jump_offset);
}

void ReadColumns(const Cells& cells, RoleEffectRow& row) {
  COLUMN(name);
  COLUMN(sprite);
  // Columns and rows must be read before `frame_num`, whose upper limit is their product: a grid
  // of 4 by 3 allows at most 12 frames. Read in another order, the limit would come from the
  // values that the row held before.
  COLUMN_BETWEEN(frame_col, 1, kLargestGrid);
  COLUMN_BETWEEN(frame_row, 1, kLargestGrid);
  COLUMN_BETWEEN(frame_num, 0, row.frame_col * row.frame_row);
  COLUMN(frame_speed);
  COLUMN(sound_effect);
}

void ReadColumns(const Cells& cells, SceneActionRow& row) {
  COLUMN(name);
  COLUMN(vibration_freq);
  COLUMN(vibration_x);
  COLUMN(vibration_y);
  COLUMN(vibration_time);
}

void ReadColumns(const Cells& cells, SceneEffectRow& row) {
  COLUMN(name);
  COLUMN(target_color);
  COLUMN(color_alpha);
  COLUMN(color_fade_in_time);
  COLUMN(color_fade_out_time);
  COLUMN(center_pic);
  COLUMN(pic_alpha);
  COLUMN(pic_fade_in_time);
  COLUMN(pic_wait_time);
  COLUMN(pic_fade_out_time);
}

void ReadColumns(const Cells& cells, MercenaryRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(slogan);
  COLUMN(sprite);
  COLUMN_BETWEEN(quality, 1, 6);
  COLUMN(job);
  COLUMN(race);
  COLUMN(sex);
  COLUMN(init_bp);
  COLUMN(bp_factor);
  // Both ends are allowed, so a mercenary has a maximum of at least 1 and at most kMaxWakeup.
  COLUMN_BETWEEN(max_wakeup, 1, kMaxWakeup);
  COLUMN(exp);
  COLUMN(skill1);
  COLUMN(skill2);
  COLUMN(skill3);
  COLUMN(ex_skill1);
  COLUMN(ex_skill2);
  COLUMN(have_artifact);
  COLUMN(artifact_name);
  COLUMN(artifact_icon);
  COLUMN(artifact_annotation);
  COLUMN(artifact_speed);
  COLUMN(artifact_defense);
  COLUMN(artifact_dodge);
  COLUMN(artifact_authority);
  COLUMN(can_fire);
  COLUMN(can_forge_weapon);
  COLUMN(can_upgrade_force);
  COLUMN(can_upgrade_destiny);
  COLUMN(library_mark);
  COLUMN(is_unique);
  COLUMN(soul_chip);
  COLUMN(temple_price);
}

void ReadColumns(const Cells& cells, NameRow& row) {
  // GetDotName takes the surname from one row and the name from another, so the two columns need
  // not belong together.
  COLUMN(name);
  COLUMN(surname);
}

void ReadColumns(const Cells& cells, MercenaryExpRow& row) {
  COLUMN(level);
  COLUMN(wakeup_factor);
}

void ReadColumns(const Cells& cells, WakeupInfoRow& row) {
  COLUMN(wakeup_level);
  using enum RESOURCE_TYPE;
  // Waking up is charged in these two resources alone; a cost in any other would need its column
  // added to this list.
  row.price = cells.ReadPrice({gold_coin, golem});
  COLUMN(damping_level);
  COLUMN(damping_factor);
  COLUMN(accumulated_value);
  COLUMN(basic_value);
}

void ReadColumns(const Cells& cells, WeaponForgeRow& row) {
  COLUMN(level);
  COLUMN(bp_factor);
  using enum RESOURCE_TYPE;
  // The longest of the price lists. It has the resources of the destiny forge and, beyond them,
  // inferno_brimstone and time_sand.
  row.price = cells.ReadPrice({copper, iron, silver, tin, gold, diamond, titan_iron, ruby, purple_gem, emerald,
                               topaz, inferno_brimstone, time_sand});
  // A percentage: 0 and 100 are both valid, 101 is refused.
  COLUMN_BETWEEN(success_chance, 0, 100);
  COLUMN(forge_point);
}

void ReadColumns(const Cells& cells, WeaponForgeExtraRow& row) {
  COLUMN(extra_chance);
  COLUMN(blood_diamond);
}

void ReadColumns(const Cells& cells, DestinyForgeRow& row) {
  COLUMN(level);
  COLUMN(bp_factor);
  COLUMN(need_number);
  using enum RESOURCE_TYPE;
  // Unlike the bag's price, this one includes titan_iron.
  row.price =
      cells.ReadPrice({copper, iron, silver, tin, gold, diamond, titan_iron, ruby, purple_gem, emerald, topaz});
}

void ReadColumns(const Cells& cells, DestinySkillRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(lock_desc);
  COLUMN(icon);
  COLUMN(skill_id);
  COLUMN(require_type);
  COLUMN(require_sub_type);
}

void ReadColumns(const Cells& cells, DestinyLevelRow& row) {
  COLUMN(destiny_point_type);
  COLUMN(level);
  COLUMN(need_point);
  COLUMN(bp);
  COLUMN(only);
  COLUMN(reward_id);
  COLUMN(desc);
}

void ReadColumns(const Cells& cells, AdventureIncomeRow& row) {
  COLUMN(area_id);
  // The cell holds the number of the difficulty; a number without a member in the enum is refused.
  COLUMN(difficulty);
  COLUMN(gold_coin);
  COLUMN(exp);
  COLUMN(extra_gold_coin);
  COLUMN(extra_exp);
}

void ReadColumns(const Cells& cells, AdventureMazeRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(type);
  COLUMN(income_id);
  COLUMN(event_id);
  COLUMN(event_time);
  // INT_MAX leaves the upper end open, so the check only refuses zero and negative times. Code
  // that uses a loaded row can rely on both box times being at least 1 second.
  COLUMN_BETWEEN(box_time1, 1, INT_MAX);
  COLUMN_BETWEEN(box_time2, 1, INT_MAX);
  COLUMN(box_reward1);
  COLUMN(box_reward2);
  COLUMN(max_box_time);
  COLUMN(can_open);
  COLUMN(icon);
  COLUMN(maze_bg_type);
  // A list of names separated by "|", unlike `icon` or `scene`, whose text is kept whole.
  COLUMN(monster_sprites);
  COLUMN(music);
  COLUMN(scene);
}

// Leaves `maze_list_map` untouched, since it is derived from other rows and has no column.
// FindMaze finds nothing until it is filled.
void ReadColumns(const Cells& cells, AreaInfoRow& row) {
  COLUMN(name);
  COLUMN(desc);
  COLUMN(icon);
  COLUMN(bp_limit);
  COLUMN_BETWEEN(maze_position, 1, 3);
  // The loot cells are lists: each run of digits becomes one mercenary template id.
  COLUMN(easy_loot);
  COLUMN(normal_loot);
  COLUMN(hard_loot);
}

void ReadColumns(const Cells& cells, MazeBackgroundRow& row) {
  // `layer` is an array, so this reads five columns, layer1 to layer5. Each must exist, but its
  // cell may be empty.
  COLUMN(layer);
  COLUMN(layer2_type);
}

void ReadColumns(const Cells& cells, EventRow& row) {
  COLUMN(name);
  // Kept raw, markers included; ParseDialogue splits it later, when the item's name is known.
  COLUMN(desc);
  COLUMN(event_type);
  COLUMN(monster_id);
  COLUMN(mercenary_id);
  // Each run of digits is converted to a resource kind, and an unknown number is refused.
  // `need_num` beside it is a list of plain amounts.
  COLUMN(need_resource_id);
  COLUMN(need_num);
  COLUMN(need_item_id);
  COLUMN(fail_cd);
  COLUMN(reward_id);
  COLUMN(reward_times);
  COLUMN(battle_monsters);
  COLUMN(level);
}

void ReadColumns(const Cells& cells, MonsterRow& row) {
  COLUMN(name);
  COLUMN(monster_sprites);
  COLUMN(battle_point);
  COLUMN(speed);
  COLUMN(defense);
  COLUMN(dodge);
  COLUMN(authority);
  // A list of skill ids in one cell, where a mercenary has a column for each skill.
  COLUMN(skill);
  COLUMN(arrangement);
  COLUMN(remarks);
}

void ReadColumns(const Cells& cells, MiningPickaxeRow& row) {
  COLUMN(name);
  COLUMN(destroy_level);
  // Both ends count: 1 and 5 load, 0 and 6 are refused.
  COLUMN_BETWEEN(efficiency, 1, 5);
  COLUMN(max_count);
  // Only the lower end matters here: a recovery time of 0 is refused.
  COLUMN_BETWEEN(recover_time, 1, INT_MAX);
}

void ReadColumns(const Cells& cells, MiningDigInfoRow& row) {
  COLUMN(name);
  COLUMN(destroy_level);
  COLUMN(can_collect);
  COLUMN(need_time);
  // The field is a plain int, so no enum conversion vets it; the range check does that, up to the
  // number of friendship_pt. It also lets 0 through.
  COLUMN_BETWEEN(output_resource_id, 0, NumberOf(RESOURCE_TYPE::friendship_pt));
  COLUMN(output_resource_count);
  COLUMN(strength_pt);
  COLUMN(tnt_count);
  // Column names are matched with their case, so the table must spell minY, maxY and golemLv
  // exactly like this.
  COLUMN(minY);
  COLUMN(maxY);
  COLUMN(weight);
  COLUMN(golemLv);
  COLUMN(effect);
  COLUMN(need_item);
}

// No limits apply beyond the fields' types: text that does not convert is refused, but the size of
// a number is not checked against the other columns.
void ReadColumns(const Cells& cells, MiningQuarryRow& row) {
  COLUMN(name);
  COLUMN(need_layer);
  COLUMN(need_time);
  COLUMN(dig_count);
  COLUMN(tnt_count);
  COLUMN(output_count);
  COLUMN(resource_ids);
  COLUMN(icon);
  COLUMN(reward_id);
}

}  // namespace rules
