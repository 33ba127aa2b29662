/*
 * Shows what opened boxes held, in six icon slots with a name under each, and how many were
 * opened. Init makes the slots once, and Show refills them each time from the reward list that
 * Reward holds, so slots left over from an earlier showing must be hidden. The screen's arguments
 * decide whether that list may be used at all.
 */
#include "ui/exploring/loot_result_panel.h"

#include "logic/adventure.h"
#include "logic/reward.h"
#include "logic/store.h"
#include "rules/config_manager.h"
#include "ui/common/icon_template.h"
#include "util/client_constants.h"

namespace game {

LootResultPanel::LootResultPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

LootResultPanel::~LootResultPanel() = default;

void LootResultPanel::Init() {
  LoadLayout("ui/loot_result_msgbox.xml");
  for (int i = 0; i < MAX_ITEM_NUM; ++i) {
    slots_[i] = std::make_unique<IconTemplateWithTextPanel>(context());
    // Each slot takes the place of the layout's shadow of the same number, so the layout needs
    // shadow1 to shadow6.
    slots_[i]->Init(&Find("box"));
    const std::string number = std::to_string(i + 1);
    slots_[i]->GetRootNode()->SetName("slot" + number);
    const engine::Vec2 at = Find("box/shadow" + number).position();
    slots_[i]->SetPosition(at.x, at.y);
  }
  OnClick("box/close_btn", [this] { Close(); });
  OnClick("confirm_btn", [this] { Close(); });
  OnClick("box/buy_btn", [this] {
    // When the store has no such goods there is no index, and the tap does nothing.
    if (const std::optional<int> index = mirrors().store->GetExploreGoodsIndex()) {
      OpenPanel(screen::StoreMsgbox{*index});
    }
  });
}

void LootResultPanel::Show(const screen::LootResultPanel& result) {
  using Thing = IconTemplate::Thing;
  int filled = 0;
  // Only a reply to opening boxes says what they held; any reward shown before is another's.
  const std::optional<RewardList>& rewards = mirrors().reward->GetRewardInfoList();
  if (result.opened_box_num > 0 && result.has_rewards && rewards) {
    for (const RewardInfo& entry : rewards->entries) {
      // Rewards beyond the sixth are not shown.
      if (filled == MAX_ITEM_NUM) break;
      const bool is_item = entry.reward_type == rules::REWARD_TYPE::item;
      const rules::GoodsRow* goods = is_item ? tables().item_config.Find(entry.param1) : nullptr;
      if (entry.reward_type == rules::REWARD_TYPE::carnival_token) {
        goods = tables().carnival_token_config.Find(entry.param1);
      }
      // Skips other kinds of reward and IDs without a row. As filled does not move, the next thing
      // takes the same slot and no gap appears.
      if (goods == nullptr) continue;
      slots_[filled]->Show(is_item ? Thing::item : Thing::carnival_token, entry.param1,
                           static_cast<double>(entry.param2));
      // Slots count from 0 and name labels from 1, hence the increment before use: the third thing
      // goes into slots_[2] and name3.
      SetText("box/name" + std::to_string(++filled), goods->name);
    }
  }
  for (int i = filled; i < MAX_ITEM_NUM; ++i) {
    slots_[i]->Hide();
    Find("box/name" + std::to_string(i + 1)).SetVisible(false);
  }
  for (int i = 0; i < filled; ++i) Find("box/name" + std::to_string(i + 1)).SetVisible(true);
  SetText("box/count",
          std::to_string(result.opened_box_num) + "/" + std::to_string(mirrors().adventure->max_box_num()));
  Panel::Show();
}

}  // namespace game
