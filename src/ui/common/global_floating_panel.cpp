/*
 * Fills a bubble with a name and a description, grows it to fit the text and places it near the
 * touch.
 */
#include "ui/common/global_floating_panel.h"

#include "engine/widget/text.h"

namespace game {

void GlobalFloatingPanel::Init() {
  LoadLayout("ui/global_floating_panel.xml");
  bg_init_width_ = Find("skill_info_bg").size().width;
}

void GlobalFloatingPanel::Show(const screen::GlobalFloatingPanel& arguments) {
  auto& name = Find<engine::Text>("name");
  auto& desc = Find<engine::Text>("desc");
  name.SetString(arguments.name);
  desc.SetString(arguments.desc);

  // Up to two lines fit in 134, and each further one adds 30: four lines give 194. The text must
  // be set first, since line_count depends on it.
  const float height = 134 + 30 * static_cast<float>(std::max(desc.line_count() - 2, 0));
  root().SetSize({bg_init_width_, height});
  Find("skill_info_bg").SetSize({bg_init_width_, height});
  name.SetY(height - 20);
  Find("line").SetY(height - 56);
  desc.SetY(height - 62);

  const float half = bg_init_width_ / 2;
  // Clamping by half the width keeps the bubble inside the left and right edges.
  root().SetPosition(
      {std::clamp(arguments.pos_x, half, engine().view().design_size().width - half), arguments.pos_y + 40});
  Panel::Show();
}

}  // namespace game
