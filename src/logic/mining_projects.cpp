/*
 * Keeps the quarry projects and the number of project slots. Requests are checked here against the
 * tables before they are sent, but the list changes only when a reply comes, and each accepted
 * reply replaces it whole. Slots count from 1, and the project in slot 1 is the one tested for
 * completion and claimed.
 */
#include "logic/bounded.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "protocol/mining.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {

using rules::RESOURCE_TYPE;

void Mining::InitProjects() {
  network_.RegisterEvent([this](const pb::AddMiningProjectRet& reply) { OnProjectAdded(reply); });
  network_.RegisterEvent([this](const pb::GetMiningProjectRewardRet& reply) { OnProjectClaimed(reply); });
  network_.RegisterEvent([this](const pb::UnlockMiningProjectRet& reply) {
    if (reply.result() == "not_enough_resource") resource_.ShowLackResourcePrompt(RESOURCE_TYPE::soul_chip);
    if (reply.result() != "success") return;
    // No slot count is read from this reply, so the client adds one itself, within
    // MAX_PROJECT_COUNT.
    state_.max_project_count = Bounded(state_.max_project_count + 1, 0, rules::MAX_PROJECT_COUNT);
    graphic_.DispatchEvent(event::UnlockMiningProject{});
  });
}

// One body for three replies: the query, an added project and a claim.
template <class Reply>
void Mining::SetProjectList(const Reply& reply) {
  state_.project_list.clear();
  for (const pb::ProjectInfo& project : reply.project_list()) {
    // A skipped project takes no slot, so those behind it move up by one.
    if (tables().mining_quarry_config.Find(project.id()) == nullptr) {
      Log("unknown project " + std::to_string(project.id()));
    } else {
      state_.project_list.push_back({project.id(), project.endtime()});
    }
  }
}

void Mining::TakeProjects(const pb::QueryMiningInfoRet& reply) {
  SetProjectList(reply);
  state_.max_project_count = Bounded(reply.project_max_count(), 0, rules::MAX_PROJECT_COUNT);
}

const ProjectInfo* Mining::GetProjectInfo(int slot) const {
  // With two projects, slot 2 gives index 1, while 0 and 3 give null. The pointer lasts until
  // SetProjectList next runs.
  return slot >= 1 && slot <= std::ssize(state_.project_list) ? &state_.project_list[slot - 1] : nullptr;
}

bool Mining::IsProjectCompleted() const {
  const ProjectInfo* first = GetProjectInfo(1);
  return first != nullptr && static_cast<double>(first->endtime) <= time_.Now();
}

// True means that the request was sent, not that the project was added. An unknown id or a full
// list is refused without a prompt.
bool Mining::AddProject(int project_id) {
  const rules::MiningQuarryRow* row = tables().mining_quarry_config.Find(project_id);
  if (row == nullptr || std::ssize(state_.project_list) >= GetMaxProjectCount()) return false;
  if (GetDepth() < row->need_layer) {
    Prompt("mining_lack_depth", {row->need_layer});
  } else if (dig_count() < row->dig_count) {
    Prompt("mining_not_enough_dig_count");
  } else if (resource_.CheckResourceNum(RESOURCE_TYPE::tnt, row->tnt_count, true)) {
    // Remembered for OnProjectAdded, which names this depth if the server answers
    // not_enough_layer.
    state_.need_layer = row->need_layer;
    pb::AddMiningProject request;
    request.set_id(project_id);
    network_.Send(request);
    return true;
  }
  return false;
}

void Mining::OnProjectAdded(const pb::AddMiningProjectRet& reply) {
  if (reply.result() == "not_enough_resource") return resource_.ShowLackResourcePrompt(RESOURCE_TYPE::tnt);
  if (reply.result() == "not_enough_layer") return Prompt("mining_lack_depth", {state_.need_layer});
  if (reply.result() != "success") return PromptResult(reply.result());
  // Asked before the reply's dig count is stored, so it concerns the digs held until now.
  if (HasAllDigs()) state_.dig_recover_time = 0;
  SetProjectList(reply);
  if (reply.has_dig_count()) state_.dig_count = Counted(reply.dig_count());
  graphic_.DispatchEvent(event::UpdateMiningProjectList{});
}

void Mining::UnlockProjectSlot() {
  if (GetMaxProjectCount() < rules::MAX_PROJECT_COUNT) network_.Send(pb::UnlockMiningProject{});
}

void Mining::GetProjectReward() {
  if (IsProjectCompleted()) network_.Send(pb::GetMiningProjectReward{});
}

void Mining::OnProjectClaimed(const pb::GetMiningProjectRewardRet& reply) {
  if (reply.result() != "success") return;
  // The id has to be read before SetProjectList discards the claimed entry.
  const int claimed = GetProjectInfo(1) ? GetProjectInfo(1)->id : 0;
  SetProjectList(reply);
  graphic_.DispatchEvent(event::UpdateMiningProjectList{true, claimed});
}

}  // namespace game
