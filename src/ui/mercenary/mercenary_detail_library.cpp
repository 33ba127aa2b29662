/*
 * Adds the library's side to the detail page: the info texts, the recall box and the swipe between
 * neighbouring entries. A touch on slide_area_ drags the figure and its shadow together; on
 * release the page either slides to the next entry, reopening itself with that template, or glides
 * back to the middle. running_ guards this whole course from touch to final rest, and the moves
 * carry one action tag so that a later step can stop an earlier one. InitLibrary has to run before
 * the recall box or the swipe can be used.
 */
#include <cmath>

#include "engine/scene/action.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/destiny_weapon.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "ui/mercenary/mercenary_detail_parts.h"

// The detail page as the library opens it: the bottom bar with the crystals held, the recall box, and the swipe to
// the library's neighbours.
namespace game {
namespace {

using engine::TouchPhase;

constexpr uint32_t kShort = 0xF87F26;
constexpr uint32_t kEnough = 0xFFFFFF;
constexpr float kSwipeX = 100;
constexpr float kSwipeY = 80;
constexpr double kLeave = 0.25;
constexpr double kReturn = 0.15;
// Sliding, returning and hiding share this tag, so StopAction with it ends whichever of these
// moves is under way.
constexpr int kSlideAction = 7001;

void Colour(engine::Text& text, bool enough) { text.SetTextColor(engine::Color::Rgb(enough ? kEnough : kShort)); }

}  // namespace

void MercenaryDetailPanel::InfoSubPanel::Init() {
  for (const auto& [label, key] : {std::pair("level_desc", "mercenary_detail_level_desc"),
                                   {"bp_desc", "mercenary_detail_bp_desc"},
                                   {"wakeup_desc", "mercenary_detail_wakeup_desc"},
                                   {"force_desc", "mercenary_detail_force_desc"},
                                   {"artifact_desc", "mercenary_detail_artifact_desc"}})
    SetText(label, i18n().Get(key));
  root().SetVisible(false);
  root().SetZ(102);
}

void MercenaryDetailPanel::InfoSubPanel::LoadCommon(const MercenaryInfo& mercenary) {
  SetText("level_value", std::to_string(mercenary.level));
  SetText("bp_value", std::to_string(mercenary.battle_point));
  SetText("wakeup_value",
          std::to_string(mercenary.wakeup) + "/" + std::to_string(mercenary.template_info->max_wakeup));
}

// These four rows come and go together. The leader's page hides them, so LoadMercenaryInfo has to
// show them again when the same box is reused.
void MercenaryDetailPanel::InfoSubPanel::ShowForceRows(bool shown) {
  for (const char* row : {"force_lv", "force_desc", "artifact_name", "artifact_desc"}) Find(row).SetVisible(shown);
}

void MercenaryDetailPanel::InfoSubPanel::LoadMercenaryInfo(const MercenaryInfo& mercenary) {
  const rules::MercenaryRow& row = *mercenary.template_info;
  ShowForceRows(true);
  SetText("weapon_forge_desc", i18n().Get("mercenary_weapon_forge"));
  LoadCommon(mercenary);
  // The bonus comes from the row one above the weapon's level: level 3 reads row 4. Where the
  // table has no such row, the bonus reads 0.
  const rules::WeaponForgeRow* forge = tables().weapon_forge_config.Find(mercenary.weapon_lv + 1);
  SetText("weapon_forge_lv", std::to_string(mercenary.weapon_lv) + "/" + std::to_string(rules::MAX_WEAPON_LV) +
                                 "(+ " + std::to_string(forge ? forge->bp_factor : 0) + "%BP)");
  // A mercenary that cannot upgrade its force gets one prompt, one that can but stands at 0 gets
  // another, and from there on the level itself is shown as a percentage.
  if (!row.can_upgrade_force) {
    SetText("force_lv", i18n().Get("mercenary_upgrade_force_prompt1"));
  } else if (mercenary.force_lv == 0) {
    SetText("force_lv", i18n().Get("mercenary_upgrade_force_prompt2"));
  } else {
    SetText("force_lv", "+" + std::to_string(mercenary.force_lv) + "%BP");
  }
  using enum rules::MERCENARY_AETIFACT_STATUS;
  switch (mirrors().troop->GetArtifactStatus(mercenary.instance_id)) {
    case not_have_artifact: SetText("artifact_name", i18n().Get("mercenary_no_artifact")); break;
    case weapon_lv_not_enough:
      SetText("artifact_name", i18n().Get("mercenary_open_artifact_weapon_lv_not_enough"));
      break;
    // The remaining states show the artifact's own name.
    default: SetText("artifact_name", row.artifact_name); break;
  }
}

void MercenaryDetailPanel::InfoSubPanel::LoadLeaderInfo(const MercenaryInfo& mercenary,
                                                        const rules::MercenaryRow& /*row*/) {
  SetText("weapon_forge_desc", i18n().Get("mercenary_destiny_forge"));
  ShowForceRows(false);
  LoadCommon(mercenary);
  // The leader's weapon level belongs to the destiny weapon and not to the mercenary, so it is
  // read from that mirror. The bonus again comes from the row one above it, or is 0 without one.
  const int level = mirrors().destiny_weapon->GetWeaponLevel();
  const rules::DestinyForgeRow* forge = tables().destiny_forge_config.Find(level + 1);
  SetText("weapon_forge_lv", std::to_string(level) + "/" + std::to_string(rules::MAX_DESTINY_WEAPON_LV) + "(+ " +
                                 std::to_string(forge ? forge->bp_factor : 0) + "%BP)");
}

void MercenaryDetailPanel::RecallSubPanel::Init() {
  SetText("title/name", i18n().Get("mercenary_detail_panel_recall_title"));
  SetText("honour_desc", i18n().Get("mercenary_detail_recall_sub_panel_honour_desc"));
  SetText("recruit_btn", i18n().Get("mercenary_detail_panel_recall_title"));
  root().SetZ(105);
}

// Fills the box before showing it. A mercenary without a library count is taken as having 0
// crystals, which colours the number as short.
void MercenaryDetailPanel::RecallSubPanel::Show(const rules::MercenaryRow& row) {
  Find<engine::Image>("role_bg").SetPicture(client_constants::MERCENARY_BG_SPRITE::At(row.quality));
  Find<engine::Image>("role_bg/icon").SetPicture(panel_util::PortraitOf(row));
  SetText("soul_desc", i18n().Format("mercenary_whos_soul_cyrstal", {row.name}));
  const int souls = mirrors().troop->GetMercenaryLibraryCount(row.ID).value_or(0);
  SetText("soul_value", std::to_string(souls));
  Colour(Find<engine::Text>("soul_value"), souls != 0);
  // Rounded up, so a fraction costs a whole chip: 5 chips at a multiplier of 1.5 would make 7.5
  // and cost 8. The same rounded number is shown and checked against the stock.
  const auto cost = static_cast<int64_t>(std::ceil(row.soul_chip * rules::LIBRARY_COST_SOUL_CHIP_MULTI));
  SetText("honour_value", std::to_string(cost));
  Colour(Find<engine::Text>("honour_value"),
         mirrors().resource->CheckResourceNum(rules::RESOURCE_TYPE::soul_chip, cost));
  Panel::Show();
}

void MercenaryDetailPanel::InitLibrary() {
  SetText("bottom_bar/recruit_btn/desc", i18n().Get("mercenary_detail_panel_recall_title"));
  SetText("bottom_bar/soul_desc", i18n().Get("mercenary_detail_panel_bottom_bar_soul_desc"));
  engine::Node& shadow = Find("box_shadow");
  shadow.SetVisible(false);
  shadow.SetZ(101);
  // While visible, the shadow takes touches itself, so they stop there instead of reaching the
  // page under the recall box.
  Find<engine::Widget>("box_shadow").SetTouchEnabled(true);
  recall_ = std::make_unique<RecallSubPanel>(context(), Find("recruit_box"));
  recall_->Init();
  recall_->Hide();

  OnClick("bottom_bar/recruit_btn", [this] {
    Find("box_shadow").SetVisible(true);
    if (template_info_ != nullptr) recall_->Show(*template_info_);
  });
  OnClick("recruit_box/close_btn", [this] { CloseRecallBox(); });
  // The box is closed before the request goes out, so its button is already hidden when
  // LibraryRecruit runs.
  Find("recruit_box/recruit_btn").OnRelease([this] {
    CloseRecallBox();
    mirrors().troop->LibraryRecruit(template_id_);
  });
  for (const char* picture : {"bottom_bar/soulbg", "recruit_box/txtbg1"}) {
    // The explanation stays up while the finger rests: the first touch opens it at the finger's
    // height, moves leave it alone, and an end or a cancel takes it away.
    Find(picture).OnTouch([this](const engine::Touch& touch) {
      if (touch.phase == TouchPhase::kBegan) {
        OpenPanel(screen::GlobalFloatingPanel{i18n().Get("mercenary_soul_crystal_name"),
                                              i18n().Get("mercenary_soul_crystal_desc"), 320, touch.location.y});
      } else if (touch.phase != TouchPhase::kMoved) {
        graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::GlobalFloatingPanel>()});
      }
    });
  }

  // Over the figure, where the stats box lies, and under the controls that take their own touches.
  const engine::Node& box = Find("mercenary_info_bg");
  slide_area_ = engine::Make<QWidget>(engine(), box.size());
  slide_area_->SetAnchor(box.anchor());
  slide_area_->SetPosition(box.position());
  // Above the backdrop and below the controls, which in library mode stand at the shadow's z + 2.
  box.parent()->AddChild(slide_area_, Find("shadow").z() + 1);
  slide_area_->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
  slide_area_->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
  slide_area_->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
  // A touch that the system takes away ends like one that was no swipe.
  slide_area_->onTouchCancelled = [this](const engine::Touch&) { ReturnToMiddle(); };
  slide_area_->setEnableTouch(true);
}

