/*
 * Draws one area's map and the state of the maze being explored, and turns taps into calls on
 * Adventure or into other panels. Init must come first: it builds the five maze nodes and the
 * event skeleton that the other methods write to. Show settles the area and difficulty and hands
 * them to LoadInfo, which redraws the panel. From then on the handlers in RegisterEvent bring in
 * changes, and Update runs the box timer and the event countdown frame by frame. The event button,
 * its skeleton and the countdown act as one, joined by track_event_animation_, which says whether
 * the button copies the skeleton's motion.
 */
#include "ui/exploring/exploring_panel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/skeleton/skeleton.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "logic/adventure.h"
#include "logic/bag.h"
#include "logic/bbs.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "ui/bag/bag_panel.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/exploring/exploring_screens.h"
#include "util/client_constants.h"

namespace game {
namespace {

using client_constants::MAZE_POSITION;
using rules::PERMANENT_MARK;
using Status = Adventure::EventStatus;

// Taken off the layout's y for the path and for each maze alike, so that the mazes stay on their
// path: a layout y of 600 is drawn at 180.
constexpr float kMapDrop = 420;
// A maze's name tip hangs below its house, or above it where the words that the lessons' pointers set over the map
// would lie on it below: by the map's layout, then the maze's place in it.
constexpr std::array<std::array<bool, 5>, 3> kTipsAbove = {{
    {false, true, false, true, false},  // under the levelling pointer's words
    {false, false, true, true, true},   // under the difficulty pointers' words
    {false, true, false, true, false},
}};
// These four places go in pairs inside a maze's node: a tip below goes with the house over it, a
// tip above with the house under it. LoadMazeNode sets both from one flag, so change them
// together.
constexpr engine::Vec2 kTipBelow{65, 22};
constexpr engine::Vec2 kTipAbove{65, 108};
constexpr engine::Vec2 kHouseOverTip{65, 73};
constexpr engine::Vec2 kHouseUnderTip{65, 57};
constexpr float kOtherMazeScale = 0.8F;
constexpr char kFightPicture[] = "button/maze_eventbtn_fight_d.png";
constexpr char kItemPicture[] = "button/maze_eventbtn_item_d.png";
constexpr char kPassPicture[] = "button/maze_eventbtn_passbg_d.png";
// Shares of the event button's width. On a button 200 wide the caption stands at x 124 beside a
// fight or an item, and at x 72 beside the way on.
constexpr float kCaptionBesideLeft = 0.62F;
constexpr float kCaptionBesideRight = 0.36F;

// Indexed by the difficulty's number less one, so the order here must follow the numbers of the
// difficulties, from 1 up.
constexpr std::array kTabs = {"difficulty_panel/easy_btn", "difficulty_panel/normal_btn",
                              "difficulty_panel/hard_btn"};

}  // namespace

void ExploringPanel::Init() {
  LoadLayout("ui/explore_panel.xml");
  SetText("loot_btn/loot_desc", i18n().Get("exploring_panel_loot_desc"));
  Find("explore/bag_btn/remind").SetVisible(false);
  Find("explore/cd").SetVisible(false);
  // The icon and the caption are children of the button; with cascading they take on the tint that
  // SetEventButtonColor and Update give to the button alone.
  Find("explore/event_btn").SetCascadeColor(true);
  // UpdateEventProgress places the arrow from these two: the bar's width, and the world x of the
  // bar's middle. They are measured once, here, so moving or resizing the bar later would leave
  // the arrow behind.
  progress_width_ = Find("explore/time/lbar").size().width;
  progress_x_ = Find("explore/time/lbar").ToWorld(Find("explore/time/lbar").size().ToVec2() / 2.0F).x;

  // The layout's template serves as the first maze, and its clones become maze2 to maze5. It is
  // renamed after the cloning, and from then on "maze_template" finds nothing. The array holds
  // bare pointers, as the node tree keeps the clones alive.
  engine::Node& templ = Find("maze_template");
  maze_nodes_[0] = &templ;
  for (int i = 1; i < kMazeNodes; ++i) {
    const auto clone = engine::Clone(templ);
    clone->SetName("maze" + std::to_string(i + 1));
    root().AddChild(clone, templ.z());
    maze_nodes_[i] = clone.get();
  }
  templ.SetName("maze1");

  engine::Node& event_btn = Find("explore/event_btn");
  // Siblings under "explore", drawn in order of z: the skeleton at 1 lies behind the button at 2,
  // and the countdown at 3 covers both.
  event_btn.SetZ(2);
  Find("explore/cd").SetZ(3);
  event_skeleton_ = services().skeleton_manager.GetNode("adventure_event", 1, true);
  event_skeleton_->SetName("event_skeleton");
  event_skeleton_->SetPosition(event_btn.position());
  event_skeleton_->SetVisible(false);
  // "appear" plays once on track 0, and its end starts the endless "loop" on track 1. The name is
  // checked because other animations, such as "wait", report their ends here too.
  event_skeleton_->OnEnd([this](const engine::AnimationEvent& ended) {
    if (ended.animation != "appear") return;
    event_skeleton_->SetToSetupPose();
    event_skeleton_->SetAnimation(1, "loop", true);
  });
  Find("explore").AddChild(event_skeleton_, 1);

  // The widget handlers must come after the cloning above, since they are attached through
  // maze_nodes_, whose entries are null until then.
  RegisterEvent();
  RegisterWidgetEvent();
}

engine::Node& ExploringPanel::layer_node() const { return Find("explore/clip_layer"); }

// The handlers drop what arrives while the panel is hidden. Nothing is lost by that, as Show reads
// the adventure's state, the bag and the comment count again.
void ExploringPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::ShowMazeBox& shown) {
    if (!IsVisible()) return;
    UpdateBoxNum();
    // The same event also comes for a mere change in the number of boxes; the result panel opens
    // when it tells of an opening.
    if (shown.is_open) OpenPanel(screen::LootResultPanel{shown.open_box_num, shown.has_rewards});
  });
  graphic().RegisterEvent([this](const event::UpdateExploreEventProgress& progress) {
    if (IsVisible()) UpdateEventProgress(progress.event_id, progress.event_time, progress.need_time);
  });
  graphic().RegisterEvent([this](const event::SolveEventResult& result) {
    if (IsVisible()) OnEventResult(result.event_id, result.is_finish);
  });
  graphic().RegisterEvent([this](const event::BagIsFull&) {
    if (IsVisible()) RefreshBagMark();
  });
  graphic().RegisterEvent([this](const event::UpdateCommentNum& update) {
    // The label speaks of the current maze, so counts for other targets and for other kinds of
    // comment are passed over.
    if (!IsVisible() || update.type != rules::COMMENT_TYPE::maze) return;
    if (update.target_id == mirrors().adventure->cur_maze_id())
      SetText("explore/comment_btn/value", std::to_string(update.num));
  });
}

