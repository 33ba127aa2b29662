#include <fmt/core.h>

#include <climits>
#include <functional>

#include "fixture/leaders.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/bbs.h"
#include "logic/bounded.h"
#include "logic/destiny_weapon.h"
#include "logic/mining.h"
#include "logic/social.h"
#include "logic/store.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/bag.pb.h"
#include "protocol/bbs.pb.h"
#include "protocol/destiny_weapon.pb.h"
#include "protocol/duels.pb.h"
#include "protocol/mining.pb.h"
#include "protocol/resource.pb.h"
#include "protocol/reward.pb.h"
#include "protocol/social.pb.h"
#include "protocol/store.pb.h"
#include "protocol/troop.pb.h"
#include "protocol/user.pb.h"
#include "protocol/vip.pb.h"

namespace game {
namespace {

using fixture::Message;

// A reply with a number at the end of its type, then what the game does with it next; each of these overflowed,
// or kept a level or count that no table holds. What the mirror keeps must stay within the rules.
struct Case {
  std::string name;
  std::function<void(rig::Player&)> spoil;
  std::function<int64_t(rig::Player&)> read;
  int64_t least;
  int64_t most;
};

constexpr int kMercenary = 777;

class Bounds : public fixture::LeadersTest {};

TEST_F(Bounds, SpoiledNumbersAreHeldWithinTheRules) {
  const int soul_chip = NumberOf(rules::RESOURCE_TYPE::soul_chip);
  const std::vector<Case> cases = {
      {"camp places rewarded to the end of the type, then a pass's fifty more",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::RewardInfoList>(fmt::format(
             "reward_info_list {{ id: {} param1: {} }}", NumberOf(rules::REWARD_TYPE::camp_capacity), INT_MAX)));
         player.wire().Forge(Message<pb::BuyVipRet>("result: 'success'"));
       },
       [](rig::Player& player) { return player.mirrors().troop->GetCampCapacity(); }, 40, kMostCounted<int>},
      {"arena challenges to the end of the type, then a pass's two more",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryArenaRivalRet>(fmt::format("challenge_num: {}", INT_MAX)));
         player.wire().Forge(Message<pb::BuyVipRet>("result: 'success'"));
       },
       [](rig::Player& player) { return player.mirrors().arena->challenge_num(); }, 0, kMostCounted<int>},
      {"the largest purse of soul chips, then a reward of as many",
       [soul_chip](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryResourceListRet>(fmt::format("soul_chip: {}", INT64_MAX)));
         player.wire().Forge(Message<pb::RewardInfoList>(
             fmt::format("reward_info_list {{ id: {} param1: {} param2: {} }}",
                         NumberOf(rules::REWARD_TYPE::resource), soul_chip, INT64_MAX)));
       },
       [](rig::Player& player) { return Held(player, rules::RESOURCE_TYPE::soul_chip); }, 1, kMostCounted<int64_t>},
      {"a mercenary at the end of every range, asked for one level more",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::NewMercenaryRet>(fmt::format(
             "mercenary_list {{ instance_id: {} template_id: {} level: {} exp: {} wakeup: {} weapon_lv: {} "
             "force_lv: {} }}",
             kMercenary, rules::kLeaderTemplateIds[0], INT_MAX, INT64_MIN, INT_MAX, INT_MAX, INT_MIN)));
         player.mirrors().troop->AllocMercenaryExp(kMercenary, 1);
       },
       [](rig::Player& player) { return player.mirrors().troop->GetMercenaryInfo(kMercenary)->level; }, 1,
       rules::MAX_LEVEL},
      {"experience below none",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::NewMercenaryRet>(
             fmt::format("mercenary_list {{ instance_id: {} template_id: {} level: 1 }}", kMercenary,
                         rules::kLeaderTemplateIds[0])));
         player.wire().Forge(Message<pb::AllocMercenaryExpRet>(
             fmt::format("result: 'success' mercenary_id: {} exp: {}", kMercenary, INT64_MIN)));
         player.mirrors().troop->AllocMercenaryExp(kMercenary, 1);
       },
       [](rig::Player& player) { return player.mirrors().troop->GetMercenaryInfo(kMercenary)->exp; }, 0,
       kMostCounted<int64_t>},
      {"the ten-door count at the end of the type, then one more",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryUserBaseInfoRet>(fmt::format("ten_mercenary_door: {}", INT_MAX)));
         player.wire().Forge(Message<pb::RecruitMercenaryRet>("result: 'success' door_type: 'ten_mercenary_door'"));
       },
       [](rig::Player& player) { return player.mirrors().user->GetTenMercenaryDoorTimes(); }, 0,
       rules::kTenDoorCycle - 1},
      {"a destiny weapon at the end of the type, then forged once more",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryDestinyWeaponRet>(fmt::format("weapon_level: {}", INT_MAX)));
         player.wire().Forge(Message<pb::ForgeDestinyWeaponRet>("result: 'success'"));
       },
       [](rig::Player& player) { return player.mirrors().destiny_weapon->GetWeaponLevel(); }, 0,
       rules::MAX_DESTINY_WEAPON_LV},
      {"invitations below none, then one more sent",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QuerySocialInfoRet>(fmt::format("daily_max_invitation: {}", INT_MIN)));
         player.wire().Forge(Message<pb::InviteFriendRet>("result: 'success' user_id: '5'"));
       },
       [](rig::Player& player) { return player.mirrors().social->GetDailyInvitation(); }, 0, kMostCounted<int>},
      {"a comment liked to the end of the type, then liked once more",
       [](rig::Player& player) {
         player.wire().Forge(
             Message<pb::CommentQueryRet>(fmt::format("type: 1 id: 5 comments {{ id: 9 likeNum: {} }}", INT_MAX)));
         player.mirrors().bbs->CommentLike(rules::COMMENT_TYPE::mercenary, 5, 9);
       },
       [](rig::Player& player) {
         return player.mirrors().bbs->comment_list(rules::COMMENT_TYPE::mercenary, 5).at(0).likeNum;
       },
       0, kMostCounted<int> + 1},
      {"a bag of less than no places that holds an item, so one over full",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryBagInfoRet>(
             fmt::format("level: 1 max_count: {} item_list {{ item_id: 1 template_id: 1000001 }}", INT_MIN)));
       },
       [](rig::Player& player) { return player.mirrors().bag->GetSpaceCount(); }, -1, rules::MAX_BAG_CAPACITY},
      {"quarry slots at the end of the type, then one more unlocked",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryMiningInfoRet>(fmt::format("project_max_count: {}", INT_MAX)));
         player.wire().Forge(Message<pb::UnlockMiningProjectRet>("result: 'success'"));
       },
       [](rig::Player& player) { return player.mirrors().mining->GetMaxProjectCount(); }, 0,
       rules::MAX_PROJECT_COUNT},
      {"digs one short of the end of the type, with a recovery that regains many",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryMiningInfoRet>(
             fmt::format("dig_max_count: {} dig_count: {} dig_recover_time: {}", INT_MAX, INT_MAX - 1, INT_MAX)));
         player.mirrors().mining->Update(1);
       },
       [](rig::Player& player) { return player.mirrors().mining->dig_count(); }, 0, kMostCounted<int>},
      {"a formation of more mercenaries than it has places, one of them twice",
       [](rig::Player& player) {
         std::string roster;
         for (int id = 1; id <= rules::MAX_FORMATION_CAPACITY + 1; ++id) {
           roster +=
               fmt::format("mercenary_list {{ instance_id: {} template_id: {} level: 1 }} formation_info1: {} ", id,
                           rules::kLeaderTemplateIds[0], id);
         }
         player.wire().Forge(Message<pb::QueryTroopInfoRet>(roster + "formation_info1: 1 cur_formation_id: 1"));
       },
       [](rig::Player& player) { return player.mirrors().troop->GetExploringMercenaryNum(1); }, 0,
       rules::MAX_FORMATION_CAPACITY},
      {"goods at the largest price, two bought",
       [](rig::Player& player) {
         player.wire().Forge(Message<pb::QueryStoreInfoRet>(
             fmt::format("time_stamp: 5 goods_list {{ id: 1 type: 1 price: {} }}", INT64_MAX)));
         player.wire().ForgetTraffic();
         player.mirrors().store->BuyGoods(1, 2);
         player.TakePrompts();
       },
       [](rig::Player& player) { return std::ssize(player.wire().Seen<pb::BuyStoreGoods>()); }, 0, 0},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    rig::Player& player = Join();
    each.spoil(player);
    world.Settle();
    const int64_t kept = each.read(player);
    EXPECT_GE(kept, each.least);
    EXPECT_LE(kept, each.most);
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
    world.RemovePlayer(player);
  }
}

}  // namespace
}  // namespace game
