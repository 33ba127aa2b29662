#pragma once

#include <map>
#include <memory>
#include <string>

#include "lib/screen.h"

namespace game {

// A panel, a message box, or a part of one such as a list's row. It reads mirrors and calls them.
class Panel : public Screen {
 public:
  // How the world scene layers a panel that it opens by name.
  enum class Kind { kPlain, kModal, kFloating };

  explicit Panel(const ScreenContext& context, Kind kind = Kind::kPlain) : Screen(context), kind_(kind) {}

  // For a part that lies in its owner's layout.
  Panel(const ScreenContext& context, engine::Node& node) : Panel(context) { SetRootNode(engine::Share(node)); }

  bool is_modal() const { return kind_ == Kind::kModal; }
  bool is_floating() const { return kind_ == Kind::kFloating; }

  // Makes the root visible. A panel with arguments has a `Show` of its own that takes them, and
  // ends by calling this one; the registry hands it its struct.
  void Show() { root().SetVisible(true); }
  virtual void Hide() { root().SetVisible(false); }

  // Keeps the part, runs its `Init`, puts its root under ours unless it has a parent, and hides it.
  void AddSubPanel(const std::string& name, std::unique_ptr<Panel> sub_panel, int z_order = 0);
  // Remembers the widget, so that `UnregisterWidgetEvent` can switch its touch off.
  void RegisterWidgetEvent(engine::Widget& widget, engine::Widget::TouchHandler handler);
  void UnregisterWidgetEvent();

 protected:
  // Asks the world scene to hide this panel, which keeps its modal stack right.
  void Close() const { graphic().DispatchEvent(event::HideWorldSubPanel{OwnName()}); }

 private:
  Kind kind_;
  std::map<std::string, std::unique_ptr<Panel>> sub_panels_;
  std::map<std::string, std::shared_ptr<engine::Widget>> touch_widgets_;
};

// The kind of panel item for a list row that holds rows of its own. Its operations do nothing, and no
// screen is made of it: it stays as part of what a panel offers.
class SviewWidget : public Panel {
 public:
  using Panel::Panel;

  virtual void AddChildWidget(Panel& /*child_widget*/, int /*num*/, int /*child_row*/) {}
  virtual void SetHeadSubPanel(int /*index*/) {}
  virtual void ReloadRowInfo() {}
};

}  // namespace game
