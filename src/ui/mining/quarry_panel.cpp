/*
 * Builds the project slots from one template node and fills them from the mining mirror. `Show`
 * and the mirror's events reload the slots; between reloads each slot counts its own time down by
 * the frame's elapsed time, without asking the mirror again. The buttons send a request or open a
 * message box, and the slots change only when an event reports the outcome. `Init` has to run
 * before the rest, since it makes the slots that the other methods index.
 */
#include "ui/mining/quarry_panel.h"

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "rules/config_manager.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/panel_util.h"
#include "ui/mining/mining_screens.h"
#include "ui/mining/project_ores.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;

constexpr int kSlots = rules::MAX_PROJECT_COUNT;
constexpr float kFirstSlotY = 840;
constexpr float kSlotPitch = 130;

}  // namespace

// ---- A slot.

void QuarryPanel::ProjectSubPanel::ShowGroup(const char* group) {
  // Exactly one group stays visible. The comparison goes through `string_view` because two `char`
  // pointers would be compared by address, not by text.
  for (const char* each : {"lock", "empty", "running"})
    root_.Find(each).SetVisible(std::string_view(each) == group);
}

// The zero time makes `UpdateTime` return at once, and without an id a touch on the slot explains
// nothing.
void QuarryPanel::ProjectSubPanel::Clear(bool is_lock) {
  ShowGroup(is_lock ? "lock" : "empty");
  project_id_.reset();
  remain_time_ = 0;
  is_waiting_ = false;
}

// Takes the slot from the mirror's record to one of three looks: finished, waiting or running. A
// project whose id the table lacks is shown as an empty slot.
void QuarryPanel::ProjectSubPanel::Load(const ProjectInfo& project) {
  const rules::MiningQuarryRow* row = context_.services.config_manager().mining_quarry_config.Find(project.id);
  if (row == nullptr) return Clear(false);
  project_id_ = project.id;
  need_time_ = row->need_time * 60.0;
  // Measured to the project's end, so for a queued project this includes the wait for those ahead
  // of it.
  remain_time_ = static_cast<double>(project.endtime) - context_.services.time.GetServerTime();
  is_waiting_ = false;
  ShowGroup("running");
  root_.Find<engine::Text>("running/project_name").SetString(row->name);
  root_.Find<engine::Image>("depth_icon").SetPicture(row->icon);
  if (remain_time_ <= 0) return SetFinished();
  root_.Find("finish_btn").SetVisible(false);
  // More time left than the project itself needs means that it has not begun. If it needs 3600 and
  // the one ahead still has 1800 to go, 5400 remain, and the slot waits.
  if (remain_time_ > need_time_) {
    is_waiting_ = true;
    for (const char* part : {"time", "time_icon"}) root_.Find(part).SetVisible(false);
    root_.Find("waiting").SetVisible(true);
    return;
  }
  SetRunning();
  root_.Find<engine::Text>("time").SetString(panel_util::GetTimeStr(remain_time_));
}

void QuarryPanel::ProjectSubPanel::SetRunning() {
  root_.Find("waiting").SetVisible(false);
  root_.Find("finish_btn").SetVisible(false);
  for (const char* part : {"time", "time_icon"}) root_.Find(part).SetVisible(true);
}

// Sets the time to exactly zero, whatever overshoot the last frame left, so that `UpdateTime`
// stops at its first line from then on and the finish button's own test lets a click through.
void QuarryPanel::ProjectSubPanel::SetFinished() {
  remain_time_ = 0;
  for (const char* part : {"time", "time_icon", "waiting"}) root_.Find(part).SetVisible(false);
  root_.Find("finish_btn").SetVisible(true);
}

// Carries a slot from waiting to running to finished without a reload. The order of the tests
// matters: the end is checked first, so that one long frame can take a waiting slot straight to
// finished.
void QuarryPanel::ProjectSubPanel::UpdateTime(double elapsed) {
  // Locked, empty and finished slots all hold zero and are left alone.
  if (remain_time_ <= 0) return;
  remain_time_ -= elapsed;
  if (remain_time_ <= 0) return SetFinished();
  // Still waiting: the time text is hidden, so there is nothing to write. With 5400 left of a need
  // of 3600, this holds until 1800 have passed.
  if (remain_time_ > need_time_) return;
  if (is_waiting_) {
    // The project ahead has ended: this one starts, and its time is written from the next frame on.
    is_waiting_ = false;
    return SetRunning();
  }
  root_.Find<engine::Text>("time").SetString(panel_util::GetTimeStr(remain_time_));
}

