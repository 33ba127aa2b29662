#include "ui/exploring/loot_preview_panel.h"

#include "engine/widget/image.h"
#include "rules/config_manager.h"

namespace game {
namespace {

// The first in the middle, the second to its left, the third to its right.
constexpr float kHeroX[] = {235, 99, 369};

}  // namespace

void LootPreviewPanel::Init() {
  LoadLayout("ui/loot_info_msgbox.xml");
  Find("box/row3/item").SetVisible(false);
  engine::Node& first = Find("box/hero1");
  for (int i = 0; i < kHeroes; ++i) {
    engine::Node* hero = &first;
    if (i > 0) {
      const auto clone = engine::Clone(first);
      first.parent()->AddChild(clone);
      hero = clone.get();
      hero->SetName("hero" + std::to_string(i + 1));
    }
    hero->SetX(kHeroX[i]);
    hero->SetTag(0);
    heroes_[i] = hero;
    OnClick(static_cast<engine::Widget&>(*hero), [this, hero] {
      if (hero->tag() > 0) OpenPanel(screen::MercenaryDetailPanel{.id = hero->tag()});
    });
  }
  OnClick("box/close_btn", [this] { Close(); });
}

void LootPreviewPanel::Show(const screen::LootPreviewPanel& area) {
  Panel::Show();
  if (shown_ && shown_->area_id == area.area_id && shown_->difficulty == area.difficulty) return;
  shown_ = area;
  const rules::AreaInfoRow* row = tables().area_info_config.Find(area.area_id);
  const std::vector<int> loot = row != nullptr ? row->loot(area.difficulty) : std::vector<int>{};
  // A short list leaves no stale mercenary in the icons it does not fill.
  for (int i = 0; i < kHeroes; ++i) {
    engine::Node& hero = *heroes_[i];
    const rules::MercenaryRow* mercenary =
        i < static_cast<int>(loot.size()) ? tables().mercenary_config.Find(loot[i]) : nullptr;
    hero.SetVisible(mercenary != nullptr);
    if (mercenary == nullptr) continue;
    hero.SetTag(mercenary->ID);
    hero.Find<engine::Image>("frame").SetPicture(client_constants::MERCENARY_BG_SPRITE::At(mercenary->quality));
    hero.Find<engine::Image>("icon").SetPicture(std::string(client_constants::MERCENARY_ROLE_IMG_PATH) +
                                                mercenary->sprite + ".png");
  }
}

}  // namespace game
