#pragma once

#include <memory>
#include <string>

#include "engine/widget/scroll_view.h"
#include "ui/common/icon_template.h"

namespace game {

// The duels' lists of rivals: so many copies of a hidden row pattern, named "rival" and their position from 1,
// each with the face of its rival's troop at the given place. `each` takes the position, the row and its icon.
template <class Each>
void CloneRivalRows(const ScreenContext& context, engine::Node& pattern, engine::ListView& list, int count,
                    engine::Vec2 icon_at, Each each) {
  for (int pos = 1; pos <= count; ++pos) {
    auto row = engine::Clone(pattern);
    row->SetName("rival" + std::to_string(pos));
    row->SetVisible(true);
    list.AddChild(row);
    auto icon = std::make_unique<IconTemplateWithoutTextPanel>(context);
    icon->Init(row.get());
    icon->SetPosition(icon_at.x, icon_at.y);
    each(pos, std::move(row), std::move(icon));
  }
  pattern.SetVisible(false);
}

}  // namespace game
