/*
 * Lists the areas in a few rows that are reused as the list scrolls, and guards the first entry
 * into an area with a box. Init prepares the row template and gives the ring two callbacks, one
 * that makes the row of a slot and one that loads an area into it. Load writes the area's id into
 * the row's tag, and a tap reads it back for OnRow. From there the way leads either to the
 * exploring scene or to BpLimitMsgbox, which enters the maze it was shown with.
 */
#include "ui/exploring/area_choose_panel.h"

#include <algorithm>

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/adventure.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/mazes.h"
#include "util/client_constants.h"

namespace game {
namespace {

using Difficulty = rules::AREA_DIFFICULTY_LEVEL;

constexpr engine::Color kUnknown{177, 177, 177};
constexpr engine::Color kRevealed{255, 255, 255};
constexpr engine::Color kCurrent{255, 189, 189};
// Star i stands so far left of the template's.
constexpr float kStarGap = 40;

// The first maze of the easy list stands for the whole area when its state is judged. Null means
// that the area has no easy list or an empty one, which callers must check.
const rules::AdventureMazeRow* FirstMaze(const rules::AreaInfoRow& area) {
  const auto easy = area.maze_list_map.find(Difficulty::easy);
  if (easy == area.maze_list_map.end() || easy->second.empty()) return nullptr;
  return easy->second.begin()->second;
}

}  // namespace

void AreaChoosePanel::Init() {
  LoadLayout("ui/area_choose_panel.xml");
  auto& list = Find<engine::ScrollView>("list");
  engine::Node& templ = Find("row_template");
  // The copies are taken while the original is still called "star"; it becomes "star1" afterwards,
  // so that the numbered lookups find all three.
  for (int i = 2; i <= 3; ++i) {
    const auto star = engine::Clone(templ.Find("star"));
    star->SetName("star" + std::to_string(i));
    templ.AddChild(star);
  }
  templ.Find("star").SetName("star1");
  const float star_x = templ.Find("star1").position().x;
  // Star 3 keeps the template's place, star 2 stands 40 to its left and star 1 80.
  for (int i = 1; i <= 3; ++i)
    templ.Find("star" + std::to_string(i)).SetX(star_x - kStarGap * static_cast<float>(3 - i));
  templ.RemoveFromParent();

  ring_ = std::make_unique<RowRing>(
      list, kRing,
      [this, &templ](int slot) {
        auto row = engine::Clone(templ);
        row->SetVisible(true);
        rows_.at(slot) = row;
        // The tag is read at the moment of the tap, because the row may have been loaded with
        // another area since. The handler holds a plain pointer, as a shared one kept by the row's
        // own handler would keep the row alive.
        OnClick(dynamic_cast<engine::Widget&>(*row), [this, node = row.get()] { OnRow(node->tag()); });
        return row;
      },
      [this](int slot, int entry) { Load(*rows_.at(slot), entry + 1); });
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
}

// The first maze must be in the player's maze list in either case. A maze that is still new then
// needs the strength as well: with a limit of 5000, a troop of 5000 reveals the area and one of
// 4999 does not.
bool AreaChoosePanel::IsRevealed(int area_id) const {
  const rules::AreaInfoRow* area = tables().area_info_config.Find(area_id);
  const rules::AdventureMazeRow* first = area != nullptr ? FirstMaze(*area) : nullptr;
  if (first == nullptr) return false;
  const Adventure& adventure = *mirrors().adventure;
  return adventure.GetMazeList().contains(first->ID) &&
         (!adventure.IsMazeNew(first->ID) || area->bp_limit <= mirrors().troop->GetTroopBP());
}

// The row may still show another area, so both the revealed and the unknown parts are set here.
// The id must be in the table, since it is read with At.
void AreaChoosePanel::Load(engine::Node& row, int area_id) {
  const rules::AreaInfoRow& area = tables().area_info_config.At(area_id);
  const Adventure& adventure = *mirrors().adventure;
  row.SetTag(area_id);
  row.Find<engine::Text>("area_id").SetString(std::to_string(area_id));
  row.Find<engine::Text>("bp/value").SetString(std::to_string(area.bp_limit));
  row.Find<engine::Image>("icon").SetPicture(area.icon);
  const bool revealed = IsRevealed(area_id);
  // Unknown comes before current: the current area is tinted as such once it is revealed.
  row.SetColor(!revealed ? kUnknown : area_id == adventure.cur_area_id() ? kCurrent : kRevealed);
  row.Find("bp").SetVisible(!revealed);
  row.Find("icon").SetVisible(revealed);
  row.Find("unknown").SetVisible(!revealed);
  row.Find<engine::Text>("area_name").SetString(revealed ? area.name : i18n().Get("adventure_unknown_area_name"));
  const int difficulties = static_cast<int>(area.maze_list_map.size());
  for (int i = 1; i <= 3; ++i) {
    auto& star = row.Find<engine::Image>("star" + std::to_string(i));
    // An area with two difficulties shows stars 1 and 2, and star i speaks for the difficulty
    // whose value is i.
    star.SetVisible(revealed && i <= difficulties);
    if (!star.visible()) continue;
    const auto list = area.maze_list_map.find(static_cast<Difficulty>(i));
    // The last maze of a difficulty decides its star; a missing or empty list leaves it dark.
    const bool clear = list != area.maze_list_map.end() && !list->second.empty() &&
                       adventure.IsMazeClear(list->second.rbegin()->second->ID);
    star.SetPicture(clear ? client_constants::LIGHT_STAR : client_constants::DARK_STAR);
  }
}

void AreaChoosePanel::Show() {
  Panel::Show();
  // An id below 1 counts as the first area. Area 10 gives offset 9, and the position below then
  // moves the content up by 8 rows of 114, or 912, which puts area 9 at the top. From area 42 on
  // the offset stays at 41.
  const int cur = std::max(1, mirrors().adventure->cur_area_id());
  const int offset = std::min(cur, rules::MAX_AREA_NUM - MAX_SUB_PANEL_NUM) - 1;
  ring_->Grow(rules::MAX_AREA_NUM);
  ring_->Layout(rules::MAX_AREA_NUM, offset);
  // The row before the current area's at the top; for the first area that place stays empty.
  auto& list = Find<engine::ScrollView>("list");
  list.SetInnerPosition(
      {0, list.size().height - list.inner_size().height + static_cast<float>(offset - 1) * SUB_PANEL_HEIGHT});
  ring_->Follow();
  const rules::AreaInfoRow* area = tables().area_info_config.Find(cur);
  SetText("cur_area/cur_area_name", area != nullptr ? area->name : "");
}

// Goes by unlocking, not by IsRevealed, so an unlocked area still shown as unknown opens the box
// that tells its strength. An area whose first maze is no longer new skips the box and opens on
// easy.
void AreaChoosePanel::OnRow(int area_id) {
  Adventure& adventure = *mirrors().adventure;
  if (!adventure.IsAreaUnlocked(area_id)) return;
  const rules::AdventureMazeRow* first = FirstMaze(tables().area_info_config.At(area_id));
  if (first == nullptr) return;
  if (adventure.IsMazeNew(first->ID)) return OpenPanel(screen::BpLimitMsgbox{area_id, first->ID});
  OpenSubScene(screen::ExploringSubScene{area_id, Difficulty::easy});
}

void BpLimitMsgbox::Init() {
  LoadLayout("ui/bp_limit_msgbox.xml");
  Find<engine::Image>("backdrop")
      .SetPicture(client_constants::BATTLE_BACKGROUND::At(client_constants::BATTLE_BACKGROUND::fight_bg));
  Find<engine::Image>("backdrop").SetOpacity(178.5F);
  Find("confirm1_btn").OnRelease([this] {
    // The id is read at the tap, so this handler, registered once, serves whichever area Show was
    // last given.
    mirrors().adventure->EnterMaze(next_maze_id_);
    Close();
  });
  OnClick("confirm2/confirm2_btn", [this] { Close(); });
  OnClick("box/close_btn", [this] { Close(); });
}

void BpLimitMsgbox::Show(const screen::BpLimitMsgbox& area) {
  next_maze_id_ = area.next_maze_id;
  const rules::AreaInfoRow* row = tables().area_info_config.Find(area.area_id);
  if (row == nullptr) return Close();
  // Read once, so that the choice of button and the number shown agree. One of the two confirm
  // parts is visible at a time, and a troop that equals the limit gets the way in.
  const int64_t troop_bp = mirrors().troop->GetTroopBP();
  SetText("box/bp_limit", std::to_string(row->bp_limit));
  SetText("box/title/name", row->name);
  SetText("box/area_desc", row->desc);
  Find("box/confirm1_btn").SetVisible(row->bp_limit <= troop_bp);
  Find("box/confirm2").SetVisible(row->bp_limit > troop_bp);
  SetText("box/confirm2/cur_bp", std::to_string(troop_bp));
  Panel::Show();
}

}  // namespace game
