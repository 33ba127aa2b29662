#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/role.h"
#include "lib/row_ring.h"
#include "logic/quest.h"
#include "ui/panel.h"

namespace engine {
class Skeleton;
}  // namespace engine

namespace game {

namespace screen {
struct QuestSubScene {
  static constexpr std::string_view kName = "quest_sub_scene";
};
struct ReadingMailPanel {
  static constexpr std::string_view kName = "reading_mail_panel";

  std::shared_ptr<const Letter> letter;
  std::string leader_name;
};
}  // namespace screen

// The letters that people write to the leader, newest arrivals on top, each marked until it is read.
class QuestPanel : public Panel {
 public:
  static constexpr int MAX_SHOW_ITEM_NUM = 6;
  static constexpr float MARGIN_TOP = 30;
  static constexpr float MARGIN = 14;
  // Six rows anchored at their top centre in the middle of the view, a row's height and a margin apart, the
  // first a top margin below the content's top; the content holds the letters with a margin between each two
  // and the top margin. A row moves once the head has gone half a row past its mark, back only beyond it.
  static RowRing::Rule Ring(float row_height, float view_width) {
    return {.max_rows = MAX_SHOW_ITEM_NUM,
            .pitch = row_height + MARGIN,
            .x = view_width / 2,
            .entry_height = row_height + MARGIN,
            .height_add = MARGIN_TOP - MARGIN,
            .first_drop = MARGIN_TOP,
            .forward = row_height / 2,
            .backward = row_height / 2,
            .backward_inclusive = false};
  }

  using Panel::Panel;

  void Init() override;
  void Show();

 private:
  void UpdatePanel();
  void SetRoleAnimation();
  void LoadRow(int slot, int entry);
  void ReadMail(int slot, size_t position);

  // Null until the first layout, and after a letter came or was read.
  const Quest::List* shown_ = nullptr;
  size_t shown_count_ = 0;
  std::vector<std::shared_ptr<engine::Node>> rows_;
  std::optional<RowRing> ring_;
  UiRole role_;
};

// One letter: an envelope opens, and the greeting, the text and the writer ride on it. Its own shade keeps the
// touches from the list, with no mask.
class ReadingMailPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show(const screen::ReadingMailPanel& arguments);
  void Update(double elapsed) override;

 private:
  void Play(const std::string& animation);
  void OnComplete(const std::string& animation);

  std::shared_ptr<engine::Skeleton> envelope_;
  std::optional<std::string> current_;
  bool done_ = true;
  // The letter shown last: whether it is random, and its id.
  std::optional<std::pair<bool, int>> last_;
  double back_delay_ = 0;
  double gathered_ = 0;
  bool was_read_ = false;
};

}  // namespace game
