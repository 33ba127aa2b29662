#pragma once

#include <memory>

#include "lib/row_ring.h"
#include "ui/exploring/exploring_screens.h"
#include "ui/panel.h"

namespace game {

// The list of the fifty areas, from which the player picks one to explore. An area is revealed once
// its first maze has been entered or the troop is strong enough for it; the others are unknown
// lands that only say what strength they ask for.
class AreaChoosePanel : public Panel {
 public:
  static constexpr int MAX_SUB_PANEL_NUM = 8;
  static constexpr float SUB_PANEL_HEIGHT = 114;
  static constexpr float FIRST_SUB_PANEL_OFFSET = -10;
  // Eight rows 114 apart, the first 10 below the top of a content one row taller than the areas. The head's
  // mark counts 50 more than the head's own place, and a row moves once the content has gone half a row past it.
  static constexpr RowRing::Rule kRing{.max_rows = MAX_SUB_PANEL_NUM,
                                       .pitch = SUB_PANEL_HEIGHT,
                                       .x = 300,
                                       .entry_height = SUB_PANEL_HEIGHT,
                                       .height_add = SUB_PANEL_HEIGHT,
                                       .first_drop = -FIRST_SUB_PANEL_OFFSET,
                                       .mark_shift = 50,
                                       .forward = SUB_PANEL_HEIGHT / 2,
                                       .backward = SUB_PANEL_HEIGHT / 2};

  using Panel::Panel;

  void Init() override;
  void Show();

  // Whether the list shows the area as revealed.
  bool IsRevealed(int area_id) const;

 private:
  void Load(engine::Node& row, int area_id);
  void OnRow(int area_id);

  std::unique_ptr<RowRing> ring_;
  std::array<std::shared_ptr<engine::Node>, MAX_SUB_PANEL_NUM> rows_;
};

// The box before a first entry into an area: its name, its tale and the strength it asks for, with
// the way in only for a troop that has it.
class BpLimitMsgbox : public Panel {
 public:
  explicit BpLimitMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::BpLimitMsgbox& area);

 private:
  int next_maze_id_ = 0;
};

}  // namespace game
