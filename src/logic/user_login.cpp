/*
 * Fills the mirrors after login and creates the player's leader. Query lines up one request for
 * each kind of data, and PollQueryMsg, called again and again, sends them one at a time, each
 * after the reply to the last. CreateLeader checks the name by its code points, which Utf8to32
 * decodes, before asking the server; OnLeaderCreated then reports the outcome.
 */
#include <algorithm>

#include "logic/payment.h"
#include "logic/user.h"
#include "protocol/achievement.pb.h"
#include "protocol/adventure.pb.h"
#include "protocol/bag.pb.h"
#include "protocol/carnival.pb.h"
#include "protocol/check_in.pb.h"
#include "protocol/destiny_weapon.pb.h"
#include "protocol/game_config.pb.h"
#include "protocol/mail.pb.h"
#include "protocol/mining.pb.h"
#include "protocol/notice.pb.h"
#include "protocol/payment.pb.h"
#include "protocol/quest.pb.h"
#include "protocol/resource.pb.h"
#include "protocol/social.pb.h"
#include "protocol/store.pb.h"
#include "protocol/troop.pb.h"
#include "protocol/user.pb.h"
#include "protocol/vip.pb.h"
#include "rules/leader_name.h"
#include "util/logger.h"
#include "util/network.h"

namespace game {

template <class Request>
void User::CacheQueryMsg(Request request) {
  // The lambda keeps its own copy of the request, which is sent long after the caller's has gone.
  query_queue_.push_back({protocol::NameOf(request), [this, request] { network_.Send(request); }});
}

void User::Query() {
  query_queue_.clear();
  // Without this a new round would wait for a reply that belongs to the old one, and its first
  // query would not go out.
  waiting_msg_name_.clear();
  // The troop's battle points need the base record and the destiny level.
  CacheQueryMsg(pb::QueryUserBaseInfo{});
  CacheQueryMsg(pb::QueryDestinyWeapon{});
  CacheQueryMsg(pb::QueryResourceList{});
  CacheQueryMsg(pb::QueryTroopInfo{});
  CacheQueryMsg(pb::QueryAdventureMazeList{});
  CacheQueryMsg(pb::QueryAchievementList{});
  CacheQueryMsg(pb::QueryMiningInfo{});
  CacheQueryMsg(pb::QueryBagInfo{});
  CacheQueryMsg(pb::QueryPaymentInfo{});
  CacheQueryMsg(pb::QueryMailInfo{});
  CacheQueryMsg(pb::QueryCheckInDailyList{});
  CacheQueryMsg(pb::QueryNoticeInfo{});
  CacheQueryMsg(pb::QuerySocialInfo{});
  CacheQueryMsg(pb::QueryVip{});
  CacheQueryMsg(pb::QueryQuestMailList{});
  CacheQueryMsg(pb::QueryCarnivalConfig{});
  CacheQueryMsg(pb::QueryCarnivalInfo{});
  CacheQueryMsg(pb::QueryToken{});
  pb::QueryStoreInfo store;
  store.set_time_stamp(0);
  CacheQueryMsg(store);
  CacheQueryMsg(pb::GameConfig{});
}

void User::PollQueryMsg() {
  if (query_queue_.empty()) return;
  // Only a batch that ends with the awaited reply moves the chain on; what follows a stall is the loading scene's.
  if (!waiting_msg_name_.empty() && network_.cur_msg_name() != waiting_msg_name_) return;
  // Taken out of the queue before it is sent, as pop_front destroys the element that holds the
  // function.
  const QueuedQuery query = std::move(query_queue_.front());
  query_queue_.pop_front();
  // A reply is known by its request's name with "_ret" added, so the two names must keep to that
  // pattern.
  waiting_msg_name_ = query.name + "_ret";
  query.send();
}

// False as soon as the last query is sent, so its reply may still be on the way.
bool User::IsQuerying() const { return !query_queue_.empty(); }

void User::OnFinishAllQuery() {
  UpdateUserInfo(false);
  features_.payment.OnFinishAllQuery();
}

std::optional<std::vector<char32_t>> User::Utf8to32(std::string_view text) {
  std::vector<char32_t> points;
  while (!text.empty()) {
    // char may be signed, and a lead byte of 128 or more would then compare as negative and pass
    // for ASCII.
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 128 ? 1 : lead < 224 ? 2 : lead < 240 ? 3 : lead < 248 ? 4 : 0;
    // A sequence cut short by the end of the text is refused too, rather than read past it.
    if (length == 0 || length > text.size()) return std::nullopt;
    // Keeps the lead's payload, and each further byte adds six bits. For C3 A9 the lead gives 3,
    // and 3 << 6 | 0x29 is 0xE9, the letter é.
    char32_t point = lead & ((1U << (8 - length)) - 1);
    for (const char byte : text.substr(1, length - 1))
      point = point << 6 | (static_cast<unsigned char>(byte) & 0x3F);
    points.push_back(point);
    text.remove_prefix(length);
  }
  points.push_back(0);
  return points;
}

void User::CreateLeader(const std::string& name, int template_id) {
  if (just_create_leader_) return;
  auto points = Utf8to32(name);
  if (!points) return services_.logger.nslog("invalid UTF-8 character sequence");
  // Drops the closing 0, so that it isn't measured as part of the name.
  points->pop_back();
  if (std::ranges::count(*points, U' ') > 0) return Prompt("account_leader_name_space_char");
  if (rules::NameWidth(*points) > rules::kMaxNameWidth)
    return Prompt("account_leader_name_too_long", {rules::kMaxNameWidth});

  // Kept before the server agrees, because the reply handler reports this name to the platform.
  // After a refusal it stays until the next try or base record.
  leader_name_ = name;
  pb::CreateLeader request;
  request.set_name(name);
  request.set_mercenary_id(template_id);
  request.set_channel(services_.platform_manager.GetChannelInfo().name);
  request.set_device_id(services_.platform_sdk.getUUID().value_or(""));
  request.set_device_type(services_.platform_sdk.getDeviceType().value_or(""));
  network_.Send(request);
}

void User::OnLeaderCreated(const pb::CreateLeaderRet& reply) {
  if (reply.result() == "success") {
    just_create_leader_ = true;
    services_.analytics.finishLevel("100000");
    services_.analytics.triggerEvent("create_role", {user_id_});
    services_.analytics.triggerEvent("login", {user_id_});
    UpdateUserInfo(true);
  }
  // Sent for refusals too, with the result, so that a listener can react to either.
  graphic_.DispatchEvent(event::UserFinishCreateLeader{reply.result()});
}

}  // namespace game