// Positions count from 1 to match currIndex, so the library's third row gives 3 and Slide reads it
// back as library[target - 1]. A template that is not in the library gives 1.
int MercenaryDetailPanel::getTemplateIndex(int template_id) const {
  const auto& library = tables().mercenary_library_config;
  for (size_t i = 0; i < library.size(); ++i) {
    if (library[i]->ID == template_id) return static_cast<int>(i) + 1;
  }
  return 1;
}

void MercenaryDetailPanel::SetRecruitMercenaryInfo() {
  const int souls = mirrors().troop->GetMercenaryLibraryCount(template_id_).value_or(0);
  SetText("bottom_bar/soul_value", std::to_string(souls));
}

void MercenaryDetailPanel::ShowLibrary() {
  const bool library = needSlide();
  if (library) {
    // Depths are taken from the shadow because slide_area_ was placed relative to it too. The
    // skill images and the comment button must stay above that area, or it would take their
    // touches.
    const int shadow = Find("shadow").z();
    role_sprite_->SetZ(shadow + 1);
    for (engine::Image* image : skill_images_) image->SetZ(shadow + 2);
    Find("comment").SetZ(shadow + 2);
    SetRecruitMercenaryInfo();
  }
  Find("bottom_bar").SetVisible(library);
}

void MercenaryDetailPanel::CloseRecallBox() {
  recall_->Hide();
  Find("box_shadow").SetVisible(false);
}