// ---- The panel.

QuarryPanel::QuarryPanel(const ScreenContext& context) : Panel(context) {}
QuarryPanel::~QuarryPanel() = default;

void QuarryPanel::Init() {
  LoadLayout("ui/quarry_panel.xml");
  SetText("desc1", i18n().Get("dig_depth_text"));
  SetText("explain/desc1", i18n().Get("quarry_explain_sub_panel_desc1"));
  SetText("explain/desc2", i18n().Get("quarry_explain_sub_panel_desc2"));
  auto& first = Find<engine::Node>("project_template");
  // The texts are written before the template is cloned, so the copies bring them along and need
  // none of their own.
  for (engine::Node* template_slot : {&first}) {
    template_slot->Find<engine::Text>("lock/desc").SetString(i18n().Get("quarry_project_sub_panel_lock_desc"));
    template_slot->Find<engine::Text>("unlock_btn/desc")
        .SetString(i18n().Get("quarry_project_sub_panel_unlock_btn_desc"));
    template_slot->Find<engine::Text>("empty/desc").SetString(i18n().Get("quarry_project_sub_panel_empty_desc"));
    template_slot->Find<engine::Text>("waiting").SetString(i18n().Get("quarry_project_sub_panel_waiting"));
  }
  SetText("project_template/new_project_btn", i18n().Get("quarry_project_sub_panel_add_project_btn_desc"));
  SetText("project_template/finish_btn", i18n().Get("quarry_project_sub_panel_finish_btn_desc"));
  // The template itself serves as the first slot and keeps its place in the layout; only the
  // copies are positioned.
  slots_.push_back(std::make_unique<ProjectSubPanel>(context(), first));
  for (int k = 2; k <= kSlots; ++k) {
    auto copy = engine::Clone(first);
    // Slot 2 stands at 840 - 130 = 710 and slot 5 at 840 - 520 = 320.
    copy->SetPosition({320, kFirstSlotY - static_cast<float>(k - 1) * kSlotPitch});
    root().AddChild(copy);
    slots_.push_back(std::make_unique<ProjectSubPanel>(context(), *copy));
  }
  for (int k = 1; k <= kSlots; ++k) {
    ProjectSubPanel& slot = *slots_[k - 1];
    slot.root().SetTag(k);
    slot.root().Find("finish_btn").SetTag(k);
    RegisterSlot(slot);
  }
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  RegisterEvents();
}

// The handlers keep a reference to the slot. That holds because `slots_` stores pointers, so a
// slot keeps its address when the vector grows.
void QuarryPanel::RegisterSlot(ProjectSubPanel& slot) {
  OnClick(slot.root().Find<engine::Widget>("new_project_btn"), [this] { OpenPanel(screen::AddProjectMsgbox{}); });
  OnClick(slot.root().Find<engine::Widget>("unlock_btn"), [this] {
    OpenPanel(screen::ConfirmMsgbox{.mode = client_constants::CONFIRM_MSGBOX_MODE::unlock_mining_project});
  });
  // The request names no slot, so this button does not choose which project is claimed; it only
  // holds the request back while its own slot has time left.
  OnClick(slot.root().Find<engine::Widget>("finish_btn"), [this, &slot] {
    if (slot.remain_time() <= 0) mirrors().mining->GetProjectReward();
  });
  // Held, the slot explains its project; no sound.
  dynamic_cast<engine::Widget&>(slot.root()).OnTouch([this, &slot](const engine::Touch& touch) {
    if (touch.phase == engine::TouchPhase::kBegan) {
      // A locked or empty slot has no project id and shows nothing when held.
      if (slot.project_id()) ShowExplain(*slot.project_id(), slot.root());
    } else if (touch.phase != engine::TouchPhase::kMoved) {
      // Reached in any phase but the first touch and a move, so the explanation goes away however
      // the touch ends.
      Find("explain").SetVisible(false);
    }
  });
}

