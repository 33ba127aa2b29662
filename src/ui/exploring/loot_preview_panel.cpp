#include "ui/exploring/loot_preview_panel.h"

#include "rules/config_manager.h"
#include "ui/common/icon_template.h"

namespace game {
namespace {

// The first in the middle, the second to its left, the third to its right.
constexpr float kHeroX[] = {235, 99, 369};
constexpr float kHeroY = 157;

}  // namespace

LootPreviewPanel::LootPreviewPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

LootPreviewPanel::~LootPreviewPanel() = default;

void LootPreviewPanel::Init() {
  LoadLayout("ui/loot_info_msgbox.xml");
  // The mixed maze yields no one thing, so its label takes the whole row.
  Find("box/row3/item").SetVisible(false);
  Find("box/row3/maze").SetSize({398, 32});
  for (int i = 0; i < kHeroes; ++i) {
    auto& hero = heroes_[i] = std::make_unique<IconTemplateWithoutTextPanel>(context());
    hero->Init(&Find("box"));
    hero->GetRootNode()->SetName("hero" + std::to_string(i + 1));
    hero->SetPosition(kHeroX[i], kHeroY);
    hero->Hide();
    OnClick(dynamic_cast<engine::Widget&>(*hero->GetRootNode()), [this, i] {
      const int id = this->hero(i);
      if (id > 0)
        OpenPanel(
            screen::MercenaryDetailPanel{.mode = client_constants::MERCENARY_DETAIL_MODE::loot_preview, .id = id});
    });
  }
  OnClick("box/close_btn", [this] { Close(); });
}

int LootPreviewPanel::hero(int i) const {
  const IconTemplateWithoutTextPanel& icon = *heroes_.at(i);
  return icon.IsVisible() ? icon.template_id() : 0;
}

void LootPreviewPanel::Show(const screen::LootPreviewPanel& area) {
  Panel::Show();
  if (shown_ && shown_->area_id == area.area_id && shown_->difficulty == area.difficulty) return;
  shown_ = area;
  const rules::AreaInfoRow* row = tables().area_info_config.Find(area.area_id);
  const std::vector<int> loot = row != nullptr ? row->loot(area.difficulty) : std::vector<int>{};
  // A short list leaves no stale mercenary in the icons it does not fill.
  for (int i = 0; i < kHeroes; ++i) {
    IconTemplateWithoutTextPanel& hero = *heroes_[i];
    const bool has = i < static_cast<int>(loot.size()) && tables().mercenary_config.Find(loot[i]) != nullptr;
    if (!has) {
      hero.Hide();
      continue;
    }
    hero.Show(IconTemplate::Thing::mercenary, true, loot[i]);
    hero.GetRootNode()->SetTag(loot[i]);
  }
}

}  // namespace game
