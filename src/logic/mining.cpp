/*
 * Keeps the general state of the mine: the digs left and their recovery, the pickaxe, the end of
 * the running dig, the resources found and the renewal of the area. Server messages fill area_ and
 * state_, and Update adds recovered digs in between. A renewed area resets area_ alone, so the
 * pickaxe, digs and projects in state_ carry over. TNT, tools and renewal are checked here before
 * a request goes out, and their effects wait for the reply.
 */
#include "logic/mining.h"

#include <algorithm>

#include "logic/bounded.h"
#include "logic/resource.h"
#include "protocol/mining.pb.h"
#include "rules/config_manager.h"
#include "rules/list_text.h"
#include "util/network.h"

namespace game {
namespace {

// What the mine's refused requests tell the player.
constexpr Refusal kRefusals[] = {
    {"bug", "mining_dig_out_of_range"},
    {"collect_first", "mining_collect_resource_first"},
    {"destroy_level", "mining_lack_destroy_level"},
    {"explore_first", "mining_explore_first"},
    {"not_enough_count", "mining_not_enough_dig_count"},
    {"not_enough_layer", "mining_lack_depth"},
    {"not_enough_resource", "resource_general_not_enough"},
    {"refresh_time_limit", "mining_cant_refresh_area"},
    {"time_limit", "mining_is_digging"},
};

}  // namespace

using rules::RESOURCE_TYPE;

void Mining::Init() {
  ResetArea();
  state_ = {};
  InitMap();
  InitDigging();
  InitProjects();
  network_.RegisterEvent([this](const pb::QueryMiningInfoRet& reply) { OnInfo(reply); });
  network_.RegisterEvent([this](const pb::UpdateMiningInfo& push) { OnUpdate(push); });
  network_.RegisterEvent([this](const pb::RefreshMiningAreaRet& reply) { OnAreaRefreshed(reply); });
  network_.RegisterEvent([](const pb::MiningBossInfoRet&) {});
  network_.RegisterEvent([this](const pb::UseTntRet& reply) {
    if (reply.result() == "not_enough_resource") resource_.ShowLackResourcePrompt(RESOURCE_TYPE::tnt);
    if (reply.result() != "success") return;
    // IsDigging asks for an end later than now, so this ends the dig at once.
    area_.dig_endtime = time_.Now();
    graphic_.DispatchEvent(event::FinishUseTnt{});
  });
  network_.RegisterEvent([this](const pb::UseMiningToolRet& reply) {
    if (reply.result() == "success") graphic_.DispatchEvent(event::UseMiningTool{reply.resource_id()});
  });
}

// dig_recover_time counts up towards the next dig. With 60 seconds per dig, 130 give 2 digs and
// leave 10; reaching the full count drops the rest. The pickaxe's recover_time must be above 0, as
// it divides.
void Mining::Update(double elapsed_time) {
  if (HasAllDigs()) return;
  state_.dig_recover_time += elapsed_time;
  const int regained = static_cast<int>(dig_recover_time() / max_recover_time());
  state_.dig_recover_time -= regained * max_recover_time();
  state_.dig_count = std::min(dig_count() + regained, dig_max_count());
  if (HasAllDigs()) state_.dig_recover_time = 0;
  graphic_.DispatchEvent(event::UpdateDigRecoverTime{regained > 0});
}

void Mining::OnInfo(const pb::QueryMiningInfoRet& reply) {
  if (reply.has_pickaxe_id()) SetPickaxe(reply.pickaxe_id());
  if (reply.has_dig_max_count()) state_.dig_max_count = Counted(reply.dig_max_count());
  if (reply.has_golem_lv()) area_.golem_lv = Counted(reply.golem_lv());
  state_.dig_count = Counted(reply.dig_count());
  // Needs both dig counts already set, since HasAllDigs compares them.
  state_.dig_recover_time = HasAllDigs() ? 0 : Counted(reply.dig_recover_time());
  Place(area_.cur_position, reply.cur_position());
  area_.dig_endtime = static_cast<double>(reply.dig_endtime());
  area_.refresh_time = reply.refresh_time();
  area_.golem_num = Counted(reply.golem_num());
  state_.resource_type_found.clear();
  for (const std::string_view digits : rules::DigitRuns(reply.resource_type_found())) {
    // Digits that give no number become 0, and a number that FromNumber maps to no type is
    // skipped.
    if (const auto type = rules::FromNumber<RESOURCE_TYPE>(rules::ParseNumber<int>(digits).value_or(0)))
      UpdateFoundResourceType(*type);
  }
  state_.counts = {};
  TakeProjects(reply);
}

void Mining::OnUpdate(const pb::UpdateMiningInfo& push) {
  // Taken before the counts change. Going from 15 of 15 to 14 starts recovery at 0, as does a
  // maximum raised to 16; going from 14 to 13 keeps the progress made.
  const bool had_all = HasAllDigs();
  if (push.has_pickaxe_id()) SetPickaxe(push.pickaxe_id());
  if (push.has_dig_max_count()) state_.dig_max_count = Counted(push.dig_max_count());
  if (push.has_dig_count()) state_.dig_count = Counted(push.dig_count());
  if (had_all && !HasAllDigs()) state_.dig_recover_time = 0;
}

void Mining::SetPickaxe(int id) {
  // Pickaxe() looks the id up with no check of its own, so an unknown one is logged and the old
  // one kept.
  if (tables().mining_pickaxe_config.Find(id) == nullptr) return Log("unknown pickaxe " + std::to_string(id));
  state_.pickaxe_id = id;
}

const rules::MiningPickaxeRow& Mining::Pickaxe() const { return tables().mining_pickaxe_config.At(pickaxe_id()); }

Mining::DigTime Mining::GetDigTime() const {
  // With no block there is 0 left of a full time of 1, so a caller can divide the two.
  if (cur_block_type() == rules::BLOCK_TYPE::empty) return {0, 1};
  // The time left follows the stored end, while the full time is worked out from the pickaxe now
  // held.
  return {area_.dig_endtime - time_.Now(),
          static_cast<double>(tables().Block(cur_block_type()).DigTime(Pickaxe()))};
}

void Mining::UseTNT() {
  if (resource_.CheckResourceNum(RESOURCE_TYPE::tnt, tables().Block(cur_block_type()).tnt_count, true))
    network_.Send(pb::UseTnt{});
}

void Mining::UseTool(RESOURCE_TYPE resource_type, int num) {
  if (!resource_.CheckResourceNum(resource_type, num, true)) return;
  pb::UseMiningTool request;
  request.set_resource_id(NumberOf(resource_type));
  request.set_num(num);
  network_.Send(request);
}

// A refresh is allowed from refresh_time itself on. A refusal also prompts, naming a running dig
// before the time limit.
bool Mining::CheckRefreshArea() const {
  if (!IsDigging() && static_cast<double>(area_.refresh_time) <= time_.Now()) return true;
  Prompt(IsDigging() ? "mining_is_digging" : "mining_cant_refresh_area");
  return false;
}

void Mining::RefreshArea() {
  if (CheckRefreshArea()) network_.Send(pb::RefreshMiningArea{});
}

void Mining::OnAreaRefreshed(const pb::RefreshMiningAreaRet& reply) {
  if (reply.result() != "success") return PromptResult(reply.result());
  // Must come first: it replaces the whole of area_ and would wipe the refresh time and blocks
  // stored next.
  ResetArea();
  area_.refresh_time = reply.refresh_time();
  ParseBlockInfo(reply.block_list());
  graphic_.DispatchEvent(event::RefreshMiningArea{});
}

void Mining::PromptResult(const std::string& result) const { PromptFor(result, kRefusals); }

}  // namespace game