// Each handler does nothing while the panel is hidden; `Show` reads everything afresh, so no
// change is lost.
void QuarryPanel::RegisterEvents() {
  graphic().RegisterEvent([this](const event::UnlockMiningProject&) {
    if (!IsVisible()) return;
    const int unlocked = mirrors().mining->GetMaxProjectCount();
    // The new count is also the number of the slot just unlocked: with 3 unlocked, `slots_[2]`
    // turns from locked to empty. The range test guards the index.
    if (unlocked >= 1 && unlocked <= kSlots) slots_[unlocked - 1]->Clear(false);
  });
  graphic().RegisterEvent([this](const event::UpdateMiningProjectList& update) {
    if (!IsVisible()) return;
    if (update.is_claimed) OpenPanel(screen::RewardPanel{});
    ShowCounts();
    UpdateProjectList();
  });
  graphic().RegisterEvent([this](const event::UpdateDigRecoverTime& update) {
    if (IsVisible() && update.count_rose) ShowCounts();
  });
  graphic().RegisterEvent([this](const event::UpdateResourceList&) {
    if (IsVisible() && mirrors().resource->IsResourceUpdated(RESOURCE_TYPE::tnt)) ShowCounts();
  });
}

void QuarryPanel::Show() {
  Panel::Show();
  SetText("name", i18n().Get("quarry_titletxt"));
  ShowCounts();
  SetText("depth", std::to_string(mirrors().mining->GetDepth()));
  UpdateProjectList();
  // The explanation may still be open from a touch that was under way when the panel was last
  // hidden.
  Find("explain").SetVisible(false);
}

void QuarryPanel::ShowCounts() {
  const Mining& mining = *mirrors().mining;
  SetText("pickaxe_count", std::to_string(mining.dig_count()) + "/" + std::to_string(mining.dig_max_count()));
  SetText("tnt_num", "x " + std::to_string(mirrors().resource->GetResourceNum(RESOURCE_TYPE::tnt)));
}

// Slots are numbered from 1 in the mirror and from 0 in `slots_`. Those above the unlocked count
// are locked, and the mirror is asked for a project only below that; null means a free slot.
void QuarryPanel::UpdateProjectList() {
  const Mining& mining = *mirrors().mining;
  const int unlocked = mining.GetMaxProjectCount();
  for (int k = 1; k <= kSlots; ++k) {
    ProjectSubPanel& slot = *slots_[k - 1];
    if (k > unlocked) {
      slot.Clear(true);
    } else if (const ProjectInfo* project = mining.GetProjectInfo(k)) {
      slot.Load(*project);
    } else {
      slot.Clear(false);
    }
  }
}

void QuarryPanel::Update(double elapsed) {
  for (const auto& slot : slots_) slot->UpdateTime(elapsed);
}

void QuarryPanel::ShowExplain(int project_id, const engine::Node& slot) {
  const rules::MiningQuarryRow* row = tables().mining_quarry_config.Find(project_id);
  if (row == nullptr) return;
  ShowProjectOres(tables(), Find("explain"), *row);
  // The text gets the output count and its double: a count of 3 gives 3 and 6.
  SetText("explain/output", i18n().Format("mining_project_income", {row->output_count, 2 * row->output_count}));
  SetText("explain/cost", row->tnt_count > 0
                              ? i18n().Format("mining_project_cost2", {row->dig_count, row->tnt_count})
                              : i18n().Format("mining_project_cost1", {row->dig_count}));
  SetText("explain/need_depth", std::to_string(row->need_layer));
  // Divided by sixty here but multiplied by sixty in `Load`: a table value of 120 reads as 2 in
  // the name and counts down from 7200.
  SetText("explain/project_name", i18n().Format("mining_project_name", {row->name, row->need_time / 60}));
  engine::Node& explain = Find("explain");
  explain.SetVisible(true);
  // At the held slot: the five slots' places keep it on the screen.
  explain.SetPosition(slot.position());
}

}  // namespace game