void ExploringPanel::RegisterWidgetEvent() {
  Adventure& adventure = *mirrors().adventure;
  OnClick("explore/bag_btn", [this] { OpenPanel(screen::BagPanel{}); });
  OnClick("explore/event_btn", [this] { OnEventButton(); });
  OnClick("area", [this] { OpenSubScene(screen::AreaChooseSubScene{}); });
  // While the feature is locked a tap does nothing, without a prompt; the box button below behaves
  // the same.
  OnClick("explore/levelup_btn", [this] {
    if (mirrors().user->IsFeatureUnlock(PERMANENT_MARK::alloc_exp)) {
      OpenSubScene(screen::MercenaryLevelupSubScene{});
    }
  });
  OnClick("explore/item_btn", [this, &adventure] {
    if (!mirrors().user->IsFeatureUnlock(PERMANENT_MARK::explore_box)) return;
    const MazeInfo* maze = adventure.GetCurMazeInfo();
    // With no box to open, the result panel comes up at once with a count of 0. Otherwise OpenBox
    // is called, and the panel opens from the ShowMazeBox handler.
    if (maze == nullptr || maze->box_num <= 0) return OpenPanel(screen::LootResultPanel{0});
    adventure.OpenBox();
  });
  for (engine::Node* node : maze_nodes_) {
    // The tag is read at the tap, not captured here, because LoadMazeNode writes another maze's ID
    // into the same node whenever the map changes.
    OnClick(dynamic_cast<engine::Widget&>(*node), [node, &adventure] { adventure.EnterMaze(node->tag()); });
  }
  OnClick("loot_btn", [this] { OpenPanel(screen::LootPreviewPanel{cur_area_id_, cur_difficulty_}); });
  for (const Difficulty difficulty : rules::AllOf<Difficulty>()) {
    OnClick(kTabs.at(rules::NumberOf(difficulty) - 1), [this, difficulty] { OnDifficultyTab(difficulty); });
  }
  OnClick("explore/comment_btn", [this, &adventure] {
    OpenPanel(screen::CommentPanel{rules::COMMENT_TYPE::maze, adventure.cur_maze_id()});
  });
}

