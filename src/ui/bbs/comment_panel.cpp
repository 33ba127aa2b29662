/*
 * Shows the comments on one maze or mercenary as a scrolling list of rows cloned from a hidden
 * template, with a like button on each row and a button that leads to the reply panel. Show
 * rebuilds the rows when the subject or the number of comments changes, and an update event for
 * the same subject rebuilds them while the panel is visible. Both go through UpdateCommentBox,
 * which has FillRow size a row before placing it. The click handlers depend on comment_type_ and
 * comment_id_, and comment_type_ stays empty until the first Show.
 */
#include <cmath>

#include "engine/skeleton/skeleton.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "ui/bbs/bbs_screens.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::COMMENT_TYPE;

constexpr float kContentWidth = 462;
// Half of kContentWidth: rows are anchored at the middle of their bottom edge, so this centres
// them.
constexpr float kRowX = 231;
constexpr float kOneLine = 96;
constexpr float kLineWidth = 390;
constexpr float kExtraLine = 26;
constexpr float kLikeX = 460;
constexpr float kLikeLift = 445;

struct Captions {
  const char* title;
  const char* button;
  const char* empty;
};

Captions CaptionsOf(COMMENT_TYPE type) {
  return type == COMMENT_TYPE::maze
             ? Captions{"maze_comment_title", "maze_comment_btn", "maze_comment_default_text"}
             : Captions{"mercenary_comment_title", "mercenary_comment_btn", "mercenary_comment_default_text"};
}

}  // namespace

void CommentPanel::Init() {
  LoadLayout("ui/comment_panel.xml");
  Find("comment_template").SetVisible(false);
  // One thumb serves the whole list; Like moves it to the row that was pressed.
  thumbs_up_ = services().skeleton_manager.GetNode("thumbs_up", 1, true);
  root().AddChild(thumbs_up_, 10);
  OnClick("close_btn", [this] { Close(); });
  OnClick("comment_btn", [this] {
    // The subject is read after Close, so closing has to leave comment_id_ and comment_type_ as
    // they are.
    if (!comment_type_ || !mirrors().bbs->IsAuthorized()) return;
    Close();
    OpenPanel(screen::BbsReplyPanel{comment_id_, *comment_type_});
  });
  graphic().RegisterEvent([this](const event::UpdateCommentPanel& update) {
    if (IsVisible() && comment_type_ == update.type && update.target_id == comment_id_)
      UpdateCommentBox(update.comments);
  });
}

void CommentPanel::Show(const screen::CommentPanel& arguments) {
  Panel::Show();
  // On the first Show comment_type_ is empty and differs from any type, so the captions are set
  // and the rows built. The captions must be compared here, before comment_type_ is overwritten
  // below.
  if (arguments.type != comment_type_) {
    const Captions captions = CaptionsOf(arguments.type);
    SetText("title", i18n().Get(captions.title));
    SetText("comment_btn", i18n().Get(captions.button));
    SetText("default_txt/default_txt", i18n().Get(captions.empty));
  }
  const std::vector<CommentModel> list = mirrors().bbs->comment_list(arguments.type, arguments.target_id);
  if (arguments.type != comment_type_ || arguments.target_id != comment_id_ || list.size() != rows_.size()) {
    comment_type_ = arguments.type;
    comment_id_ = arguments.target_id;
    UpdateCommentBox(list);
  }
}

