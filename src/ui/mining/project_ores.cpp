/*
 * Dresses up to three frames of a layout, pairing each frame with the ore at the same place in the
 * project's list.
 */
#include "ui/mining/project_ores.h"

#include "engine/widget/image.h"
#include "ui/common/panel_util.h"
#include "util/client_constants.h"

namespace game {

void ShowProjectOres(const rules::ConfigManager& tables, engine::Node& parent, const rules::MiningQuarryRow& row) {
  constexpr size_t kFrames = 3;
  for (size_t j = 0; j < kFrames; ++j) {
    auto& frame = parent.Find<engine::Image>("get_ore" + std::to_string(j + 1));
    frame.SetVisible(j < row.resource_ids.size());
    // With two ids, `get_ore3` is hidden and skipped here, so the list is not read past its end.
    if (j >= row.resource_ids.size()) continue;
    const rules::ResourceRow& ore = tables.Resource(row.resource_ids[j]);
    frame.Find<engine::Image>("icon").SetPicture(ore.icon);
    const panel_util::Color4B tint = panel_util::GetColor4B(client_constants::BG_QUALITY_COLOR(ore.quality));
    frame.SetColor({tint.r, tint.g, tint.b});
  }
}

}  // namespace game
