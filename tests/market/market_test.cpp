/*
 * Finds shown widgets in reading order, closes reward boxes and opens features for the market
 * tests.
 */
#include "market_test.h"

#include <algorithm>
#include <cmath>

#include "engine/widget/button.h"
#include "logic/user.h"
#include "server/marks.h"

namespace fixture {
namespace {

void Collect(engine::Node& node, const std::string& name, std::vector<engine::Node*>& found) {
  for (const auto& child : node.children()) {
    // A hidden child is skipped with its whole subtree; the starting node itself is not tested.
    if (!child->IsShown()) continue;
    if (child->name() == name) found.push_back(child.get());
    Collect(*child, name, found);
  }
}

}  // namespace

void MarketTest::TakeRewards() {
  const game::I18n& i18n = player.services().i18n;
  // The button is looked up afresh for each box, and the limit ends the loop if one never closes.
  for (int box = 0; box < 20; ++box) {
    auto* button = dynamic_cast<engine::Button*>(player.FindShown("confirm_btn"));
    if (button == nullptr) return;
    const std::string& title = button->title().string();
    // A confirm_btn with another title belongs to some other box, which is left unanswered.
    if (title != i18n.Get("reward_normal_msgbox_title") && title != i18n.Get("msgboxokbn")) return;
    player.Tap(button->WorldBounds().center());
    world.Settle();
  }
}

void MarketTest::Unlock(rules::PERMANENT_MARK mark) {
  Change([mark](server::Context& context) { server::SetMark(context, mark); });
  player.mirrors().user->SetPermanentMark(mark);
}

std::vector<engine::Node*> MarketTest::AllShown(engine::Node& under, const std::string& name) {
  std::vector<engine::Node*> found;
  Collect(under, name, found);
  std::ranges::sort(found, [](engine::Node* a, engine::Node* b) {
    const engine::Vec2 pa = a->WorldBounds().center();
    const engine::Vec2 pb = b->WorldBounds().center();
    // A larger y is higher up. Centres at 500.6 and 500 count as one row and sort by x.
    if (std::abs(pa.y - pb.y) > 1) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return found;
}

}  // namespace fixture