// Refuses a new touch while running_ is set, which covers a second finger as well as a slide still
// in motion. Outside library mode the touch is accepted, but running_ stays false and the move and
// end handlers do nothing.
bool MercenaryDetailPanel::onTouchBegan(const engine::Touch& touch) {
  if (running_) return false;
  startPos = touch.location;
  if (needSlide() && IsVisible()) running_ = true;
  return true;
}

void MercenaryDetailPanel::onTouchMoved(const engine::Touch& touch) {
  if (!needSlide() || !IsVisible() || !running_) return;
  // Each event adds its own step, and just sideways; the height never changes during a drag.
  const float dx = touch.delta().x;
  role_sprite_->SetX(role_sprite_->position().x + dx);
  Find("shadow").SetX(Find("shadow").position().x + dx);
}

void MercenaryDetailPanel::onTouchEnded(const engine::Touch& touch) {
  if (!needSlide() || !IsVisible() || !running_) return;
  const engine::Vec2 moved = touch.location - startPos;
  // A swipe must go more than 100 sideways and stay under 80 in height: (130, 20) turns the page,
  // while (100, 0) and (130, 80) go back to the middle.
  if (std::abs(moved.x) <= kSwipeX || std::abs(moved.y) >= kSwipeY) return ReturnToMiddle();
  const int count = static_cast<int>(tables().mercenary_library_config.size());
  // A swipe to the right goes to the previous entry and one to the left to the next, wrapping at
  // both ends. With 12 entries, 1 goes back to 12, and 13 becomes 1.
  int target = moved.x > 0 ? currIndex - 1 : currIndex + 1;
  if (target == 0) target = count;
  if (target == count + 1) target = 1;
  Slide(target, moved.x > 0 ? 1 : -1);
}

