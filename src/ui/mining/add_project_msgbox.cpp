/*
 * Turns a depth tier and a duration into one project id and shows that project's row from the
 * quarry table. Clicks go through Choose, which stores the pair, moves the two selection marks and
 * calls UpdateProjectInfo; that keeps the id which the confirm button later sends to the mine.
 * Show must follow Init and starts again from the first tier and duration.
 */
#include "ui/mining/add_project_msgbox.h"

#include "engine/widget/text.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "rules/config_manager.h"
#include "ui/common/panel_util.h"
#include "ui/mining/mining_screens.h"
#include "ui/mining/project_ores.h"

namespace game {
namespace {

constexpr engine::Color GREEN{161, 224, 27};
constexpr engine::Color RED{248, 127, 38};

}  // namespace

void AddProjectMsgbox::Init() {
  SetName(std::string(screen::AddProjectMsgbox::kName));
  LoadLayout("ui/new_project_msgbox.xml");
  for (const char* key : {"depth_select", "time_select", "cost_title", "project_name_0"})
    SetText(key, i18n().Get(std::string("add_project_msgbox_") + key));
  SetText("title/name", i18n().Get("add_project_msgbox_title_name"));
  SetText("cancel_btn", i18n().Get("add_project_msgbox_cancel_btn_text"));
  SetText("confirm_btn", i18n().Get("add_project_msgbox_confirm_btn_text"));
  for (int tier = 1; tier <= kTiers; ++tier) {
    auto& button = Find<engine::Widget>("depth" + std::to_string(tier));
    button.SetTag(tier);
    button.Find<engine::Text>("depth").SetString(std::to_string(DEPTH_LIMIT[tier - 1]));
    // A new depth goes back to the shortest listed choice, duration 1, whereas a new duration
    // below keeps the depth.
    OnClick(button, [this, tier] { Choose(tier, 1); });
  }
  for (int duration = 1; duration <= kDurations; ++duration) {
    auto& button = Find<engine::Widget>("time" + std::to_string(duration));
    button.SetTag(duration);
    // The labels come from the rows of tier 1 and serve for the other tiers too. A `need_time` of
    // 480 reads as 8; a missing row leaves the layout's text.
    if (const rules::MiningQuarryRow* row = tables().mining_quarry_config.Find(rules::QuarryProjectId(1, duration)))
      SetText(button.name(), i18n().Format("add_project_msgbox_hours", {row->need_time / 60}));
    OnClick(button, [this, duration] { Choose(tier_, duration); });
  }
  OnClick("confirm_btn", [this] {
    // The box stays open when the mine turns the project down, so another can be chosen.
    if (mirrors().mining->AddProject(project_id_)) Close();
  });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());
  panel_util::RegisterCloseMsgbox(context(), Find("cancel_btn"), OwnName());
  Hide();
}

void AddProjectMsgbox::Show() {
  const int depth = mirrors().mining->GetDepth();
  for (int tier = 1; tier <= kTiers; ++tier) {
    // At depth 100 the tiers that need 0 and 35 are green, those that need 120 and 250 red. The
    // colour is a hint: a red tier can still be selected.
    Find<engine::Text>("depth" + std::to_string(tier) + "/depth")
        .SetTextColor(DEPTH_LIMIT[tier - 1] <= depth ? GREEN : RED);
  }
  Choose(1, 1);
  Panel::Show();
}

void AddProjectMsgbox::Choose(int tier, int duration) {
  tier_ = tier;
  duration_ = duration;
  Find("select1").SetPosition(Find("depth" + std::to_string(tier)).position());
  Find("select2").SetPosition(Find("time" + std::to_string(duration)).position());
  UpdateProjectInfo(rules::QuarryProjectId(tier, duration));
}

void AddProjectMsgbox::UpdateProjectInfo(int project_id) {
  const rules::MiningQuarryRow* row = tables().mining_quarry_config.Find(project_id);
  // An id without a row leaves `project_id_` and the displayed details as they were.
  if (row == nullptr) return;
  project_id_ = project_id;
  // The income is given as a range from the row's output to its double: 10 reads as 10 and 20.
  SetText("output", i18n().Format("mining_project_income", {row->output_count, 2 * row->output_count}));
  ShowProjectOres(tables(), root(), *row);
  const int digs = mirrors().mining->dig_count();
  auto& dig_cost = Find<engine::Text>("pickaxe_cost/num");
  dig_cost.SetString(std::to_string(digs) + "/" + std::to_string(row->dig_count));
  // Having exactly the cost is enough: 20 of 20 is green, 19 of 20 red.
  dig_cost.SetTextColor(digs >= row->dig_count ? GREEN : RED);
  const int64_t tnt = mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::tnt);
  auto& tnt_cost = Find<engine::Text>("tnt_cost/num");
  tnt_cost.SetString(std::to_string(tnt) + "/" + std::to_string(row->tnt_count));
  tnt_cost.SetTextColor(row->tnt_count <= tnt ? GREEN : RED);
  SetText("project_name", row->name);
}

}  // namespace game
