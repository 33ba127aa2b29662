/*
 * Redeems a gift code by finding the batch that lists it, checking the player's and the code's
 * past use, and granting the batch's rewards. state::GiftCodes remembers one code per batch for
 * the player, while state::SpentGiftCode, keyed by the code, closes a single-use code to everyone.
 */
#include "server/carnival/gift_codes.h"

#include "rules/list_text.h"
#include "rules/strict_utf8.h"
#include "server/rewards.h"
#include "server/state/carnival.pb.h"

namespace server {
namespace {

void TakeRewardByCdkey(Context& context, const pb::TakeRewardByCdkey& request,
                       pb::TakeRewardByCdkeyRet& /*reply*/) {
  Require(rules::DecodeStrictUtf8(request.cdkey()).has_value(), "this_key_not_exist");
  std::string code(rules::FirstWord(request.cdkey()));
  for (char& letter : code) letter = static_cast<char>(std::toupper(letter));
  const auto& batches = context.data().Get<state::GiftCodeData>("gift_codes").batches();
  const auto batch =
      std::ranges::find_if(batches, [&](const auto& each) { return std::ranges::count(each.codes(), code) > 0; });
  Require(batch != batches.end(), "this_key_not_exist");
  // Indexing creates an empty entry for a new batch, so empty means nothing redeemed.
  std::string& redeemed = (*context.Edit<state::GiftCodes>().mutable_redeemed())[batch->name()];
  // The same code again is already_taken; a different code of that batch falls to the next check.
  Require(redeemed != code, "already_taken");
  Require(redeemed.empty(), "cant_use_this_key");
  Require(!context.records().Has<state::SpentGiftCode>(code), "other_player_taken");
  Require(!batch->has_end_time() || context.now() <= batch->end_time(), "out_of_date");

  redeemed = code;
  if (batch->single_use()) context.records().Edit<state::SpentGiftCode>(code).set_user_id(context.user_id());
  GrantIfRoom(context, rules::REWARD_SOURCE::cdkey, {batch->rewards().begin(), batch->rewards().end()});
}

}  // namespace

void AddGiftCodeRoutes(Routes& routes) { routes.On(TakeRewardByCdkey); }

}  // namespace server