// Moves both nodes out on the swipe's side and in again from the opposite one; direction is 1 for
// right and -1 for left. running_ is still set from the touch and stays so until the figure
// arrives.
void MercenaryDetailPanel::Slide(int target, int direction) {
  using namespace engine::action;
  const float width = engine().view().design_size().width;
  const float entry = direction > 0 ? 0 : width;
  const auto run = [&](engine::Node& node, bool shows) {
    node.StopAction(kSlideAction);
    // The first step is relative, so it carries on from where the finger let go. With a width of
    // 640 and a drag of 130 to the right, the node goes from 450 to 770, jumps to 0 and then moves
    // to 320.
    std::vector<engine::Action> steps = {MoveBy(kLeave, {static_cast<float>(direction) * width / 2, 0}),
                                         Place({entry, node.position().y})};
    // One node alone carries the page change and the unlocking; if both did, the page would be
    // opened twice.
    if (shows) {
      // The page changes between the jump and the way in, so the new figure is the one that
      // arrives. currIndex is set first, and the same mode is passed on so that the page stays a
      // library page.
      steps.push_back(Call([this, target] {
        const auto& library = tables().mercenary_library_config;
        if (target < 1 || target > std::ssize(library)) return;
        currIndex = target;
        OpenPanel(screen::MercenaryDetailPanel{mode_, library[target - 1]->ID});
      }));
    }
    steps.push_back(MoveTo(kLeave, {width / 2, node.position().y}));
    if (shows) steps.push_back(Call([this] { running_ = false; }));
    node.RunAction(Sequence(std::move(steps)), kSlideAction);
  };
  run(*role_sprite_, true);
  run(Find("shadow"), false);
}

// Also serves a cancelled touch. Without a swipe under way there is nothing to move back.
void MercenaryDetailPanel::ReturnToMiddle() {
  if (!running_) return;
  using namespace engine::action;
  const float middle = engine().view().design_size().width / 2;
  for (engine::Node* node : SlidingNodes()) {
    node->StopAction(kSlideAction);
    node->RunAction(MoveTo(kReturn, {middle, node->position().y}), kSlideAction);
  }
  // Started after the loop, whose StopAction on the same tag would otherwise remove it. It waits
  // as long as the move takes, so new touches are refused until the figure is back.
  role_sprite_->RunAction(Sequence({Delay(kReturn), Call([this] { running_ = false; })}), kSlideAction);
}

std::array<engine::Node*, 2> MercenaryDetailPanel::SlidingNodes() const {
  return {role_sprite_.get(), &Find("shadow")};
}

// Hidden in mid-swipe, the page stops where it is: the swipe neither reopens it nor keeps the next one from
// starting.
void MercenaryDetailPanel::Hide() {
  for (engine::Node* node : SlidingNodes()) {
    node->StopAction(kSlideAction);
    // Put back in the middle at once, since a stopped move leaves the node wherever it was.
    node->SetX(engine().view().design_size().width / 2);
  }
  // Stopping the actions also drops the Call that would have cleared this, so it is cleared by
  // hand; otherwise onTouchBegan would refuse touches from then on.
  running_ = false;
  Panel::Hide();
}

}  // namespace game