// Area 0 is replaced by the current area before the difficulty is chosen, as that choice compares
// the two. If the current maze is in area 3 at hard, Show(0) and Show(3) give hard, while Show(5)
// gives easy; a difficulty passed in wins over both.
void ExploringPanel::Show(int area_id, std::optional<Difficulty> difficulty) {
  Panel::Show();
  const Adventure& adventure = *mirrors().adventure;
  if (area_id == 0) area_id = adventure.cur_area_id();
  LoadInfo(area_id,
           difficulty.value_or(area_id == adventure.cur_area_id() ? adventure.cur_difficulty() : Difficulty::easy));
  RefreshBagMark();
  // Sent on each Show that ends up at area 14, also when 0 stood for it. LoadInfo called by a
  // difficulty tab sends nothing.
  if (area_id == 14) services().platform.reportPartytrack(services().platform.PARTYTRACK_LEVEL14());
}

// Redraws everything for an area and difficulty. If the area's row, the current maze's row or its
// state is missing, it returns before touching any member, so the panel keeps what it showed and
// cur_area_id_ still names an area that has a row.
void ExploringPanel::LoadInfo(int area_id, Difficulty difficulty) {
  Adventure& adventure = *mirrors().adventure;
  const rules::AdventureMazeRow* cur_maze = adventure.cur_maze_template_info();
  const MazeInfo* cur_info = adventure.GetCurMazeInfo();
  const rules::AreaInfoRow* area = tables().area_info_config.Find(area_id);
  if (area == nullptr || cur_maze == nullptr || cur_info == nullptr) return;
  cur_area_id_ = area_id;
  cur_difficulty_ = difficulty;
  adventure.StartExplore();

  // The map: the area's mazes of that difficulty, in the order of their types, along their path, which the
  // layout places and turns.
  const client_constants::MazeLayout layout = MAZE_POSITION(area->maze_position);
  auto& path = Find<engine::Image>("path");
  path.SetPosition({static_cast<float>(layout.x), static_cast<float>(layout.y) - kMapDrop});
  path.SetScale({static_cast<float>(layout.scale_x), static_cast<float>(layout.scale_y)});
  int i = 0;
  // An area without mazes at this difficulty is no error: i stays 0, and the loop after this one
  // hides all five nodes.
  if (const auto list = area->maze_list_map.find(difficulty); list != area->maze_list_map.end()) {
    for (const auto& [type, maze] : list->second) {
      // Must come before layout.mazes, kTipsAbove and maze_nodes_ are indexed by i; a sixth maze
      // is left off the map.
      if (i == kMazeNodes) break;
      const engine::Vec2 at(static_cast<float>(layout.mazes[i].x),
                            static_cast<float>(layout.mazes[i].y) - kMapDrop);
      // Layouts count from 1 and the table's rows from 0: layout 2 reads row 1. Numbers outside 1
      // to 3 fall to the nearest row, so 0 reads row 0 and 7 reads row 2.
      const bool tip_above = kTipsAbove.at(std::clamp(area->maze_position, 1, 3) - 1).at(i);
      LoadMazeNode(*maze_nodes_[i++], *maze, at, tip_above);
    }
  }
  // A short list leaves no stale maze behind.
  for (int spare = i; spare < kMazeNodes; ++spare) maze_nodes_[spare]->SetVisible(false);
  SetText("area_name", area->name);

  if (const rules::AdventureIncomeRow* income = adventure.income_info()) {
    SetText("explore/income_bar/gold_income", std::to_string(income->gold_coin) + "/s");
    SetText("explore/income_bar/exp_income", std::to_string(income->exp) + "/s");
  }
  SetText("explore/time/normal_time/maze_num", cur_maze->name);

  // Done before UpdateEventProgress, which may replace "wait" with "appear" or hide the skeleton.
  // Clearing track 1 stops a "loop" left over from an earlier event, which would otherwise play on
  // over the waiting pose.
  event_skeleton_->SetVisible(!cur_info->event_is_finish);
  if (!cur_info->event_is_finish) {
    event_skeleton_->ClearTrack(1);
    if (cur_info->event_time < cur_maze->event_time) event_skeleton_->SetAnimation(0, "wait", true);
  }
  SetText("explore/time/normal_time/desc", i18n().GetExploreTip());
  UpdateBoxNum();
  UpdateEventProgress(cur_maze->event_id, cur_info->event_time, cur_maze->event_time);
  ShowDifficultyTabs();

  // The count already at hand is shown at once; the query asks for news, and the UpdateCommentNum
  // handler then writes over the label.
  const auto comments = mirrors().bbs->comment_list(rules::COMMENT_TYPE::maze, cur_maze->ID);
  SetText("explore/comment_btn/value", std::to_string(comments.size()));
  mirrors().bbs->CommentQuery(rules::COMMENT_TYPE::maze, cur_maze->ID);
}

