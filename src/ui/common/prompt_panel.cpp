#include "ui/common/prompt_panel.h"

#include <algorithm>

#include "engine/widget/image.h"
#include "util/common.h"

namespace game {
namespace {

constexpr double kMaxDuration = 2;
// Room around the letters on their ground.
constexpr float kGroundMarginX = 24;
constexpr float kGroundMarginY = 10;
// The plate fades over this part of the prompt's end.
constexpr float kGroundFading = 4;

}  // namespace

void PromptPanel::Init() {
  visible_ = engine().view().design_size();
  const float width = visible_.width;
  const auto text = engine::Make<engine::Text>(
      engine(), "", engine::TextStyle{.font = sysfont, .size = 36, .align = engine::Align::kCenter});
  text->SetName("prompt");
  text->SetTextColor({255, 235, 0});
  text->SetOutline({engine::kBlack, 3});
  text->SetX(width / 2);
  // A dark plate behind the letters, drawn before them, so that the prompt reads over any screen: a yellow line
  // with nothing behind it is lost over the parchment boxes and the amber buttons. The plate stays whole while the
  // letters fade, and goes only in the last quarter of the prompt, so that fading letters dim on dark and never
  // turn olive on the screen's tan.
  text->SetCascadeOpacity(false);
  const auto ground = engine::Make<engine::Image>(engine(), "kit/tip.png");
  ground->SetName("prompt_ground");
  ground->SetZ(-1);
  text->AddChild(ground);
  ground_ = ground.get();
  text_ = text.get();
  SetRootNode(text);
  duration_ = 0;
  Hide();
}

void PromptPanel::Show(const event::ShowPromptPanel& prompt) {
  text_->SetWrapWidth(0);
  text_->SetString(Format(prompt.prompt_id.empty() ? "%s" : i18n().Get(prompt.prompt_id), prompt.arguments));
  // A line wider than the screen would lose its ends past both edges: only such a text is broken into lines at the
  // screen's width (a word longer than that, between its letters).
  if (text_->size().width > visible_.width) text_->SetWrapWidth(visible_.width);
  const engine::Rect ink = text_->TextRect();
  ground_->SetSize({ink.width + 2 * kGroundMarginX, ink.height + 2 * kGroundMarginY});
  ground_->SetPosition({ink.x + ink.width / 2, ink.y + ink.height / 2});
  duration_ = kMaxDuration;
  Update(0);
  Panel::Show();
}

void PromptPanel::Update(double elapsed) {
  duration_ -= elapsed;
  if (duration_ < 0) return Hide();
  const auto left = static_cast<float>(duration_ / kMaxDuration);
  text_->SetY(visible_.height * (0.75F + 0.05F * (1 - left)));
  text_->SetOpacity(255 * left);
  ground_->SetOpacity(255 * std::min(1.0F, kGroundFading * left));
}

}  // namespace game
