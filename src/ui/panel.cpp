/*
 * Keeps a panel's parts and touch widgets by name, so a second entry under a name replaces the
 * first.
 */
#include "ui/panel.h"

namespace game {

void Panel::AddSubPanel(const std::string& name, std::unique_ptr<Panel> sub_panel, int z_order) {
  Panel& part = *(sub_panels_[name] = std::move(sub_panel));
  // `Init` comes before the root is used, since a part may load its layout there.
  part.Init();
  if (part.root().parent() == nullptr) root().AddChild(part.GetRootNode(), z_order);
  part.Hide();
}

void Panel::RegisterWidgetEvent(engine::Widget& widget, engine::Widget::TouchHandler handler) {
  touch_widgets_[widget.name()] = engine::Share(widget);
  widget.OnTouch(std::move(handler));
}

void Panel::UnregisterWidgetEvent() {
  for (const auto& [name, widget] : touch_widgets_) widget->SetTouchEnabled(false);
}

}  // namespace game