// Fills one map node, whichever maze it showed before, so every part that differs between mazes
// has to be set here. The tag is what a tap passes to EnterMaze.
void ExploringPanel::LoadMazeNode(engine::Node& node, const rules::AdventureMazeRow& maze, engine::Vec2 at,
                                  bool tip_above) {
  const Adventure& adventure = *mirrors().adventure;
  const bool is_current = maze.ID == adventure.cur_maze_id();
  node.SetVisible(true);
  node.SetPosition(at);
  node.Find("info").SetPosition(tip_above ? kTipAbove : kTipBelow);
  node.Find("icon").SetPosition(tip_above ? kHouseUnderTip : kHouseOverTip);
  node.SetTag(maze.ID);
  node.SetColor(panel_util::BlendTint(is_current));
  node.SetScale(is_current ? 1 : kOtherMazeScale);
  node.Find<engine::Text>("maze_num").SetString(maze.name);
  node.Find<engine::Image>("icon").SetPicture(maze.icon + "_big.png");
  node.Find<engine::Image>("star").SetPicture(adventure.IsMazeClear(maze.ID) ? client_constants::LIGHT_STAR
                                                                             : client_constants::DARK_STAR);
  node.Find<engine::Image>("type_icon").SetPicture(client_constants::MAZE_TYPE_ICON(maze.type));
}

