#pragma once

#include <memory>
#include <vector>

#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// The goods for blood diamonds, one row each with its buy button, which opens the buy box. Rows are made as the
// list first grows to them and kept; the ones past a shorter list hide.
class StorePanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();

 private:
  struct Row {
    std::shared_ptr<engine::Widget> node;
    std::unique_ptr<IconTemplateWithoutTextPanel> icon;
  };

  void AddRows(int count);
  void ShowRow(Row& row, int position);

  std::vector<Row> rows_;
  std::shared_ptr<engine::Node> border_;
};

}  // namespace game
