#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/row_ring.h"
#include "logic/bag.h"
#include "logic/reward.h"
#include "ui/panel.h"
#include "util/skeleton_manager.h"

namespace engine {
class Skeleton;
}

namespace game {

namespace screen {

struct BagPanel {
  static constexpr std::string_view kName = "bag_panel";
};

}  // namespace screen

// The bag as a grid of six columns: one cell a unit of capacity, and past them one locked cell that offers the
// next enlargement. The chosen item is described above the grid with its use button; what a use brings floats
// up, one gain after another. Six rows of cells serve any capacity, recycled as the grid scrolls.
class BagPanel : public Panel {
 public:
  static constexpr int MAX_ROW = 6;
  static constexpr int MAX_COL = 6;
  static constexpr float SUB_PANEL_HEIGHT = 88;
  static constexpr float FIRST_SUB_PANEL_OFFSET = -55;
  // Six rows of cells 88 apart, the first 55 below the top of a content as tall as its rows or the view; a row
  // moves once the head has gone half a row past its mark.
  static constexpr RowRing::Rule kRing = RowRing::EvenRows(MAX_ROW, SUB_PANEL_HEIGHT, 0, -FIRST_SUB_PANEL_OFFSET);

  explicit BagPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();
  void Update(double elapsed) override;

  // How many rows of cells the grid has: the capacity's and one locked cell's, if the bag can still grow.
  static int RowsFor(int capacity);
  // The item position, from 0, that is chosen; none when the bag is empty.
  std::optional<int> selected() const { return selected_; }
  // The chosen cell's fixed number, 1 to 36, counted along the rows of cells as they were made.
  int selected_cell() const { return cell_; }
  // What a grid position, from 0, shows.
  enum class Cell { item, empty, locked, none };
  Cell CellAt(int position) const;

 private:
  void RegisterWidgetEvent();
  void RegisterEvent();
  std::shared_ptr<engine::Node> MakeRow(int slot);
  void LoadRow(int slot, int entry);
  void Touched(int slot, int column);
  void Select(std::optional<int> position);
  // The item position that a cell shows now; none when its row shows no entry.
  std::optional<int> PositionOf(int cell) const;
  void ShowDetail();
  void PlaceMark();
  void Use();
  void OnUsed(const event::UseItemWhichInBag& used);
  void NextReward();

  std::optional<RowRing> ring_;
  std::vector<std::shared_ptr<engine::Node>> rows_;
  std::optional<int> selected_;
  int cell_ = 1;
  // The item that the detail box describes, which the use button uses; 0 for none.
  int detail_item_ = 0;
  std::shared_ptr<engine::Skeleton> choose_;
  std::shared_ptr<engine::Skeleton> float_skeleton_;
  std::unique_ptr<FocusTracker> follower_;
  std::shared_ptr<engine::Node> reward_node_;
  // The gains that float; they run only while the screen is open.
  std::vector<RewardInfo> rewards_;
  size_t next_reward_ = 0;
  bool close_mark_ = true;
  // The reward list that was current when the use was asked for: only a newer one came with it.
  int64_t list_before_use_ = 0;
};

}  // namespace game