// Redraws the three tabs for the area shown. It looks the area up with At, so it relies on
// LoadInfo having set cur_area_id_. It is called on its own after a won event, when the map itself
// need not be rebuilt.
void ExploringPanel::ShowDifficultyTabs() {
  const Adventure& adventure = *mirrors().adventure;
  const rules::AreaInfoRow& area = tables().area_info_config.At(cur_area_id_);
  for (const Difficulty difficulty : rules::AllOf<Difficulty>()) {
    engine::Node& tab = Find(kTabs.at(rules::NumberOf(difficulty) - 1));
    tab.Find<engine::Text>("desc").SetString(
        i18n().Get("adventure_difficulty" + std::to_string(rules::NumberOf(difficulty))));
    const auto list = area.maze_list_map.find(difficulty);
    tab.SetVisible(list != area.maze_list_map.end() && !list->second.empty());
    // Also guards the code below: past this point the list exists and has a last element for
    // rbegin to give.
    if (!tab.visible()) continue;
    const bool unlocked = adventure.IsDifficultyUnlocked(cur_area_id_, difficulty);
    tab.Find("star").SetVisible(unlocked);
    tab.Find("lock").SetVisible(!unlocked);
    // The mazes are keyed by type in rising order, so the last one is that of the highest type,
    // taken here as the boss's. Its win alone lights the tab's star.
    const bool boss_clear = adventure.IsMazeClear(list->second.rbegin()->second->ID);
    tab.Find<engine::Image>("star").SetPicture(boss_clear ? client_constants::LIGHT_STAR
                                                          : client_constants::DARK_STAR);
    tab.SetColor(panel_util::BlendTint(difficulty == cur_difficulty_));
  }
}

// Shows the boxes found against the most that can be held, such as "3/10". Without a current maze
// it counts as 0, which dims the button and hides the badge.
void ExploringPanel::UpdateBoxNum() {
  const Adventure& adventure = *mirrors().adventure;
  const MazeInfo* maze = adventure.GetCurMazeInfo();
  const int boxes = maze != nullptr ? maze->box_num : 0;
  SetText("explore/item_btn/count", std::to_string(boxes) + "/" + std::to_string(adventure.max_box_num()));
  Find("explore/item_btn").SetColor(panel_util::BlendTint(boxes > 0));
  Find("explore/item_info").SetColor(panel_util::BlendTint(boxes > 0));
  Find("explore/item_btn/count_bg").SetVisible(boxes > 0);
}

// Null when there is no current maze or its event has no row, so callers test the result before
// use.
const rules::EventRow* ExploringPanel::CurEvent() const {
  const rules::AdventureMazeRow* maze = mirrors().adventure->cur_maze_template_info();
  return maze != nullptr ? tables().event_config.Find(maze->event_id) : nullptr;
}

void ExploringPanel::SetEventButtonLook(const char* picture, const char* caption) {
  Find<engine::Image>("explore/event_btn/icon").SetPicture(picture);
  auto& word = Find<engine::Image>("explore/event_btn/word_img");
  word.SetPicture(caption);
  // Beside the plate's own emblem: that of a fight or an item stands at its left, that of the way on at its right.
  const float width = Find("explore/event_btn").size().width;
  // The picture is compared by its text, since equal literals need not share one address. Any
  // picture other than kPassPicture gets the place for an emblem at the left.
  word.SetX(width * (std::string_view(picture) == kPassPicture ? kCaptionBesideRight : kCaptionBesideLeft));
}

// Dimming also puts the scale back to 1, because Update may have stopped while the skeleton had
// the button swollen or shrunk. Making it available leaves the scale alone, for the skeleton to
// drive.
void ExploringPanel::SetEventButtonColor(bool available) {
  engine::Node& button = Find("explore/event_btn");
  button.SetColor(panel_util::BlendTint(available));
  if (!available) button.SetScale(1);
}

