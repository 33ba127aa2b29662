#pragma once

#include <functional>
#include <vector>

#include "engine/widget/scroll_view.h"

namespace game {

// Shows a list of any length in a vertical scroll view with a few rows, which it moves and reloads as the view
// scrolls. Each list states its own rule for that: how many rows, how far apart, where the first one stands, how
// tall the content is, and how far past its mark the topmost row (the head) must go before the ring moves a row.
// The ring follows that rule on each notification of the view: the head row moves below the last one once it has
// gone far enough up, and the last row moves above the head once the head has come far enough down. So at a
// given scroll offset each row holds the entry, and stands at the place, that its list's rule gives.
//
// A notification may find the content several rows away from where the last one left it: a finger can cross
// many rows in one frame, and a jump crosses any number. The ring then keeps moving rows, one after the other by
// the same rule, until the rule is met; one row a notification would leave the rest of the view empty once the
// content stops, as no notification follows. Every recycled list uses it; a grid makes each row a node of
// several cards.
class RowRing {
 public:
  struct Rule {
    // Rows made at most: the rows stand for entries `offset` to `offset` + rows - 1.
    int max_rows;
    // From one row's place to the next, and how far a row moves past its neighbour when it is recycled.
    float pitch;
    // The rows' x.
    float x;
    // The content's height: the larger of count x `entry_height` + `height_add` and the view's height, then
    // `extra_height` more.
    float entry_height;
    float height_add = 0;
    float extra_height = 0;
    // The entry e's row stands at the content's height - `first_drop` - e x `pitch`.
    float first_drop;
    // The head's mark: the view's height - the head row's y + `mark_shift`. The content's y, with
    // `reading_shift` added, is read against it.
    float mark_shift = 0;
    float reading_shift = 0;
    // The head row goes below the last once the reading is at least the mark + `forward` and entries remain
    // below; the last row goes above the head once the reading is at most (or, when the bound is not
    // inclusive, below) the mark - `backward` and entries lie above.
    float forward;
    float backward;
    bool backward_inclusive = true;
  };
  // The rule most lists give: rows one entry apart, each standing for one entry, the first `first_drop` below
  // the content's top, moving once the head has gone half a row past its mark.
  static constexpr Rule EvenRows(int rows, float pitch, float x, float first_drop, bool backward_inclusive = true) {
    return {.max_rows = rows,
            .pitch = pitch,
            .x = x,
            .entry_height = pitch,
            .first_drop = first_drop,
            .forward = pitch / 2,
            .backward = pitch / 2,
            .backward_inclusive = backward_inclusive};
  }
  // Makes the row for a slot, counted from 0, when it is first needed.
  using MakeRow = std::function<std::shared_ptr<engine::Node>(int slot)>;
  // Fills a slot's row with an entry, counted from 0.
  using LoadRow = std::function<void(int slot, int entry)>;

  // Takes over the view's scroll handler.
  RowRing(engine::ScrollView& view, Rule rule, MakeRow make_row, LoadRow load_row);
  ~RowRing() { view_->OnScroll(nullptr); }
  RowRing(const RowRing&) = delete;
  RowRing& operator=(const RowRing&) = delete;

  // Makes rows until there are as many as a list of so many entries uses. Rows are never removed here.
  void Grow(int count);
  // Removes every row beyond the first `rows`.
  void Trim(int rows);
  // Sizes the content for so many entries and lays the rows out from the entry `offset` on, the first row the
  // head; rows without an entry are hidden. The view stays where it is, held within its new limits.
  void Layout(int count, int offset = 0);
  // Grows the rows for the count, lays them out from the first entry, and scrolls to the top.
  void Reset(int count);
  // Fills every row anew, in its place, with the entry that its place in the ring stands for; those beyond the
  // count are hidden. Neither the rows nor the content move.
  void Refill(int count);
  // Moves rows as a notification of the view would, for a content that code placed where it already stood.
  void Follow();

  // The entry that a slot's row shows, or -1 while it shows none.
  int EntryOf(int slot) const { return rows_.at(slot).entry; }
  int rows() const { return static_cast<int>(rows_.size()); }
  int offset() const { return offset_; }
  int head() const { return head_; }
  const Rule& rule() const { return rule_; }
  // After the ring's own step, on every notification of the view.
  void OnScroll(std::function<void(engine::ScrollEvent)> handler) { on_scroll_ = std::move(handler); }

 private:
  struct Row {
    std::shared_ptr<engine::Node> node;
    int entry = -1;
  };

  void Load(int slot, int entry);
  int Before(int slot) const { return (slot + rows() - 1) % rows(); }
  float HeadMark() const;

  std::shared_ptr<engine::ScrollView> view_;
  Rule rule_;
  MakeRow make_row_;
  LoadRow load_row_;
  std::function<void(engine::ScrollEvent)> on_scroll_;
  std::vector<Row> rows_;
  int count_ = 0;
  int offset_ = 0;
  int head_ = 0;
  bool laying_out_ = false;
};

}  // namespace game
