#include "ui/exploring/loot_result_panel.h"

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/adventure.h"
#include "logic/reward.h"
#include "logic/store.h"
#include "rules/config_manager.h"
#include "util/client_constants.h"

namespace game {

void LootResultPanel::Init() {
  LoadLayout("ui/loot_result_msgbox.xml");
  engine::Node& templ = Find("box/slot");
  for (int i = 0; i < MAX_ITEM_NUM; ++i) {
    engine::Node* slot = &templ;
    if (i > 0) {
      const auto clone = engine::Clone(templ);
      templ.parent()->AddChild(clone);
      slot = clone.get();
    }
    slot->SetName("slot" + std::to_string(i + 1));
    slot->SetPosition(Find("box/shadow" + std::to_string(i + 1)).position());
    slot->SetCascadeColor(false);
    slot->SetCascadeOpacity(false);
    slots_[i] = slot;
  }
  OnClick("box/close_btn", [this] { Close(); });
  OnClick("confirm_btn", [this] { Close(); });
  OnClick("box/buy_btn", [this] {
    if (const std::optional<int> index = mirrors().store->GetExploreGoodsIndex()) {
      OpenPanel(screen::StoreMsgbox{*index});
    }
  });
}

void LootResultPanel::FillSlot(engine::Node& slot, const std::string& icon, int quality, int64_t count,
                               const std::string& name) {
  slot.SetVisible(true);
  slot.Find<engine::Image>("frame").SetPicture(client_constants::MERCENARY_BG_SPRITE::At(quality));
  slot.Find<engine::Image>("icon").SetPicture(icon);
  slot.Find<engine::Text>("num").SetString(std::to_string(count));
  slot.Find<engine::Text>("name").SetString(name);
}

void LootResultPanel::Show(const screen::LootResultPanel& result) {
  int filled = 0;
  // Only a reply to opening boxes says what they held; any reward shown before is another's.
  const std::optional<RewardList>& rewards = mirrors().reward->GetRewardInfoList();
  if (result.opened_box_num > 0 && result.has_rewards && rewards) {
    for (const RewardInfo& entry : rewards->entries) {
      if (filled == MAX_ITEM_NUM) break;
      const rules::GoodsRow* goods = nullptr;
      if (entry.reward_type == rules::REWARD_TYPE::item) goods = tables().item_config.Find(entry.param1);
      if (entry.reward_type == rules::REWARD_TYPE::carnival_token) {
        goods = tables().carnival_token_config.Find(entry.param1);
      }
      if (goods == nullptr) continue;
      FillSlot(*slots_[filled++], goods->icon, goods->quality, entry.param2, goods->name);
    }
  }
  for (int i = filled; i < MAX_ITEM_NUM; ++i) slots_[i]->SetVisible(false);
  SetText("box/count",
          std::to_string(result.opened_box_num) + "/" + std::to_string(mirrors().adventure->max_box_num()));
  Panel::Show();
}

int LootResultPanel::shown_slots() const {
  int shown = 0;
  for (const engine::Node* slot : slots_) shown += slot->visible() ? 1 : 0;
  return shown;
}

}  // namespace game