// Puts the bar, arrow, button, skeleton and countdown into one of three states: event finished,
// time still running, or event due. The finished state is read from the maze and ignores the times
// passed in, which is why OnEventResult can pass zeros.
void ExploringPanel::UpdateEventProgress(int /*event_id*/, double cur_time, double need_time) {
  const Adventure& adventure = *mirrors().adventure;
  const MazeInfo* maze = adventure.GetCurMazeInfo();
  if (maze == nullptr) return;
  auto& bar = Find<engine::LoadingBar>("explore/time/lbar");
  engine::Node& arrow = Find("explore/time/lbar_top_icon");
  engine::Node& button = Find("explore/event_btn");
  engine::Node& countdown = Find("explore/cd");
  const auto remaining = [this](std::string text) {
    SetText("explore/time/normal_time/remaining_time", std::move(text));
  };

  if (maze->event_is_finish) {
    bar.SetPercent(100);
    arrow.SetVisible(false);
    remaining("∞");
    event_skeleton_->ClearTracks();
    event_skeleton_->SetVisible(false);
    countdown.SetVisible(false);
    // Tracking has to stop here, or Update would write the skeleton's scale and colour over the
    // plain button on the next frame.
    track_event_animation_ = false;
    button.SetScale(1);
    SetEventButtonColor(true);
    // With nowhere to go on to, the button is hidden. When both ways are open the next area comes
    // before the next maze, the order that OnEventButton follows too.
    button.SetVisible(adventure.can_enter_next_area() || adventure.can_enter_next_maze());
    if (adventure.can_enter_next_area()) {
      SetEventButtonLook(kPassPicture, "button/maze_eventbtntxt_land.png");
    } else if (adventure.can_enter_next_maze()) {
      SetEventButtonLook(kPassPicture, "button/maze_eventbtntxt_mission.png");
    }
    return;
  }
  if (cur_time < need_time) {
    button.SetVisible(false);
    // need_time is greater than cur_time here, so for times from zero up the division never meets
    // a zero.
    const double part = cur_time / need_time;
    bar.SetPercent(part * 100);
    arrow.SetVisible(true);
    // Starts from the bar's left end, its middle less half its width. With the middle at 300, a
    // width of 200 and 30 of 120 seconds gone, the part is 0.25 and the arrow stands at 300 + 50 -
    // 100 = 250.
    arrow.SetX(progress_x_ + progress_width_ * static_cast<float>(part) - progress_width_ / 2);
    // Most events take seconds; a long one shows its hours as well.
    remaining(panel_util::GetTimeStr(need_time - cur_time, need_time < 3600));
    track_event_animation_ = false;
    return;
  }

  bar.SetPercent(100);
  arrow.SetVisible(false);
  // The event is due, but a cooldown may still bar it. Then the button is dimmed under a
  // countdown, and making the countdown visible is what sets Update to counting it down. Otherwise
  // the skeleton appears and the button moves with it.
  if (adventure.GetCurEventCD() > 0) {
    track_event_animation_ = false;
    countdown.SetVisible(true);
    SetText("explore/cd", std::to_string(static_cast<int>(std::floor(adventure.GetCurEventCD()))));
    SetEventButtonColor(false);
  } else {
    event_skeleton_->SetVisible(true);
    event_skeleton_->SetAnimation(0, "appear", false);
    track_event_animation_ = true;
    countdown.SetVisible(false);
    SetEventButtonColor(true);
  }
  remaining("∞");
  button.SetVisible(true);
  if (const rules::EventRow* row = CurEvent()) {
    if (row->event_type == rules::ADVENTURE_EVENT_TYPE::battle) {
      SetEventButtonLook(kFightPicture, "button/maze_eventbtntxt_fight.png");
    } else if (row->event_type == rules::ADVENTURE_EVENT_TYPE::item) {
      SetEventButtonLook(kItemPicture, "button/maze_eventbtntxt_item.png");
    }
  }
}

// Results for an event other than the current maze's are ignored. A finished event goes through
// UpdateEventProgress; any other result starts the cooldown display.
void ExploringPanel::OnEventResult(int event_id, bool is_finish) {
  const rules::AdventureMazeRow* maze = mirrors().adventure->cur_maze_template_info();
  if (maze == nullptr || event_id != maze->event_id) return;
  if (is_finish) {
    UpdateEventProgress(event_id, 0, 0);
    // The tabs were drawn before the fight: a win may have opened a difficulty, and a boss's win lights its star.
    // A lock left on an open tab would contradict the lesson that a boss's win starts, which presses that tab.
    return ShowDifficultyTabs();
  }
  // Whole seconds, rounded down: with 0.8 left this is 0, and the button stays as it is.
  const int left = static_cast<int>(std::floor(mirrors().adventure->GetCurEventCD()));
  if (left <= 0) return;
  // Stops the loop and the tracking together, so that the dimmed colour and the scale of 1 stay
  // until Update sees the countdown end.
  event_skeleton_->SetToSetupPose();
  event_skeleton_->ClearTrack(1);
  SetEventButtonColor(false);
  Find("explore/cd").SetVisible(true);
  SetText("explore/cd", std::to_string(left));
  track_event_animation_ = false;
}

