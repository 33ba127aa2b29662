/*
 * Feeds forged server replies to a test player's client and compares the prompts it shows with
 * those expected for each result word. A table row joins a reply's name, a function that forges it
 * and its words. The first test walks the rows with one player, so each check has to drain the
 * prompts before the next word goes in. The second test does the same for the binding box, which
 * it opens in the world before the replies arrive.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixture/game_test.h"
#include "protocol/achievement.pb.h"
#include "protocol/adventure.pb.h"
#include "protocol/bag.pb.h"
#include "protocol/bbs.pb.h"
#include "protocol/carnival.pb.h"
#include "protocol/check_in.pb.h"
#include "protocol/destiny_weapon.pb.h"
#include "protocol/duels.pb.h"
#include "protocol/mail.pb.h"
#include "protocol/merchant.pb.h"
#include "protocol/mining.pb.h"
#include "protocol/payment.pb.h"
#include "protocol/session.pb.h"
#include "protocol/social.pb.h"
#include "protocol/store.pb.h"
#include "protocol/temple.pb.h"
#include "protocol/troop.pb.h"
#include "rig/screens.h"
#include "ui/home/account_bind_panel.h"

namespace game {
namespace {

using Prompts = std::vector<std::string>;

// One reply, and the prompts that each of its result words shows.
struct Reply {
  // Only labels a failed check. The message sent is settled by forge alone, so the two must be
  // kept in step by hand.
  const char* name;
  // Hides the message type behind one signature, so that rows for different protobuf messages can
  // share an array and a loop.
  std::function<void(rig::Player&, const std::string& word)> forge;
  // Each word stands with the exact list of prompts it must bring. An empty list is a check too:
  // collect_mine_ret with bug must show nothing, while refresh_mining_area_ret with the same word
  // shows mining_dig_out_of_range.
  std::vector<std::pair<std::string, Prompts>> words;
};

// No parameter mentions the message type, so it cannot be deduced and each row has to name it, as
// in Forged<pb::OpenBoxRet>().
template <class Message>
std::function<void(rig::Player&, const std::string&)> Forged() {
  return [](rig::Player& player, const std::string& word) {
    // The reply is written as protobuf text with no field but result set: bag_full becomes result:
    // 'bag_full'. The word goes in unescaped, so it must not contain a single quote or a
    // backslash.
    player.wire().Forge(fixture::Message<Message>("result: '" + word + "'"));
  };
}

class Refusals : public fixture::GameTest {};

// Each mirror's table of words, through its real handler: every word shows its own text, and a word that the
// table does not hold shows nothing, or the reply's own catch-all where it has one.
TEST_F(Refusals, EachResultWordShowsThePromptOfItsReply) {
  rig::Player& player = world.AddPlayer();
  player.LogIn();
  // Discards whatever logging in brought up; otherwise it would be counted against the first word
  // of the table.
  player.TakePrompts();
  // A word has a meaning only within its reply: failure gives take_reward_failure for an
  // achievement, ladder_refresh_failure for the arena and cdkey_failure for a key. The made-up
  // unheard_of stands for a word no table holds. It expects nothing except in open_box_ret and
  // recruit_temple_mercenary_ret, whose catch-all answers. Rows without it make no claim about
  // unknown words.
  const Reply kReplies[] = {
      {"complete_achievement_ret",
       Forged<pb::CompleteAchievementRet>(),
       {{"not_enough", {"cant_take_reward_because_cant_meet_condition"}},
        {"failure", {"take_reward_failure"}},
        {"bag_full", {"bag_full"}},
        {"unheard_of", {}}}},
      {"enter_adventure_maze_ret",
       Forged<pb::EnterAdventureMazeRet>(),
       {{"bp_limit", {"adventure_maze_bp_limit"}}, {"unheard_of", {}}}},
      {"open_box_ret",
       Forged<pb::OpenBoxRet>(),
       {{"bag_full", {"adventure_open_box_not_enough_space"}}, {"unheard_of", {"adventure_open_box_failure"}}}},
      {"solve_adventure_event_ret",
       Forged<pb::SolveAdventureEventRet>(),
       {{"already_solved", {"adventure_event_already_solved"}},
        {"not_enough_event_time", {"adventure_event_is_exploring"}},
        {"not_enough_resource", {"resource_general_not_enough"}}}},
      {"refresh_arena_rival_ret",
       Forged<pb::RefreshArenaRivalRet>(),
       {{"failure", {"ladder_refresh_failure"}}, {"unheard_of", {}}}},
      {"challenge_arena_rival_ret",
       Forged<pb::ChallengeArenaRivalRet>(),
       {{"not_enough_count", {"ladder_not_enough_count"}},
        {"rival_info_missing", {"ladder_rival_out_of_date"}},
        {"already_challenge_rival", {"ladder_rival_already_chanllenge"}}}},
      {"challenge_ladder_ret", Forged<pb::ChallengeLadderRet>(), {{"give_reward", {"ladder_is_giving_reward"}}}},
      {"use_item_ret",
       Forged<pb::UseItemRet>(),
       {{"daily_limit", {"bag_use_item_dayly_limit"}},
        {"item_not_found", {"bag_item_not_exist"}},
        {"mining_time_limit", {"mining_is_digging"}},
        {"mining_collect_first", {"mining_collect_resource_first"}},
        {"temple_today_cant_recruit", {"temple_not_enough_recruit_count"}},
        {"unheard_of", {}}}},
      {"upgrade_bag_ret",
       Forged<pb::UpgradeBagRet>(),
       {{"reach_max_level", {"bag_already_max_level"}}, {"unheard_of", {}}}},
      {"bbs_new_ret",
       Forged<pb::BbsNewRet>(),
       {{"failure", {"bbs_notalking"}},
        {"id_not_exist", {"token_error"}},
        {"is_reported", {"discuss_reported"}},
        {"max_length", {"max_length_chars"}},
        {"time_limit", {"tick_limit"}}}},
      {"take_carnival_reward_ret",
       Forged<pb::TakeCarnivalRewardRet>(),
       {{"failure", {"take_reward_failure"}},
        {"not_in_carnival", {"take_carnival_reward_time_is_not"}},
        {"cant_meet_condition", {"cant_take_reward_because_cant_meet_condition"}},
        {"already_taken", {"already_taken_the_reward"}},
        {"bag_full", {"bag_full"}},
        {"unheard_of", {}}}},
      {"take_reward_by_cdkey_ret",
       Forged<pb::TakeRewardByCdkeyRet>(),
       {{"already_taken", {"already_taken_by_myself"}},
        {"cant_use_this_key", {"cant_use_this_key"}},
        {"this_key_not_exist", {"this_key_not_exist"}},
        {"other_player_taken", {"other_player_taken"}},
        {"out_of_date", {"cdkey_out_of_date"}},
        {"bag_full", {"bag_full"}},
        {"server_error", {"cdkey_server_error"}},
        {"channel_error", {"cdkey_channel_error"}},
        {"failure", {"cdkey_failure"}},
        {"unheard_of", {}}}},
      {"take_check_in_reward_ret",
       Forged<pb::TakeCheckInRewardRet>(),
       {{"time_is_not", {"checkin_time_is_not"}}, {"failure", {"checkin_is_complated"}}, {"unheard_of", {}}}},
      {"forge_destiny_weapon_ret",
       Forged<pb::ForgeDestinyWeaponRet>(),
       {{"failure", {"destiny_lack_weapon"}}, {"unheard_of", {}}}},
      {"open_mail_ret",
       Forged<pb::OpenMailRet>(),
       {{"bag_full", {"bag_full"}},
        {"full_friendship_pt", {"full_friendship"}},
        {"failure", {"read_mail_failure"}},
        {"unheard_of", {}}}},
      {"merchant_soul_chip_ret",
       Forged<pb::MerchantSoulChipRet>(),
       {{"order_not_finish", {"merchant_finish_all_order_first"}}, {"unheard_of", {}}}},
      {"refresh_mining_area_ret",
       Forged<pb::RefreshMiningAreaRet>(),
       {{"bug", {"mining_dig_out_of_range"}},
        {"collect_first", {"mining_collect_resource_first"}},
        {"destroy_level", {"mining_lack_destroy_level"}},
        {"explore_first", {"mining_explore_first"}},
        {"not_enough_count", {"mining_not_enough_dig_count"}},
        {"not_enough_layer", {"mining_lack_depth"}},
        {"not_enough_resource", {"resource_general_not_enough"}},
        {"refresh_time_limit", {"mining_cant_refresh_area"}},
        {"time_limit", {"mining_is_digging"}},
        {"unheard_of", {}}}},
      {"collect_mine_ret",
       Forged<pb::CollectMineRet>(),
       {{"time_limit", {"mining_is_digging"}}, {"bug", {}}, {"unheard_of", {}}}},
      {"check_payment_order_ret",
       Forged<pb::CheckPaymentOrderRet>(),
       {{"retry", {"payment_check_order_in_progress"}}, {"unheard_of", {}}}},
      {"finish_apple_order_ret",
       Forged<pb::FinishAppleOrderRet>(),
       {{"timeout", {"payment_finish_order_timeout"}},
        {"invalid", {"payment_finish_order_invalid"}},
        {"unheard_of", {}}}},
      {"invite_friend_ret",
       Forged<pb::InviteFriendRet>(),
       {{"not_find", {"not_find_friend"}},
        {"ban", {"dest_friend_ban_invite"}},
        {"full_friends", {"friend_list_is_full"}},
        {"dest_full_friends", {"dest_friend_list_is_full"}},
        {"already_invite", {"already_invite"}},
        {"unheard_of", {}}}},
      {"accept_invitation_ret",
       Forged<pb::AcceptInvitationRet>(),
       {{"not_find", {"not_find_friend"}},
        {"full_friends", {"friend_list_is_full"}},
        {"dest_full_friends", {"dest_friend_list_is_full"}},
        {"has_been_your_friend", {"has_been_your_friend"}},
        {"unheard_of", {}}}},
      {"send_gift_ret",
       Forged<pb::SendGiftRet>(),
       {{"full_friendship", {"full_friendship"}}, {"failure", {"send_gift_failure"}}, {"unheard_of", {}}}},
      {"buy_store_goods_ret",
       Forged<pb::BuyStoreGoodsRet>(),
       {{"not_sale", {"store_goods_not_sale"}}, {"unheard_of", {}}}},
      {"recruit_temple_mercenary_ret",
       Forged<pb::RecruitTempleMercenaryRet>(),
       {{"mercenary_not_in_temple", {"temple_mercenary_not_exist"}},
        {"unheard_of", {"temple_not_enough_recruit_count"}}}},
      {"library_recruit_ret",
       Forged<pb::LibraryRecruitRet>(),
       {{"not_enough_resource", {"mercenary_library_recruit_not_enough"}}, {"unheard_of", {}}}},
      {"transmigrate_mercenary_ret",
       Forged<pb::TransmigrateMercenaryRet>(),
       {{"failure", {"mercenary_trans_not_enough_wakeup"}},
        {"wakeup_reach_max", {"mercenary_wakeup_reach_max"}},
        {"unheard_of", {}}}},
      {"rest_mercenary_ret",
       Forged<pb::RestMercenaryRet>(),
       {{"already_in_exploring_list", {"mercenary_already_in_formation"}},
        {"cant_fire", {"mercenary_cant_fire"}},
        {"cant_fire_a_exploring_mercenary", {"mercenary_cant_fire_in_formation"}},
        {"cant_forge_weapon", {"mercenary_cant_forge_weapon"}},
        {"cant_select_self", {"mercenary_cant_select_self"}},
        {"exploring_list_is_full", {"mercenary_formation_list_is_full"}},
        {"failure", {"unknown_error"}},
        {"force_lv_reach_max", {"mercenary_force_lv_reach_max"}},
        {"forge_failure", {"mercenary_weapon_forge_failure"}},
        {"is_not_in_exploring_list", {"mercenary_not_in_formation"}},
        {"must_have_a_mercenary_in_exploring_list", {"must_have_a_mercenary_in_formation"}},
        {"wakeup_reach_max", {"mercenary_wakeup_reach_max"}},
        {"weapon_lv_reach_max", {"mercenary_weapon_lv_reach_max"}},
        {"unheard_of", {}}}},
  };
  for (const Reply& reply : kReplies) {
    for (const auto& [word, prompts] : reply.words) {
      // No world step runs between forging and reading, so the prompt has to be out by the time
      // this call returns.
      reply.forge(player, word);
      // TakePrompts must empty what it returns: in use_item_ret, mining_is_digging would otherwise
      // still be there when mining_collect_first is checked. Whole lists are compared, so a prompt
      // too many fails as surely as a missing one. EXPECT rather than ASSERT lets the walk go on
      // after a wrong word.
      EXPECT_EQ(player.TakePrompts(), prompts) << reply.name << ' ' << word;
    }
  }
}

// A screen that hears a word from an event keeps its table as a mirror does: the binding box, whose other
// words are an unknown error.
TEST_F(Refusals, TheBindingBoxShowsTheTextOfItsWord) {
  rig::Player& player = world.AddPlayer();
  // The box is a sub-panel of the world, so the player is brought there before the event that
  // opens it is sent.
  rig::EnterWorld(player);
  player.services().graphic.DispatchEvent(event::ShowWorldSubPanel{screen::AccountBindPanel{}});
  // Prompts from entering the world or opening the box are taken here, so they cannot mix with
  // those of the first word.
  player.TakePrompts();
  // Only the first element spells out std::pair. It fixes the element type as a pair of const
  // char*, and the bare braces after it convert to that type; with bare braces alone the loop
  // would have nothing to deduce from.
  for (const auto& [word, prompt] : {std::pair{"invalid_pwd", "account_bind_invalid_pwd"},
                                     {"invalid_account", "account_bind_already_create_leader"},
                                     {"unheard_of", "unknown_error"}}) {
    // The std::string is needed because word is a const char* here, and two character pointers
    // cannot be added.
    player.wire().Forge(fixture::Message<pb::BindAccountRet>(std::string("result: '") + word + "'"));
    // The box is opened once for all three words, so it must answer each reply afresh. Here
    // unheard_of gives unknown_error, where a table such as that of upgrade_bag_ret gives nothing.
    EXPECT_EQ(player.TakePrompts(), Prompts{prompt}) << word;
  }
}

}  // namespace
}  // namespace game
