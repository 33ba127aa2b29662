#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/press.h"
#include "lib/row_ring.h"
#include "ui/panel.h"

namespace engine {
class Button;
class Skeleton;
}  // namespace engine

namespace game {

// Where the pooled experience goes into the current formation's members, a level at a time, by tap or by hold. The
// same rows wake a mercenary up and open its force; on the forge tab they open its weapon, artifact or destiny
// forge.
class MercenaryLevelupPanel : public Panel {
 public:
  enum class Tab { levelup = 1, forge };

  static constexpr float SUB_PANEL_HEIGHT = 124;
  static constexpr float FIRST_SUB_PANEL_OFFSET = -80;
  static constexpr int MAX_SUB_PANEL_NUM = 9;
  // Nine rows 124 apart in the middle of the view, the first at the top of a content one row taller than the
  // members or the view. The content's y is read 80 lower, and a row moves once that reading has gone half a
  // row past the head's mark.
  static constexpr RowRing::Rule kRing{.max_rows = MAX_SUB_PANEL_NUM,
                                       .pitch = SUB_PANEL_HEIGHT,
                                       .x = 320,
                                       .entry_height = SUB_PANEL_HEIGHT,
                                       .height_add = SUB_PANEL_HEIGHT,
                                       .first_drop = 0,
                                       .reading_shift = FIRST_SUB_PANEL_OFFSET,
                                       .forward = SUB_PANEL_HEIGHT / 2,
                                       .backward = SUB_PANEL_HEIGHT / 2};

  explicit MercenaryLevelupPanel(const ScreenContext& context);
  ~MercenaryLevelupPanel() override;

  void Init() override;
  void Show(std::optional<Tab> tab = std::nullopt);
  void Update(double elapsed) override;

  Tab tab() const { return cur_tab_type_; }

 private:
  // One member's row.
  class Row;

  void RegisterEvent();
  std::shared_ptr<engine::Node> MakeRow(int slot);
  void LoadRow(int slot, int member);
  void SetTab(Tab tab);
  void Reload();
  Row* RowOf(int instance_id) const;

  Tab cur_tab_type_ = Tab::levelup;
  std::vector<std::unique_ptr<Row>> rows_;
  std::unique_ptr<RowRing> ring_;
  std::shared_ptr<engine::Skeleton> effect_;
  // The row under the finger, whose main button repeats while held on the level-up tab.
  Row* pressed_ = nullptr;
  // Timed on the server clock, which a reply may set back or forward in the middle of a hold.
  HoldRepeat hold_{[this] { Act(); }, PressShape{.vertical_only = true}, RepeatPace{},
                   [this] { return services().time.Now(); }};
  void Act();
};

}  // namespace game
