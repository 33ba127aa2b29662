#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "logic/troop.h"
#include "ui/panel.h"
#include "util/client_constants.h"

namespace engine {
class Button;
}

namespace game {

using MercenaryList = std::vector<Mercenary>;

namespace screen {
struct MercenarySortPanel {
  static constexpr std::string_view kName = "mercenary_sort_panel";

  client_constants::SORT_TYPE current_sort_type = client_constants::SORT_TYPE::quality;
  // The opening screen's own list, which a choice sorts in place.
  std::shared_ptr<MercenaryList> list;
  std::function<void(client_constants::SORT_TYPE)> callback;
};
}  // namespace screen

// The five orders of the mercenary grids, and the small box in which the player picks one. Every order puts the
// higher value first and breaks ties by the template, lower first; the quality order puts the leader before all.
class MercenarySortPanel : public Panel {
 public:
  using SortType = client_constants::SORT_TYPE;

  explicit MercenarySortPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  // Whether one record goes before the other in that order.
  static bool Before(SortType sort_type, const MercenaryInfo& first, const MercenaryInfo& second);
  // The orders themselves, for the grids that sort as they rebuild.
  static void SortList(SortType sort_type, MercenaryList& list);

  void Init() override;
  // Sorts the list in place, or without one the list stored last. Touches no widget.
  void Sort(SortType sort_type, const std::shared_ptr<MercenaryList>& list = nullptr);
  void Show(const screen::MercenarySortPanel& arguments);

  SortType current_sort_type() const { return current_sort_type_; }

 private:
  void Choose(SortType sort_type);

  SortType current_sort_type_ = SortType::quality;
  std::shared_ptr<MercenaryList> mercenary_list_;
  std::function<void(SortType)> callback_;
  std::map<SortType, engine::Button*> buttons_;
};

}  // namespace game
