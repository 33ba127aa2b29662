#include "lib/row_ring.h"

namespace game {

RowRing::RowRing(engine::ScrollView& view, Shape shape, MakeRow make_row, LoadRow load_row)
    : view_(engine::Share(view)), shape_(shape), make_row_(std::move(make_row)), load_row_(std::move(load_row)) {
  view.OnScroll([this](engine::ScrollEvent event) {
    Follow();
    engine::Notify(on_scroll_, event);
  });
}

void RowRing::Reload(int count) {
  count_ = count;
  while (std::ssize(rows_) < std::min(count, shape_.max_rows)) {
    rows_.push_back({make_row_(static_cast<int>(rows_.size()))});
    view_->AddChild(rows_.back().node);
  }
  view_->SetInnerSize({0, static_cast<float>(count) * shape_.pitch + shape_.extra_height});
  for (Row& row : rows_) {
    row.entry = -1;
    row.node->SetVisible(false);
  }
  Follow();
}

void RowRing::Reset(int count) {
  Reload(count);
  view_->ScrollToStart();
}

void RowRing::Follow() {
  const int shown = std::min(count_, static_cast<int>(rows_.size()));
  const float top = view_->inner_size().height;
  const float scrolled = view_->inner_position().y + top - view_->size().height;
  // The spare rows are shared between the two ends of the view.
  const float spare = static_cast<float>(shown) * shape_.pitch - view_->size().height;
  const int first = std::clamp(static_cast<int>((scrolled - spare / 2) / shape_.pitch + 0.5F), 0, count_ - shown);

  for (int entry = first; entry < first + shown; ++entry) {
    const int slot = entry % shown;
    Row& row = rows_[slot];
    if (row.entry == entry) continue;
    row.entry = entry;
    row.node->SetPosition({shape_.x, top - shape_.first_drop - static_cast<float>(entry) * shape_.pitch});
    row.node->SetVisible(true);
    load_row_(slot, entry);
  }
}

}  // namespace game
