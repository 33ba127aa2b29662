#pragma once

#include <memory>
#include <vector>

#include "logic/arena.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// The medal shop: the player's soul chips, gold and king's medals, and a row for each prize that they buy. Its rows
// are made at its first opening after a login, from the table that the arena fetched for it.
class ExchangeRewardMsgbox : public Panel {
 public:
  explicit ExchangeRewardMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  struct Row {
    std::shared_ptr<engine::Node> node;
    std::unique_ptr<IconTemplateWithTextPanel> icon;
    int prize_id = 0;
    rules::REWARD_TYPE reward_type = rules::REWARD_TYPE::resource;
    int template_id = 0;
  };

  void FillRow(Row& row);
  void ShowTotals(bool only_changed);

  std::vector<Row> rows_;
};

}  // namespace game
