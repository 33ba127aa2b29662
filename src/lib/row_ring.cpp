#include "lib/row_ring.h"

#include <cmath>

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

void RowRing::ScrollToEntry(int entry) {
  const float top = view_->inner_size().height;
  const float row_top = shape_.first_drop + shape_.middle_drop - shape_.pitch / 2;
  view_->ScrollTo({0, view_->size().height - top + row_top + static_cast<float>(entry) * shape_.pitch});
  Follow();
}

void RowRing::Follow() {
  const int shown = std::min(count_, static_cast<int>(rows_.size()));
  if (shown == 0) return;
  const float top = view_->inner_size().height;
  const float view_height = view_->size().height;
  // How far below the content's top the view's middle lies; beyond the ends while the view bounces.
  const float middle = view_->inner_position().y + top - view_height / 2;
  // The rows stand centred on it, the spare ones shared between the two edges.
  const float first_middle = shape_.first_drop + shape_.middle_drop;
  const float first = (middle - first_middle) / shape_.pitch - static_cast<float>(shown - 1) / 2;
  const int head = std::clamp(static_cast<int>(std::lround(first)), 0, count_ - shown);

  for (int entry = head; entry < head + shown; ++entry) {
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
