/*
 * Holds the temple's mercenary offers and recruits from them for soul chips. MercenaryQuery
 * fetches the offers once, and OnOffers stores them and calls it again to open the screen; a
 * refresh reply replaces the offers alone. RecruitMercenary checks camp space, the daily tag, the
 * offer and the price before it sends, and OnRecruited sets the tag once the server agrees.
 */
#include "logic/temple.h"

#include <algorithm>

#include "logic/bounded.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/temple.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused recruit tells the player, beside the lack of its price and a full camp; any other refusal is the
// day's count.
constexpr Refusal kRecruitRefusals[] = {
    {"mercenary_not_in_temple", "temple_mercenary_not_exist"},
};

}  // namespace

template <class Message>
void Temple::Load(const Message& message) {
  // A reply without offers leaves the old ones in place.
  if (message.mercenarys().empty()) return;
  temple_mercenarys_.clear();
  for (const pb::TempleOffer& offer : message.mercenarys()) {
    // Offers without a table row are skipped, so the template_info of a stored offer is not null.
    if (const auto* row = tables().mercenary_config.Find(offer.template_id())) {
      temple_mercenarys_[row->ID] = {row, Counted(offer.new_price()), offer.quality()};
    } else {
      Log("unknown temple offer " + std::to_string(offer.template_id()));
    }
  }
}

void Temple::Init() {
  has_query_ = false;
  temple_mercenarys_.clear();
  network_.RegisterEvent([this](const pb::QueryTempleMercenaryRet& reply) { OnOffers(reply); });
  network_.RegisterEvent([this](const pb::RefreshTempleRet& reply) { Load(reply); });
  network_.RegisterEvent([this](const pb::RecruitTempleMercenaryRet& reply) { OnRecruited(reply); });
}

std::optional<int64_t> Temple::GetTempleMercenaryPrice(int template_id) const {
  if (!temple_mercenarys_.contains(template_id)) return std::nullopt;
  return temple_mercenarys_.at(template_id).new_price;
}

void Temple::MercenaryQuery() {
  if (!has_query_) return network_.Send(pb::QueryTempleMercenary{});
  graphic_.DispatchEvent(event::ShowWorldSubScene{screen::TempleSubScene{}});
}

void Temple::OnOffers(const pb::QueryTempleMercenaryRet& reply) {
  // has_query_ stays false here, so the next MercenaryQuery asks the server again.
  if (reply.mercenarys().empty()) return;
  const bool has_king = std::ranges::count(reply.mercenarys(), NumberOf(rules::MERCENARY_QUALITY::king_leader),
                                           &pb::TempleOffer::quality) > 0;
  graphic_.DispatchEvent(event::RemindWorldSubScene{event::RemindWorldSubScene::kRecruitTab, has_king});
  graphic_.DispatchEvent(event::RemindRecruitTemple{has_king});
  Load(reply);
  // The flag is set before the call, so MercenaryQuery opens the screen instead of sending again.
  // If it was set already, the reply just updates the offers and reminders.
  if (!std::exchange(has_query_, true)) MercenaryQuery();
}

void Temple::RecruitMercenary(int template_id) {
  if (!troop_.CheckMercenaryNum()) return;
  // Comes before the tag is read, so that the check below sees the state after the day's clearing.
  user_->DailyClear();
  if (user_->GetDailyTag(rules::DAILY_TAG::temple_recruit)) return Prompt("temple_not_enough_recruit_count");
  const auto price = GetTempleMercenaryPrice(template_id);
  if (!price) return Prompt("temple_mercenary_not_exist");
  if (!resource_.CheckResourceNum(Resource::Type::soul_chip, *price, true)) return;
  pb::RecruitTempleMercenary request;
  request.set_template_id(template_id);
  // at() finds the entry, because the price above came from the same one.
  request.set_quality(temple_mercenarys_.at(template_id).new_quality);
  network_.Send(request);
}

void Temple::OnRecruited(const pb::RecruitTempleMercenaryRet& reply) {
  if (reply.result() == "resource_is_not_enough")
    return resource_.ShowLackResourcePrompt(Resource::Type::soul_chip);
  if (PromptFor(reply.result(), kRecruitRefusals)) return;
  if (reply.result() == "not_enough_mercenary_space") return troop_.ShowCampFullPrompt();
  // This catch-all has to follow the refusals with prompts of their own, or it would hide them.
  if (reply.result() != "success") return Prompt("temple_not_enough_recruit_count");
  user_->SetDailyTag(rules::DAILY_TAG::temple_recruit);
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
  graphic_.DispatchEvent(event::TempleRecruitSuccess{});
}

}  // namespace game
