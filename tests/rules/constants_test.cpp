#include <gmock/gmock.h>

#include "util/client_constants.h"

namespace rules {
namespace {

namespace client = game::client_constants;

// The names and numbers are read from each declaration's text, which must agree with the compiler's reading.
TEST(Constants, EnumerationsConvertWithACheck) {
  EXPECT_EQ(RESOURCE_TYPE_NAME(1), "gold_coin");
  EXPECT_EQ(RESOURCE_TYPE_NAME(37), "friendship_pt");
  EXPECT_EQ(RESOURCE_TYPE_NAME(38), "");
  EXPECT_EQ(BLOCK_TYPE_NAMES(20), "rock_purple_gold");
  EXPECT_EQ(NameOf(MAIL_PANEL_TYPE::friend_), "friend");
  EXPECT_EQ(FromName<RECRUIT_TYPE_NAME>("magic_door"), RECRUIT_TYPE_NAME::magic_door);
  EXPECT_EQ(FromName<RESOURCE_TYPE>("gold_"), std::nullopt);
  EXPECT_EQ(FromNumber<REWARD_SOURCE>(39), REWARD_SOURCE::cdkey);
  EXPECT_EQ(FromNumber<REWARD_SOURCE>(40), std::nullopt);
  EXPECT_EQ(FromNumber<REWARD_SOURCE>(52), REWARD_SOURCE::vip);
  EXPECT_EQ(FromNumber<client::CARNIVAL_VISIBLE_TYPE>(100), client::CARNIVAL_VISIBLE_TYPE::collect_token);
  EXPECT_EQ(AllOf<REWARD_SOURCE>().size(), 42);
}

TEST(Constants, MarksAndBrackets) {
  EXPECT_EQ(BitOf(PERMANENT_MARK::first_payment_reward), 19);
  EXPECT_EQ(OPEN_PERMANENT_MARK_MAZE(PERMANENT_MARK::quary), 100031);
  EXPECT_EQ(OPEN_PERMANENT_MARK_MAZE(PERMANENT_MARK::first_wakeup), std::nullopt);
  for (const auto& [rank, reward] : {std::pair{0, 0}, {1, 10}, {7, 5}, {100, 4}, {250, 3}, {251, 2}, {5000, 1}}) {
    EXPECT_EQ(LadderRewardOf(rank), reward) << rank;
  }
  EXPECT_EQ(TRANSMIGRATION_COST(4), 140);
  EXPECT_EQ(TRANSMIGRATION_COST(99), 240);
}

TEST(ClientConstants, KeyedTablesCoverTheirKeys) {
  int varied = 0;
  for (const BLOCK_TYPE type : AllOf<BLOCK_TYPE>()) varied += client::RANDOM_BLOCK_SPRITE(type).has_value();
  EXPECT_EQ(varied, 18);
  EXPECT_EQ(client::FIX_BLOCK_SPRITE(BLOCK_TYPE::gem_red), "block/gem_red");
  EXPECT_EQ(client::FIX_BLOCK_SPRITE(BLOCK_TYPE::lava_crust), std::nullopt);
  EXPECT_TRUE(client::STERLING_BLOCK(BLOCK_TYPE::diamond_sterling));
  EXPECT_FALSE(client::BETTER_BLOCK(BLOCK_TYPE::diamond_sterling));

  EXPECT_EQ(client::TEXT_QUALITY_COLOR(99), client::TEXT_QUALITY_COLOR(1));
  EXPECT_EQ(client::ACTIVE_SKILL_ICON_PATH(ACTIVE_SKILL_EFFECT_TYPE::copy_skill), "bg/skill/skill_18.png");
  EXPECT_EQ(client::ACTIVE_SKILL_ICON_PATH(ACTIVE_SKILL_EFFECT_TYPE::merry_christmas), std::nullopt);
  EXPECT_EQ(client::PASSIVE_SKILL_ICON_PATH(PASSIVE_SKILL_EFFECT_TYPE::increase_authority),
            "bg/skill/skill_17.png");
  EXPECT_EQ(client::MAZE_TYPE_ICON(MAZE_TYPE::gold_coin), "icon/explore/mission_icon_gold.png");
  EXPECT_EQ(client::UNLOCAK_FOTMATION_CAPACITY_MAZE(20), 100406);
  EXPECT_EQ(client::UNLOCAK_FOTMATION_CAPACITY_MAZE(25), std::nullopt);
}

}  // namespace
}  // namespace rules
