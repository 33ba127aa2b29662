#pragma once

#include <string>
#include <vector>

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/adventure.h"
#include "rules/tables/goods.h"
#include "ui/panel.h"

namespace game {

// The box in which the player meets an event of a maze, or a golem or boss of the mine: who speaks,
// what they say, what a try costs (doubled for each loss since the last reset) and when the losses
// are forgotten. Confirm takes the event on.
class EventPanel : public Panel {
 public:
  // How a speech bubble measures its text, by language.
  struct BubbleMetrics {
    int one_line_max_word_num;
    float char_width;
  };
  struct BubbleSize {
    engine::Size background;
    engine::Size label;
    float real_height;
  };
  static BubbleMetrics MetricsFor(const std::string& lang);
  static BubbleSize MeasureBubble(const BubbleMetrics& metrics, int characters);

  explicit EventPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::EventPanel& event);
  void Update(double elapsed_time) override;

 private:
  struct Bubble {
    engine::Image* background;
    engine::Text* paragraph;
    float real_height = 0;
  };
  struct Placed {
    bool is_left;
    size_t index;
  };

  void UpdateBattleCost(int event_id);
  void ShowItemCost(const rules::EventRow& row, const rules::ItemRow& item);
  void GenerateDialog(const rules::EventRow& event, bool show_all);
  Bubble& NextBubble(bool is_left, size_t index);
  Bubble& BubbleAt(const Placed& placed);
  void OnConfirm();

  BubbleMetrics metrics_{};
  int event_id_ = 0;
  rules::ADVENTURE_EVENT_TYPE event_type_ = rules::ADVENTURE_EVENT_TYPE::battle;
  double remain_time_ = 0;
  bool is_dialog_finish_ = false;
  std::string item_name_;
  std::vector<Bubble> left_bubbles_;
  std::vector<Bubble> right_bubbles_;
};

}  // namespace game
