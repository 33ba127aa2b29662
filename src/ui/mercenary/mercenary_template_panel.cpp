/*
 * Draws the mercenary cards of the grids and the empty sockets behind them. Create clones the
 * template into rows of five, and CreateRow builds on it for a recycled row, renumbering the tags
 * and passing touches on. After Init has looked up the widgets, a card is filled by Load, and
 * ShowStatus may then rewrite its text line for the sort order; LoadRun does both for a whole row.
 * The id that Load stores ties these together: ShowStatus looks the mercenary up by it, and Clear
 * sets it back to 0.
 */
#include "ui/mercenary/mercenary_template_panel.h"

#include <cmath>

#include "engine/input/dispatcher.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using client_constants::SORT_TYPE;
namespace BG = client_constants::MERCENARY_BG_SPRITE;

// CreateRow asks Create for CardGrid::kPerRow cards in one line, so a smaller number here would
// wrap the last of them onto a second line.
constexpr int kPerRow = 5;
// Has to equal CardGrid::kPitch: the cards are spaced by this one and the sockets by the other,
// and they share the same places.
constexpr float kPitch = 124;
constexpr int kTextZ = 12;
constexpr uint32_t kBpColor = 0x6ACCFF;
constexpr uint32_t kPlainColor = 0xEFE899;
// A socket is drawn as the frame of an empty place, faint beside the cards.
constexpr char kSocketPicture[] = "bg/herolist_bgempty_d.png";
constexpr float kSocketSize = 108;
constexpr float kSocketOpacity = 140;
constexpr int kSocketZ = -2;

}  // namespace

// Walks the places from the top row down and takes sockets from the pool in order, adding one when
// the pool runs out. With a content 500 high the rows lie at 430, 306, 182 and 58, and the next,
// at -66, ends the loop; with 7 cards that leaves 20 - 7 = 13 sockets.
void GridSockets::Lay(engine::ScrollView& view, size_t filled) {
  const float height = view.inner_size().height;
  size_t used = 0;
  for (int row = 0;; ++row) {
    const float y = height - CardGrid::kFirstDrop - CardGrid::kPitch * static_cast<float>(row);
    // The only way out of the loop: a row whose centre is less than half a socket above the
    // content's bottom would be cut off.
    if (y < kSocketSize / 2) break;
    for (int column = 0; column < CardGrid::kPerRow; ++column) {
      // Skipped before the pool is touched, so that a filled place uses up no socket.
      if (static_cast<size_t>(row) * CardGrid::kPerRow + static_cast<size_t>(column) < filled) continue;
      if (used == sockets_.size()) {
        auto& socket = view.content().Add<engine::Image>(kSocketPicture);
        socket.SetName("socket");
        socket.SetSize({kSocketSize, kSocketSize});
        socket.SetOpacity(kSocketOpacity);
        socket.SetZ(kSocketZ);
        sockets_.push_back(engine::Share(socket));
      }
      engine::Image& socket = *sockets_[used++];
      socket.SetPosition({CardGrid::kBeginX + CardGrid::kPitch * static_cast<float>(column), y});
      socket.SetVisible(true);
    }
  }
  // Sockets left over from a shorter list stay in the pool, hidden, for the next call.
  for (; used < sockets_.size(); ++used) sockets_[used]->SetVisible(false);
}

MercenaryTemplatePanel::MercenaryTemplatePanel(const ScreenContext& context, std::shared_ptr<engine::Node> node,
                                               Source source)
    : Panel(context), source_(source) {
  SetRootNode(std::move(node));
}

MercenaryTemplatePanel::Cards MercenaryTemplatePanel::Create(const ScreenContext& context, Source source,
                                                             engine::Node& parent,
                                                             const engine::Node& template_node, int count,
                                                             float first_x, float first_y) {
  Cards cards;
  for (int i = 1; i <= count; ++i) {
    const std::shared_ptr<engine::Node> node = engine::Clone(template_node);
    // The reference is to the card on the heap, not to the vector's element, so it holds while the
    // vector grows.
    auto& card = *cards.emplace_back(std::make_unique<MercenaryTemplatePanel>(context, node, source));
    card.Init();
    parent.AddChild(node);
    if (count == 1) {
      node->SetPosition({first_x, first_y});
      break;
    }
    // Counted from 1, as the tags are: card 7 gives row (7 + 4) / 5 = 2 and column 7 - 5 = 2, one
    // pitch right of the first place and one below it.
    const int row = (i + kPerRow - 1) / kPerRow;
    const int column = i - kPerRow * (row - 1);
    node->SetPosition(
        {first_x + kPitch * static_cast<float>(column - 1), first_y - kPitch * static_cast<float>(row - 1)});
    node->SetTag(i);
  }
  return cards;
}

MercenaryTemplatePanel::Cards MercenaryTemplatePanel::CreateRow(
    const ScreenContext& context, Source source, engine::Node& row, const engine::Node& template_node, int slot,
    const std::function<void(MercenaryTemplatePanel&, const engine::Touch&)>& on_touch) {
  Cards cards = Create(context, source, row, template_node, CardGrid::kPerRow, CardGrid::kBeginX, 0);
  for (int column = 0; column < CardGrid::kPerRow; ++column) {
    MercenaryTemplatePanel& card = *cards[column];
    // Replaces the 1 to 5 that Create gave: slot 2, column 3 becomes 2 * 5 + 3 + 1 = 14.
    card.node().SetTag(slot * CardGrid::kPerRow + column + 1);
    card.node().Find<engine::Widget>("frame").OnTouch(
        [on_touch, &card](const engine::Touch& touch) { on_touch(card, touch); });
  }
  return cards;
}

