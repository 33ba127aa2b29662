#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/troop.h"
#include "ui/common/panel_util.h"
#include "ui/panel.h"
#include "util/skeleton_manager.h"

namespace engine {
class Image;
class Skeleton;
class Widget;
}  // namespace engine

namespace game {

class MercenaryDetailPanel;

namespace event {

// The player has answered the offer to recruit again: the reward panel may go on.
struct ChangeCanLeaveRewardToTrue {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::change_can_leave_reward_to_true;
};

}  // namespace event

// The reveal of the mercenaries of one reward: up to ten face-down cards slide in from the right, rest a moment and
// turn over one after another. A mercenary whose kind the player meets for the first time stops the reveal with its
// page and a banner, until the page is closed. Skip turns the remaining cards at once. After the last card a tap
// leaves; after the gold or the friendship door the player is first offered the same door again.
class NewMercenarysPanel : public Panel {
 public:
  enum class FRAGMENT_PART {
    none,
    mercenarys_begin,
    mercenarys_translate,
    mercenarys_pause,
    play_mercenary_start_animation,
    mercenarys_end
  };
  static constexpr int kCards = 10;
  static constexpr int kPerRow = 4;
  static constexpr float kSlideFrom = 640;
  static constexpr float kSlideStep = 75;
  static constexpr double kPause = 0.5;
  static constexpr double kMaxFrame = 0.0166667;

  explicit NewMercenarysPanel(const ScreenContext& context);
  ~NewMercenarysPanel() override;

  void Init() override;
  // The first ten of the list are shown. Only a batch that the gold or the friendship door brought offers its
  // door again: a door refused since its last recruit is still the troop's current one.
  void Show(const std::vector<Mercenary>& list, rules::REWARD_SOURCE source);
  void Hide() override;
  void Update(double elapsed) override;

  bool can_leave_reward() const { return can_leave_reward_; }
  FRAGMENT_PART state() const { return mercenarys_fragment_; }
  int num() const { return num_; }
  // The card being turned, from 1; 0 before the first.
  int play_count() const { return play_count_; }
  bool can_leave() const { return can_leave_; }
  // Of card 1 to 10.
  static engine::Vec2 Home(int card);
  engine::Skeleton& card(int card) const;
  const MercenaryDetailPanel& detail() const { return *detail_; }

 private:
  // One face-down card and the frame and portrait that its turn reveals.
  struct Card;

  void Step();
  void Slide();
  void Pause(double elapsed);
  void PlayNext();
  void ShowDetail(Card& card, bool last);
  void End();
  void OfferAgain();
  void ShowTempNode(rules::RECRUIT_TYPE_NAME door);
  void Leave();
  void HideBanner();

  std::array<std::unique_ptr<Card>, kCards> cards_;
  std::shared_ptr<engine::Widget> dim_layer_;
  std::shared_ptr<engine::Skeleton> banner_;
  std::shared_ptr<engine::Node> banner_text_;
  std::unique_ptr<FocusTracker> banner_tracker_;
  std::unique_ptr<MercenaryDetailPanel> detail_;
  panel_util::CostIcons icons_;

  int num_ = 0;
  bool sliding_ = false;
  bool go_ = false;
  double pause_timer_ = 0;
  int play_count_ = 0;
  bool can_skip_ = false;
  bool can_leave_ = false;
  bool can_leave_reward_ = false;
  bool can_show_agin_panel_ = false;
  // The door that brought the batch being shown, if any.
  std::optional<rules::RECRUIT_TYPE_NAME> batch_door_;
  FRAGMENT_PART mercenarys_fragment_ = FRAGMENT_PART::none;
  double elapsed_ = 0;
};

}  // namespace game