// Works in two passes, because the lift of a short list depends on the total height, which is
// known only once each row has been filled and measured.
void CommentPanel::UpdateCommentBox(const std::vector<CommentModel>& list) {
  auto& view = Find<engine::ScrollView>("list_scrollview");
  for (const auto& row : rows_) row->RemoveFromParent();
  rows_.clear();
  Find("default_txt").SetVisible(list.empty());
  if (list.empty()) return;

  // From the last comment up, so that the first stands on top.
  std::vector<float> ys(list.size());
  float total = 0;
  // Testing before the decrement lets the unsigned index reach 0 without wrapping. Rows 96, 122
  // and 96 high, first to last, get ys of 218, 96 and 0, and total is 314.
  for (size_t i = list.size(); i-- > 0;) {
    std::shared_ptr<engine::Node> row = engine::Clone(Find("comment_template"));
    row->SetName("comment_row");
    row->SetVisible(true);
    row->SetAnchor({0.5F, 0});
    FillRow(*row, list[i]);
    ys[i] = total;
    total += row->size().height;
    // Inserting at the front undoes the backward walk, so that rows_[i] and ys[i] belong to
    // list[i].
    rows_.insert(rows_.begin(), row);
  }
  const float view_height = view.size().height;
  // A short list hangs from the top: 314 of rows in a view of 500 are lifted by 186.
  const float lift = total < view_height ? view_height - total : 0;
  view.SetInnerSize({kContentWidth, std::max(total, view_height)});
  for (size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->SetPosition({kRowX, ys[i] + lift});
    view.AddChild(rows_[i]);
  }
  const float first_y = rows_.front()->position().y;
  // The inner size is never less than the view, so the lower bound is at most 0, as clamp
  // requires. With a view of 500, content of 1000 and a first row at 904, -654 is clamped to -500,
  // the top of the list.
  view.SetInnerPosition({0, std::clamp(view_height / 2 - first_y, view_height - view.inner_size().height, 0.0F)});
}

// Meant for a fresh clone: the moves below add to the current positions, so filling a row twice
// would shift its parts twice.
void CommentPanel::FillRow(engine::Node& row, const CommentModel& comment) {
  row.Find<engine::Text>("bg/value").SetString(std::to_string(comment.likeNum));
  row.Find<engine::Text>("bg/author").SetString(comment.role);
  row.Find("bg/likeicon").SetColor(panel_util::BlendTint(comment.likeTick));
  auto& desc = row.Find<engine::Text>("desc");
  desc.SetString(comment.comment);
  // The row grows by the comment's width on one line, in steps of the row's line width; the text then wraps there.
  desc.SetWrapWidth(0);
  // A comment 800 wide takes 3 lines of 390, which makes the row 148 high. An empty one measures 0
  // and still counts as one line.
  const int lines = std::max(1, static_cast<int>(std::ceil(desc.text_size().width / kLineWidth)));
  desc.SetWrapWidth(kLineWidth);
  const float extra = static_cast<float>(lines - 1) * kExtraLine;
  row.SetSize({row.size().width, kOneLine + extra});
  row.Find("back").SetSize({row.size().width, kOneLine + extra - 4});
  desc.SetY(desc.position().y + extra);
  row.Find("bg").SetY(row.Find("bg").position().y + extra);
  // The id is copied because the comment belongs to a list that may be gone by the time of the
  // click.
  const int64_t id = comment.id;
  OnClick(row.Find<engine::Widget>("bg/click"), [this, &row, id] { Like(row, id); });
}

void CommentPanel::Like(engine::Node& row, int64_t comment_id) {
  if (!comment_type_) return;
  // Placed from the row's place in the list and how far the list is scrolled, in the panel's own points.
  const float content_y = Find<engine::ScrollView>("list_scrollview").inner_position().y;
  thumbs_up_->SetPosition({kLikeX, row.position().y - std::abs(content_y) + kLikeLift});
  thumbs_up_->SetAnimation(0, "animation", false);
  mirrors().bbs->CommentLike(*comment_type_, comment_id_, comment_id);
  // The count and tint are read back from the stored comment after the like, not worked out here.
  for (const CommentModel& comment : mirrors().bbs->comment_list(*comment_type_, comment_id_)) {
    if (comment.id != comment_id) continue;
    row.Find<engine::Text>("bg/value").SetString(std::to_string(comment.likeNum));
    row.Find("bg/likeicon").SetColor(panel_util::BlendTint(comment.likeTick));
  }
}

}  // namespace game
