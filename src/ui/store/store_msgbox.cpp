/*
 * Lets the player pick how many of one goods to buy and shows the total. Touches on plus and minus
 * go to two HoldRepeat objects, which call EvaluateCost with the step in delta_; Update has to
 * pass them the elapsed time for a hold to repeat. EvaluateCost is where num_ is kept within its
 * limits, and the confirm button sends the number it left.
 */
#include "ui/store/store_msgbox.h"

#include <algorithm>

#include "engine/widget/text.h"
#include "logic/resource.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;

constexpr engine::Vec2 kCostAt{367, 468};
// The repeat's own clock starts on the frame that brings the hold to half a second.
constexpr PressShape kHold{.seconds = 0.5, .at_least = true, .tolerance = 1e9};
constexpr RepeatPace kPace{.interval = 0.1, .release_within = 1};

}  // namespace

void StoreMsgbox::Init() {
  SetName(std::string(screen::StoreMsgbox::kName));
  LoadLayout("ui/store_msgbox.xml");
  SetText("title/name", i18n().Get("store_msgbox_title"));
  SetText("desc_static", i18n().Get("store_msgbox_desc_static"));
  SetText("desc_tip", i18n().Get("store_msgbox_desc_tip"));
  SetText("cost_title", i18n().Get("store_msgbox_cost_title"));
  SetText("cancel_btn", i18n().Get("store_msgbox_cancel_btn_text"));
  SetText("confirm_btn", i18n().Get("store_msgbox_confirm_btn_text"));
  cost_icon_ = std::make_unique<IconTemplateWithTextPanel>(context());
  cost_icon_->Init(&root());
  cost_icon_->SetPosition(kCostAt.x, kCostAt.y);

  // Both repeats run the same step; the direction comes from delta_, which the touch sets.
  plus_.emplace([this] { EvaluateCost(delta_); }, kHold, kPace);
  minus_.emplace([this] { EvaluateCost(delta_); }, kHold, kPace);
  // The reference captured below is to the member plus_ or minus_, not to a local, so it stays
  // valid after Init.
  const auto hold = [this](const char* button, std::optional<HoldRepeat>& repeat, int step) {
    Find(button).OnTouch([this, &repeat, step](const engine::Touch& touch) {
      if (touch.phase == engine::TouchPhase::kBegan) {
        audio().PlayEffect("click");
        // Set before Track, so that a step taken there already has this button's direction.
        delta_ = step;
      }
      repeat->Track(touch);
    });
  };
  hold("plus_btn", plus_, 1);
  hold("minus_btn", minus_, -1);

  Find("confirm_btn").OnRelease([this] {
    audio().PlayEffect("click");
    Close();
    if (num_ >= 1) mirrors().store->BuyGoods(goods_index_, num_);
  });
  panel_util::RegisterCloseMsgbox(context(), Find("cancel_btn"), OwnName());
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());
  Hide();
}

void StoreMsgbox::Show(const screen::StoreMsgbox& arguments) {
  goods_index_ = arguments.index;
  num_ = 1;
  delta_ = 0;
  const GoodsInfo* goods = mirrors().store->GetGoodsInfo(goods_index_);
  // A copy, so the name and price stay the same while the box is open even if the store's list
  // changes.
  goods_info_ = goods ? std::optional(*goods) : std::nullopt;
  SetText("desc", goods_info_ ? goods_info_->name : "");
  // A step of zero writes the number and the total without changing the quantity from 1.
  EvaluateCost(0);
  Panel::Show();
}

void StoreMsgbox::Update(double elapsed) {
  plus_->Update(elapsed);
  minus_->Update(elapsed);
}

void StoreMsgbox::StopRepeating() {
  plus_->Stop();
  minus_->Stop();
}

void StoreMsgbox::EvaluateCost(int delta) {
  num_ += delta;
  // Minus at 1 gives 0, which is put back to 1, and the hold stops because it can go no further.
  if (num_ <= 0) {
    num_ = 1;
    StopRepeating();
  } else if (num_ >= kMaxNum) {
    num_ = kMaxNum;
    StopRepeating();
  }
  const int64_t price = goods_info_ ? goods_info_->price : 0;
  const int64_t held = mirrors().resource->GetResourceNum(RESOURCE_TYPE::blood_diamond);
  // With a price of 30 and 100 held, a step to 4 would cost 120, so the number returns to 3. One
  // step back is enough when the number before was affordable. At 1 it stays 1, even if that costs
  // too much.
  if (held < num_ * price) {
    num_ = std::max(1, num_ - 1);
    StopRepeating();
  }
  SetText("buy_num", std::to_string(num_));
  cost_icon_->Show(IconTemplate::Thing::resource, rules::NumberOf(RESOURCE_TYPE::blood_diamond),
                   static_cast<double>(num_ * price), true, false, true);
}

}  // namespace game
