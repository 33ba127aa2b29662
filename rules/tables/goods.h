#pragma once

#include <cstdint>
#include <string>

#include "rules/constants.h"

namespace rules {

// The quality of items that have no colour. Colour tables treat it as quality 1.
inline constexpr int kPlainQuality = 99;

// What resources, items and tokens share, so that one icon can show any of them.
struct GoodsRow {
  int ID = 0;
  std::string name;
  std::string desc;
  std::string icon;  // An atlas frame.
  int quality = 1;
};

struct ResourceRow : GoodsRow {
  int reward_id = 0;  // The server's reward group for using one; 0 if it cannot be used.
  bool daily_limit = false;
  std::string key;
  int user_defined_param = 0;
};

struct ItemRow : GoodsRow {
  std::string icon1;
  ITEM_RULE rule_type = ITEM_RULE::normal;
  int reward_id = 0;
  std::string reward_name;
  bool carnival = false;
  bool daily_limit = false;
  bool is_unique = false;
};

using CarnivalTokenRow = GoodsRow;

struct BagInfoRow {
  int ID = 0;
  int level = 0;
  int capacity = 0;
  Price price;  // Of the next level; meaningless in the last row.
};

struct AchievementRow {
  int ID = 0;
  ACHIEVEMENT_TYPE type = ACHIEVEMENT_TYPE::arena_win1;
  int step = 0;
  int64_t need_value = 0;  // For `maze`, the id of the maze to clear.
  REWARD_TYPE reward_type = REWARD_TYPE::resource;
  int param1 = 0;
  int64_t param2 = 0;
  std::string desc;
};

// A mail template. "[KEY]" in its texts stands for a value that each mail supplies.
struct MailRow {
  int ID = 0;
  int type = 0;
  std::string title;
  std::string content;
};

struct QuestMailRow {
  int ID = 0;
  int level = 0;
  std::string title;
  std::string writer;
  std::string content;
};

}  // namespace rules
