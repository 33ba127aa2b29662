#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ui/common/mercenary_screens.h"
#include "ui/panel.h"

namespace game {

// While a finger rests on a cooperative skill: the kinds of mercenary that it needs, each with the count needed,
// whether one is owned, and how many stand in the formation looked at. Rows are made as a skill needs more of them,
// and kept.
class CoopSkillMercenaryListPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show(const screen::CoopSkillMercenaryListPanel& arguments);

  // Of the formation last shown, by template.
  const std::map<int, int>& members() const { return members_; }

 private:
  // One required kind of mercenary.
  class Row : public Panel {
   public:
    Row(const ScreenContext& context, std::shared_ptr<engine::Node> node);

    void Load(int template_id, int needed, int in_formation);
  };

  std::vector<std::unique_ptr<Row>> rows_;
  int formation_id_ = 0;
  std::map<int, int> members_;
};

}  // namespace game
