#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/press.h"
#include "lib/row_ring.h"
#include "ui/panel.h"

namespace engine {
class Button;
class Skeleton;
}  // namespace engine

namespace game {

// Where the pooled experience goes into the current formation's members, a level at a time, by tap or by hold. The
// same rows wake a mercenary up and open its force; on the forge tab they open its weapon, artifact or destiny
// forge.
class MercenaryLevelupPanel : public Panel {
 public:
  enum class Tab { levelup = 1, forge };

  explicit MercenaryLevelupPanel(const ScreenContext& context);
  ~MercenaryLevelupPanel() override;

  void Init() override;
  void Show(std::optional<Tab> tab = std::nullopt);
  void Update(double elapsed) override;

  Tab tab() const { return cur_tab_type_; }

 private:
  // One member's row.
  class Row;

  void RegisterEvent();
  std::shared_ptr<engine::Node> MakeRow(int slot);
  void LoadRow(int slot, int member);
  void SetTab(Tab tab);
  void Reload();
  Row* RowOf(int instance_id) const;

  Tab cur_tab_type_ = Tab::levelup;
  std::vector<std::unique_ptr<Row>> rows_;
  std::unique_ptr<RowRing> ring_;
  std::shared_ptr<engine::Skeleton> effect_;
  // The row under the finger, whose main button repeats while held on the level-up tab.
  Row* pressed_ = nullptr;
  // Timed on the server clock, which a reply may set back or forward in the middle of a hold.
  HoldRepeat hold_{[this] { Act(); }, PressShape{.vertical_only = true}, RepeatPace{},
                   [this] { return services().time.Now(); }};
  void Act();
};

}  // namespace game
