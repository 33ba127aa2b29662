/*
 * Spreads a long list over a few reused rows kept as a ring of slots: head_ is the slot of the
 * topmost row and offset_ the entry that it stands for. Layout starts the ring at slot 0, and
 * Follow turns it as the view scrolls, moving and reloading one row at a time. Load fills or hides
 * a row for both, and for Refill.
 */
#include "lib/row_ring.h"

#include <algorithm>

namespace game {

RowRing::RowRing(engine::ScrollView& view, Rule rule, MakeRow make_row, LoadRow load_row)
    : view_(engine::Share(view)), rule_(rule), make_row_(std::move(make_row)), load_row_(std::move(load_row)) {
  view.OnScroll([this](engine::ScrollEvent event) {
    // A notification raised while Layout resizes the content is dropped whole, so on_scroll_ does
    // not hear of it either.
    if (laying_out_) return;
    Follow();
    engine::Notify(on_scroll_, event);
  });
}

void RowRing::Grow(int count) {
  while (rows() < std::min(count, rule_.max_rows)) {
    rows_.push_back({make_row_(rows())});
    view_->AddChild(rows_.back().node);
  }
}

void RowRing::Trim(int rows) {
  while (this->rows() > std::max(rows, 0)) {
    rows_.back().node->RemoveFromParent();
    rows_.pop_back();
  }
  // An empty ring gets 0 because the remainder would divide by zero.
  head_ = rows_.empty() ? 0 : head_ % this->rows();
}

void RowRing::Layout(int count, int offset) {
  count_ = count;
  offset_ = offset;
  head_ = 0;
  const float view_height = view_->size().height;
  const float height =
      std::max(static_cast<float>(count) * rule_.entry_height + rule_.height_add, view_height) + rule_.extra_height;
  for (int slot = 0; slot < rows(); ++slot) {
    rows_[slot].node->SetPosition(
        {rule_.x, height - rule_.first_drop - static_cast<float>(offset + slot) * rule_.pitch});
    Load(slot, offset + slot);
  }
  // The content's new limits may move it: the rows already stand where that leaves them.
  laying_out_ = true;
  view_->SetInnerSize({view_->inner_size().width, height});
  laying_out_ = false;
}

void RowRing::Reset(int count) {
  Grow(count);
  Layout(count);
  view_->ScrollToStart();
}

void RowRing::Refill(int count) {
  count_ = count;
  // A slot's distance from the head, wrapped round the ring, is its distance from offset_: with 4
  // rows, head 1 and offset 5, slot 1 takes entry 5 and slot 0 entry 8.
  for (int slot = 0; slot < rows(); ++slot) Load(slot, offset_ + (slot - head_ + rows()) % rows());
}

void RowRing::Load(int slot, int entry) {
  Row& row = rows_[slot];
  row.entry = entry < count_ ? entry : -1;
  row.node->SetVisible(row.entry >= 0);
  if (row.entry >= 0) load_row_(slot, entry);
}

float RowRing::HeadMark() const {
  return view_->size().height - rows_[head_].node->position().y + rule_.mark_shift;
}

void RowRing::Follow() {
  if (rows_.empty()) return;
  const float reading = view_->inner_position().y + rule_.reading_shift;
  // Whichever way the first row moves, the rest follow it that way only: where a list's two bounds meet, a row
  // moved one way would at once qualify to move back.
  bool forward = false;
  bool backward = false;
  while (true) {
    const float mark = HeadMark();
    // With pitch 100, both bounds 50 and a mark of 0, a reading of 50 moves the head down; the
    // mark becomes 100 and the backward bound 50, which the same reading meets. The entry count
    // ends the forward run, as offset 0 ends the backward one.
    if (!backward && reading >= mark + rule_.forward && offset_ + rows() < count_) {
      forward = true;
      const int last = Before(head_);
      rows_[head_].node->SetPosition({rule_.x, rows_[last].node->position().y - rule_.pitch});
      ++offset_;
      Load(head_, offset_ + rows() - 1);
      head_ = (head_ + 1) % rows();
      continue;
    }
    const float bound = mark - rule_.backward;
    if (!forward && (rule_.backward_inclusive ? reading <= bound : reading < bound) && offset_ > 0) {
      backward = true;
      const int last = Before(head_);
      rows_[last].node->SetPosition({rule_.x, rows_[head_].node->position().y + rule_.pitch});
      --offset_;
      Load(last, offset_);
      head_ = last;
      continue;
    }
    return;
  }
}

}  // namespace game