// Must run before any other call that draws. The widgets of the other style stay null, which is
// why the later methods ask is_formation() before they use them.
void MercenaryTemplatePanel::Init() {
  frame_ = &Find<engine::Image>("frame");
  role_img_ = &Find<engine::Image>("role_img");
  role_img_->SetScale(2);
  const std::string language = services().system.LANG();
  if (is_formation()) {
    text_ = &Find<engine::Text>("level");
    empty_ = &Find("empty");
    desc_ = &Find<engine::Text>("desc");
    maze_ = &Find<engine::Text>("maze");
    SetText("empty", i18n().Get("mercenary_formation_template_panel_vacant_text"));
    desc_->SetString(i18n().Get("mercenary_formation_template_panel_desc_text"));
    panel_util::SetTextOutline(language, *desc_);
    panel_util::SetTextOutline(language, *maze_);
    empty_->SetVisible(false);
    desc_->SetVisible(false);
    maze_->SetVisible(false);
  } else {
    text_ = &Find<engine::Text>("level_and_bp");
    icon_ = &Find("icon");
    position_bg_ = &Find("position_bg");
    icon_->SetVisible(false);
    position_bg_->SetVisible(false);
  }
  panel_util::SetTextOutline(language, *text_, 0, 3, 0);
  text_->SetZ(kTextZ);
}

void MercenaryTemplatePanel::SetFrame(const std::string& picture) { frame_->SetPicture(picture); }

void MercenaryTemplatePanel::Load(const MercenaryInfo* mercenary) {
  if (mercenary == nullptr || mercenary->template_info == nullptr) return;
  const rules::MercenaryRow& row = *mercenary->template_info;
  // Compared before the new id is stored below. Clear and UnLockPosition set the id to 0 as they
  // hide the portrait, so loading the same mercenary afterwards sets and shows it again.
  if (mercenary->instance_id != mercenary_id_) {
    role_img_->SetPicture(panel_util::PortraitOf(row));
    role_img_->SetVisible(true);
  }
  if (is_formation()) {
    desc_->SetVisible(false);
    maze_->SetVisible(false);
  } else {
    position_bg_->SetVisible(Troop::MercenaryIsInFormation(*mercenary, mirrors().troop->GetClientFormationId()));
    icon_->SetVisible(false);
  }
  SetFrame(BG::At(row.quality));
  text_->SetString(std::to_string(mercenary->battle_point));
  text_->SetTextColor(engine::Color::Rgb(kPlainColor));
  mercenary_id_ = mercenary->instance_id;
  root().SetVisible(true);
}

// Reads the mercenary afresh from the troop mirror by the stored id. Orders without a colour of
// their own keep the present one, so they rely on Load having just set the plain colour, as
// LoadRun does.
void MercenaryTemplatePanel::ShowStatus(SORT_TYPE sort_type) {
  if (mercenary_id_ == 0) return;
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
  if (!mercenary || mercenary->template_info == nullptr) return;
  const auto write = [this](std::string text, std::optional<uint32_t> color) {
    text_->SetString(std::move(text));
    if (color) text_->SetTextColor(engine::Color::Rgb(*color));
  };
  const std::string bp = std::to_string(mercenary->battle_point);
  switch (sort_type) {
    case SORT_TYPE::bp:
    case SORT_TYPE::time: write(bp, kBpColor); break;
    case SORT_TYPE::quality: write(bp, std::nullopt); break;
    case SORT_TYPE::wakeup:
      write(std::to_string(mercenary->wakeup) + "/" + std::to_string(mercenary->template_info->max_wakeup),
            std::nullopt);
      break;
    case SORT_TYPE::level: write("Lv" + std::to_string(mercenary->level), kPlainColor); break;
    // These two keep the battle points that Load wrote.
    case SORT_TYPE::skill:
    case SORT_TYPE::instance_id: break;
  }
  root().SetVisible(true);
}

void MercenaryTemplatePanel::Clear(bool flag) {
  flag_ = flag;
  if (is_formation()) {
    SetFrame(BG::formation_vacant);
    desc_->SetVisible(false);
    maze_->SetVisible(false);
  } else {
    SetFrame(BG::empty);
    icon_->SetVisible(false);
    position_bg_->SetVisible(false);
  }
  text_->SetString("");
  mercenary_id_ = 0;
  role_img_->SetVisible(false);
  root().SetVisible(true);
}

void MercenaryTemplatePanel::UnLockPosition(bool flag, const std::optional<std::string>& maze_name) {
  // Without a name the card is hidden and nothing else about it changes.
  if (!maze_name) {
    root().SetVisible(false);
    return;
  }
  flag_ = flag;
  if (is_formation()) {
    SetFrame(BG::formation_vacant);
    text_->SetString("");
    desc_->SetVisible(true);
    maze_->SetString(i18n().Format("troop_unlock_explore_num_maze_desc", {*maze_name}));
    maze_->SetVisible(true);
  }
  mercenary_id_ = 0;
  role_img_->SetVisible(false);
  root().SetVisible(true);
}

void MercenaryTemplatePanel::LoadRun(const Cards& cards, const std::vector<std::shared_ptr<MercenaryInfo>>& list,
                                     size_t first, client_constants::SORT_TYPE sort_type) {
  for (size_t column = 0; column < cards.size(); ++column) {
    MercenaryTemplatePanel& card = *cards[column];
    if (first + column < list.size()) {
      card.Load(list[first + column].get());
      card.ShowStatus(sort_type);
    } else {
      card.Clear(true);
      // Has to follow Clear, which ends by making the root visible.
      card.Hide();
    }
  }
}

}  // namespace game