// One button with several uses, chosen by the maze's status: take on the unsolved event, say that
// exploring has not begun, or move on to the next maze.
void ExploringPanel::OnEventButton() {
  Adventure& adventure = *mirrors().adventure;
  const Status status = adventure.maze_event_status();
  if (status == Status::explored_but_not_solve) {
    if (const rules::EventRow* row = CurEvent()) OpenPanel(screen::EventPanel{row->event_type, row->ID});
    return;
  }
  if (status == Status::not_start_explore) return Prompt("adventure_event_not_start_explore");
  // Entering a new area's maze for the first time goes through a message box; a maze already
  // known, or one in the same area, is entered directly.
  if (adventure.can_enter_next_area() && adventure.IsMazeNew(adventure.next_maze_id())) {
    const rules::AdventureMazeRow& next = tables().adventure_maze_config.At(adventure.next_maze_id());
    // A maze's row gives no area here, so the area is reached through the maze's income row.
    const rules::AdventureIncomeRow& income = tables().adventure_income_config.At(next.income_id);
    return OpenPanel(screen::BpLimitMsgbox{income.area_id, next.ID});
  }
  adventure.EnterNextMaze();
}

// A locked tab only prompts and leaves the map alone; a tap on the tab already shown does nothing.
void ExploringPanel::OnDifficultyTab(Difficulty difficulty) {
  if (!mirrors().adventure->IsDifficultyUnlocked(cur_area_id_, difficulty))
    return Prompt("adventure_area_is_locked");
  if (difficulty != cur_difficulty_) LoadInfo(cur_area_id_, difficulty);
}

// The mark shows once the items reach the capacity: 50 items in a bag for 50 show it, 49 do not.
// It is worked out anew on Show and on BagIsFull, so it can outlast the full bag until one of them
// comes.
void ExploringPanel::RefreshBagMark() {
  const Bag& bag = *mirrors().bag;
  Find("explore/bag_btn/remind").SetVisible(bag.GetCapacity() <= static_cast<int>(bag.GetItemList().size()));
}

void ExploringPanel::Update(double /*dt*/) {
  // The skeleton's "btn" slot leads and the real button copies its scale and colour, so that the
  // part that takes the taps moves with the animation.
  if (track_event_animation_) {
    const engine::SlotTransform slot = event_skeleton_->GetSlotTransform("btn");
    engine::Node& button = Find("explore/event_btn");
    button.SetScale(slot.scale);
    button.SetColor(slot.color);
  }

  const Adventure::BoxTime box = mirrors().adventure->GetBoxRemainTime();
  // A time already past counts as 0. The bar shows the share still left in whole percent, rounded
  // down: 50 of 120 seconds gives 41. A full time of 0 gives an empty bar instead of a division by
  // zero.
  const double left = std::max(0.0, box.left);
  Find<engine::LoadingBar>("explore/item_info/lbar")
      .SetPercent(box.full > 0 ? std::floor(left / box.full * 100) : 0);
  SetText("explore/item_info/time", panel_util::GetTimeStr(left));

  engine::Node& countdown = Find("explore/cd");
  // The label's visibility doubles as the sign that a cooldown runs; UpdateEventProgress and
  // OnEventResult set it.
  if (!countdown.visible()) return;
  const int seconds = static_cast<int>(std::floor(mirrors().adventure->GetCurEventCD()));
  // The countdown ends when less than a second is left. The button becomes available and follows
  // the skeleton again, undoing what the start of the cooldown did.
  if (seconds <= 0) {
    countdown.SetVisible(false);
    SetEventButtonColor(true);
    track_event_animation_ = true;
  } else {
    SetText("explore/cd", std::to_string(seconds));
  }
}

}  // namespace game
