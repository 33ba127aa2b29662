/*
 * Builds the home screen from an animated skeleton and the main panel. `Init` picks the animations
 * once, by server hour and leader, while `Show` picks the music by the hour each time. After the
 * opening ends, `Update` ties the greeting text to the skeleton's `DialogBox` slot.
 */
#include "scene/main_sub_scene.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "ui/home/main_panel.h"
#include "util/client_constants.h"

namespace game {

bool MainSubScene::IsDay() const {
  const int hour = Time::GetServerTimeInfo(services().time.Now()).hour;
  // Both ends count as day: 18:59 has hour 18 and is day, 19:00 is night.
  return hour >= 6 && hour <= 18;
}

void MainSubScene::Init() {
  SetRootNode(engine::Make<engine::Node>(engine()));
  skeleton_node_ = services().skeleton_manager.GetNode("main_page", 2, true);
  skeleton_node_->SetX(320);
  skeleton_node_->SetTimeScale(0.31F);
  root().AddChild(skeleton_node_);

  // Any other leader template gets the `Girl` animation.
  const bool is_boy = mirrors().troop->GetLeaderTempateId() == 99000001;
  const std::string idle = std::string("Idle_") + (IsDay() ? "Day_" : "NIght_") + (is_boy ? "Boy" : "Girl");
  skeleton_node_->SetAnimation(0, IsDay() ? "Enter_Day" : "Enter_Night", false);
  // Queued on the same track, so the idle loop waits for the opening to finish.
  skeleton_node_->AddAnimation(0, idle, true);
  skeleton_node_->OnEnd([this](const engine::AnimationEvent&) { opening_is_over_ = true; });

  voice_ = &skeleton_node_->Add<engine::Text>(
      "hello", engine::TextStyle{.font = client_constants::FONT_FACE::cn, .size = 40});
  voice_->SetTextColor(engine::kBlack);
  // Hidden until `Update` starts copying the slot's opacity.
  voice_->SetOpacity(0);
  main_panel_ = &MakeMainPanel<MainPanel>();
}

void MainSubScene::Show() {
  root().SetVisible(true);
  audio().PlayMusic(IsDay() ? "main_am" : "main_pm");
  main_panel_->Show();
}

void MainSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  main_panel_->Hide();
}

void MainSubScene::Update(double /*elapsed*/) {
  if (!opening_is_over_) return;
  const engine::SlotTransform bubble = skeleton_node_->GetSlotTransform("DialogBox");
  voice_->SetPosition(bubble.position + engine::Vec2(0, 50));
  voice_->SetScale(bubble.scale);
  voice_->SetOpacity(bubble.opacity);
}

}  // namespace game
