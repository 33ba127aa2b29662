#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/panel.h"

namespace game {

class IconTemplateWithoutTextPanel;

namespace screen {
struct MercenaryTransmigrationMsgbox {
  static constexpr std::string_view kName = "mercenary_transmigration_msgbox";
};
}  // namespace screen

// While the free transmigration runs: the kinds whose transmigration costs nothing, each with its quality and its
// motto, and the time left, which stops at zero.
class MercenaryTransmigrationMsgbox : public Panel {
 public:
  explicit MercenaryTransmigrationMsgbox(const ScreenContext& context);
  ~MercenaryTransmigrationMsgbox() override;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  struct Row {
    std::shared_ptr<engine::Node> node;
    std::unique_ptr<IconTemplateWithoutTextPanel> icon;
  };

  Row& RowAt(size_t index);
  void WriteTime();

  std::vector<Row> rows_;
  double remaining_ = 0;
};

}  // namespace game
