#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/row_ring.h"
#include "logic/bbs.h"
#include "ui/exploring/exploring_screens.h"
#include "ui/panel.h"

namespace engine {
class Image;
class Skeleton;
class TextField;
}  // namespace engine

namespace game {

namespace screen {
struct BbsSubScene {
  static constexpr std::string_view kName = "bbs_sub_scene";
};
struct BbsDetailSubScene {
  static constexpr std::string_view kName = "bbs_detail_sub_scene";

  std::shared_ptr<const TopicModel> topic;
};
struct BbsNewDisscussSubScene {
  static constexpr std::string_view kName = "bbs_new_disscuss_sub_scene";
};
// A reply to a topic, or a comment on a mercenary or a maze.
struct BbsReplyPanel {
  static constexpr std::string_view kName = "bbs_reply_panel";

  // The topic's id, or the mercenary's template id or the maze's id. Without one the box stays shut.
  std::optional<int64_t> target;
  rules::COMMENT_TYPE kind = rules::COMMENT_TYPE::bbs;
};
}  // namespace screen

// A board picture named by the server: looked up among the packed frames only, never as a file.
void SetRolePicture(engine::Image& image, const std::string& sprite);

// The board's topics, all or the player's own, with a pull to refresh and a way back to the top.
class BbsMainPanel : public Panel {
 public:
  static constexpr float MARGIN_TOP = 15;
  static constexpr float MARGIN = 5;
  static constexpr int MAX_SHOW_ITEM_NUM = 8;
  // Eight rows anchored at their top centre in the middle of the view, a row's height and a margin apart, the
  // first a top margin below the content's top; the content holds its topics, their margins and the top margin.
  // The head row moves below once it has wholly left the view, and the last above once the place above the
  // head has come into it.
  static RowRing::Rule Ring(float row_height, float view_width) {
    return {.max_rows = MAX_SHOW_ITEM_NUM,
            .pitch = row_height + MARGIN,
            .x = view_width / 2,
            .entry_height = row_height + MARGIN,
            .height_add = MARGIN_TOP,
            .first_drop = MARGIN_TOP,
            .forward = row_height,
            .backward = MARGIN,
            .backward_inclusive = false};
  }

  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  void ResetData(int tab);
  void SelectTab(int tab);
  void OnScroll(engine::ScrollEvent event);
  void LoadRow(int slot, int entry);
  void SetLoading(bool on);

  int tab_choose_ = 0;
  std::vector<std::shared_ptr<TopicModel>> bbs_list_;
  std::vector<std::shared_ptr<engine::Node>> rows_;
  // By ring slot, what each row shows.
  std::vector<std::shared_ptr<TopicModel>> row_topics_;
  std::optional<RowRing> ring_;
  float row_height_ = 0;
  bool flush_flag_ = false;
  float rotation_ = 0;
};

// One topic with its numbered replies, and the buttons to befriend its author, reply and report it.
class BbsDetailPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show(const screen::BbsDetailSubScene& arguments);

 private:
  void UpdatePanel(const std::shared_ptr<const TopicModel>& topic);
  void Report();

  std::shared_ptr<const TopicModel> topic_;
  std::vector<std::shared_ptr<engine::Node>> blocks_;
};

// Writing a new topic.
class BbsNewDisscussPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show() { Panel::Show(); }
};

// The one box for typing a reply or a comment.
class BbsReplyPanel : public Panel {
 public:
  explicit BbsReplyPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::BbsReplyPanel& arguments);

 private:
  void Send();
  // Back to the comments of the target, for a comment.
  void Leave();

  std::optional<int64_t> target_;
  rules::COMMENT_TYPE kind_ = rules::COMMENT_TYPE::bbs;
};

// What players say of one mercenary or one maze, with their likes.
class CommentPanel : public Panel {
 public:
  explicit CommentPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::CommentPanel& arguments);

 private:
  void UpdateCommentBox(const std::vector<CommentModel>& list);
  void FillRow(engine::Node& row, const CommentModel& comment);
  void Like(engine::Node& row, int64_t comment_id);

  std::optional<rules::COMMENT_TYPE> comment_type_;
  int comment_id_ = 0;
  std::vector<std::shared_ptr<engine::Node>> rows_;
  std::shared_ptr<engine::Skeleton> thumbs_up_;
};

// Characters left in a board text field, where a character beyond ASCII counts 2; never below 0.
void UpdateSurplus(const engine::TextField& field, engine::Node& surplus);

}  // namespace game
