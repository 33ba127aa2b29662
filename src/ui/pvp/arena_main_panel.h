#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// The arena's round: nine rivals to challenge or befriend, the wins so far with the prizes at one, four and nine,
// the challenges left, and the time until the round is dealt anew.
class ArenaMainPanel : public Panel {
 public:
  static constexpr int RIVAL_NUM = 9;
  static constexpr int REWARD_COUNT = 3;

  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  struct Row {
    std::shared_ptr<engine::Node> node;
    std::unique_ptr<IconTemplateWithoutTextPanel> icon;
    // Of the rival shown; empty for a computer player.
    std::string user_id;
    // Where the friend button stands while the challenge button is there.
    float friend_x = 0;
  };

  void BuildRows();
  void RegisterEvents();
  void Reload();
  void ScrollToTop();
  void ReloadRow(int pos);
  void ShowWinMarks();
  // Lights the prizes that the wins have reached.
  void TintRewards();
  void Challenge(int pos);

  std::array<Row, RIVAL_NUM> rows_;
  double duration_ = 0;
  // One lock for all rows, so that two quick taps send one challenge.
  bool challenge_open_ = true;
  double last_touch_end_time_ = 0;
};

}  // namespace game
