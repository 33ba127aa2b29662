#pragma once

#include <functional>
#include <vector>

#include "engine/widget/scroll_view.h"

namespace game {

// Shows a list of any length in a vertical scroll view with a fixed number of rows, which it moves
// and reloads as the view scrolls. Which entries the rows show follows from the scroll position
// alone, so no fling, bounce or jump can outrun it: the rows always stand centred on the view.
// Every recycled list uses it, whatever its pitch; a grid makes each row a node of several cards.
class RowRing {
 public:
  struct Shape {
    // From one row to the next: the row's height and the gap below it.
    float pitch;
    // Of the first row's anchor: its x, and how far it lies below the content's top.
    float x;
    float first_drop;
    // Enough to fill the view with one to spare. Fewer leave gaps at the view's edges.
    int max_rows;
    // Of the content, beyond the rows' own.
    float extra_height = 0;
    // How far a row's middle lies below its anchor: half its height for a row anchored at its top.
    float middle_drop = 0;
  };
  // Makes the row for a slot, counted from 0, when it is first needed.
  using MakeRow = std::function<std::shared_ptr<engine::Node>(int slot)>;
  // Fills a slot's row with an entry, counted from 0.
  using LoadRow = std::function<void(int slot, int entry)>;

  // Takes over the view's scroll handler.
  RowRing(engine::ScrollView& view, Shape shape, MakeRow make_row, LoadRow load_row);
  ~RowRing() { view_->OnScroll(nullptr); }
  RowRing(const RowRing&) = delete;
  RowRing& operator=(const RowRing&) = delete;

  // Loads every row anew, for a list that now has so many entries. The view stays where it is.
  void Reload(int count);
  // The same, from the top.
  void Reset(int count);
  // Scrolls so that the entry's row stands at the view's top, as far as the list allows.
  void ScrollToEntry(int entry);
  // The entry that a slot's row shows, or -1 while it shows none.
  int EntryOf(int slot) const { return rows_.at(slot).entry; }
  void OnScroll(std::function<void(engine::ScrollEvent)> handler) { on_scroll_ = std::move(handler); }

 private:
  struct Row {
    std::shared_ptr<engine::Node> node;
    int entry = -1;
  };

  void Follow();

  std::shared_ptr<engine::ScrollView> view_;
  Shape shape_;
  MakeRow make_row_;
  LoadRow load_row_;
  std::function<void(engine::ScrollEvent)> on_scroll_;
  std::vector<Row> rows_;
  int count_ = 0;
};

}  // namespace game
