#pragma once

#include <array>
#include <memory>

#include "ui/panel.h"

namespace game {

class IconTemplateWithoutTextPanel;

// The day's temple offers in three groups by quality, each with its price and a button to revive it for soul
// chips, one a day. Along the bottom: the soul chips held, and either what the temple offers today or, once today's
// revival is made, the time until the next day.
class TemplePanel : public Panel {
 public:
  static constexpr int kGroups = 3;
  static constexpr int kSlotsInGroup = 4;

  explicit TemplePanel(const ScreenContext& context);
  ~TemplePanel() override;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

  // The offer that a slot shows, counted from 1 in its group from the top; 0 while it is empty.
  int SlotTemplateId(int group, int slot) const { return groups_.at(group - 1).slots.at(slot - 1).template_id; }

 private:
  struct Slot {
    std::shared_ptr<engine::Node> node;
    std::unique_ptr<IconTemplateWithoutTextPanel> icon;
    int template_id = 0;
  };
  struct Group {
    std::shared_ptr<engine::Node> node;
    std::array<Slot, kSlotsInGroup> slots;
  };

  void ReLoadMercenaryInfo(Slot& slot, int template_id);
  void ShowSoulChips();
  void WriteDesc();
  // A group takes only the height of the slots that it shows.
  static void FitGroup(Group& group, int shown);

  std::array<Group, kGroups> groups_;
  // Until the next day of the game.
  double duration_ = 0;
};

}  // namespace game
