#include "ui/login/create_leader_panel.h"

#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "lib/scene_host.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/leader_name.h"
#include "rules/strict_utf8.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

constexpr std::array kLeaderTemplates{99000001, 99000002};
constexpr float kSlideStep = 30;
constexpr float kRoleScale = 3;
// Clear of an on-screen keyboard.
constexpr float kRaise = 220;

}  // namespace

void CreateLeaderPanel::Init() {
  LoadLayout("ui/create_panel.xml");
  engine().pictures().AddAtlas("res/ui/mercenary.plist");
  shown_ = &Find<engine::Image>("role");
  // Three times the picture's own size; the second image, which slides in, is made like it.
  shown_->SetScale(kRoleScale);
  const auto second = engine::Clone(*shown_);
  shown_->parent()->AddChild(second);
  entering_ = second.get();
  home_x_ = shown_->position().x;

  name_box_ = &SceneHost::createEditBox(Find<engine::TextField>("name_textfield"));
  // The field takes no more than a name may hold, so that a name too long stops at the keyboard rather than at the
  // create button; the button still checks what it is given.
  name_box_->SetMaxLength(rules::kMaxNameWidth, [](std::string_view character) {
    return rules::NameWidth(rules::DecodeStrictUtf8(character).value_or(std::vector<char32_t>{}));
  });
  name_box_->OnEdit([this](engine::EditEvent event) {
    if (event == engine::EditEvent::kKeyboardOpened) SetEditing(true);
    if (event == engine::EditEvent::kKeyboardClosed) SetEditing(false);
  });
  const auto focus = services().skeleton_manager.GetNode("choose_focus");
  focus->SetVisible(false);
  Find("name_bg").parent()->AddChild(focus);
  focus_tracker_ = SkeletonManager::CreateFocusTracker(focus, "create_input_box");

  Find("left_btn").OnRelease([this] { Turn(-1); });
  Find("right_btn").OnRelease([this] { Turn(1); });
  Find("confirm_btn").OnRelease([this] { Confirm(); });
}

void CreateLeaderPanel::Show() {
  index_ = 0;
  slide_step_ = 0;
  ShowLeader(*shown_);
  shown_->SetX(home_x_);
  entering_->SetVisible(false);
  Find("name_desc").SetVisible(true);
  SetEditing(false);
  UpdateArrows();
  Panel::Show();
}

void CreateLeaderPanel::ShowLeader(engine::Image& image) const {
  image.SetPicture(panel_util::PortraitOf(tables().mercenary_config.At(kLeaderTemplates[index_])));
  image.SetVisible(true);
}

void CreateLeaderPanel::UpdateArrows() {
  constexpr float kDim = 76.5F;
  Find("left_btn").SetOpacity(index_ == 0 ? kDim : 255);
  Find("right_btn").SetOpacity(index_ + 1 == std::ssize(kLeaderTemplates) ? kDim : 255);
}

void CreateLeaderPanel::Turn(int step) {
  if (index_ + step < 0 || index_ + step >= std::ssize(kLeaderTemplates)) return;
  index_ += step;
  ShowLeader(*entering_);
  entering_->SetX(step < 0 ? 560 : 90);
  slide_step_ = static_cast<float>(step) * kSlideStep;
  UpdateArrows();
}

void CreateLeaderPanel::Update(double /*elapsed*/) {
  focus_tracker_->Update();
  if (slide_step_ == 0) return;
  if ((entering_->position().x - home_x_) * slide_step_ < 0) {
    for (engine::Image* image : {shown_, entering_}) image->SetX(image->position().x + slide_step_);
    return;
  }
  entering_->SetX(home_x_);
  shown_->SetVisible(false);
  std::swap(shown_, entering_);
  slide_step_ = 0;
}

void CreateLeaderPanel::SetEditing(bool editing) {
  engine::Node& background = Find("name_bg");
  // Once typing has begun the hint stays away, whatever the field then holds.
  if (editing) Find("name_desc").SetVisible(false);
  editing ? focus_tracker_->Bind("create_input", background.position(), engine::Share(background))
          : focus_tracker_->Hide();
  root().SetY(editing ? kRaise : 0);
}

void CreateLeaderPanel::Confirm() {
  const std::string name = name_box_->string();
  SetEditing(false);
  if (name.empty()) return Prompt("account_inputtip");
  name_box_->CloseKeyboard();
  mirrors().user->CreateLeader(name, kLeaderTemplates[index_]);
}

}  // namespace game
