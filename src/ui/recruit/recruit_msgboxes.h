#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "protocol/carnival.pb.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// The two blood-diamond doors side by side: one hero, or ten at once. The ten door keeps a count of three, and the
// third ten always holds a leader or better; the box says how far the count has come, and on the third its border
// pulses.
class BloodDiamondRecruitMsgbox : public Panel {
 public:
  // Of full opacity, each frame: a swing up or down takes 50 frames.
  static constexpr double kPulseStep = 0.02;

  explicit BloodDiamondRecruitMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  void UpdateDesc();

  // Lives as long as the box, across showings.
  double pulse_ = 0;
  bool rising_ = true;
};

// The magic door of a campaign's window: the mercenaries that it may bring, its price and the time left. Once the
// window has closed the box closes too, and asks for nothing.
class MagicRecruitMsgbox : public Panel {
 public:
  static constexpr float kRowHeight = 180;
  static constexpr float kFirstRowGap = 20;

  explicit MagicRecruitMsgbox(const ScreenContext& context);
  ~MagicRecruitMsgbox() override;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

  double duration() const { return duration_; }

 private:
  class MercenarySubPanel;

  std::optional<pb::MagicRecruit> magic_door_conf_;
  double duration_ = 0;
  std::vector<std::unique_ptr<MercenarySubPanel>> mercenary_sub_panels_;
  std::unique_ptr<IconTemplateWithTextPanel> cost_icon_;
};

}  // namespace game
