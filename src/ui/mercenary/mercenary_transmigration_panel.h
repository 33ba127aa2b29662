#pragma once

#include <memory>

#include "logic/troop.h"
#include "ui/common/mercenary_screens.h"
#include "ui/panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// Transmigration: the player picks a material and an acceptor through the picker, sees each one's values now and
// after (what the material keeps, what the acceptor gains) and the price, and hands the pair to the confirm box.
// After a success the acceptor's block stays on show until the button starts anew. While the free event runs, a
// button opens the list of kinds that transmigrate for nothing.
class MercenaryTransmigrationPanel : public Panel {
 public:
  using Mode = client_constants::MERCENARY_CHOOSE_SHOW_MODE;
  using Panel::Panel;

  // One side: a change button and a hint while empty; the portrait, the name and the values before and after once
  // chosen.
  class InfoSubPanel : public Panel {
   public:
    InfoSubPanel(const ScreenContext& context, engine::Node& node, Mode side) : Panel(context, node), side_(side) {}

    void Init() override;
    void Show(const MercenaryInfo& mercenary, MercenaryInfo& after);
    void SetSelectedStatus(bool selected);
    bool IsSelectedMerceanry() const;
    engine::Button& change_btn(bool selected) const;

   private:
    static void SetValueTextColor(double before, double after, engine::Text& text);
    // The text of the artifact line, and 1 for open or 0 for closed.
    std::pair<std::string, int> ArtifactOf(const MercenaryInfo& mercenary) const;

    Mode side_;
  };

  void Init() override;
  // From the hub, or back from the picker, with nothing: a fresh screen. From the compare box: one side's pick.
  void Show(const screen::TransmigrationSubScene& arguments);

  using Chosen = std::shared_ptr<const MercenaryInfo>;

  const Chosen& material_mercenary() const { return material_mercenary_; }
  const Chosen& acceptor_mercenary() const { return acceptor_mercenary_; }
  bool transmigration_success() const { return transmigration_success_; }

 private:
  void InitWidgetVisible();
  // The after record with the fresh values, or from the material under the acceptor's rules; for the given row.
  void SetAfterMercenaryInfo(const MercenaryInfo* material, const rules::MercenaryRow* row);
  bool BothChosen() const;
  void ShowPrice();
  void ShowActivityButton();
  void OpenPicker(Mode side);
  void OnTransmigrate();
  void OnTransmigrated();

  Chosen material_mercenary_;
  Chosen acceptor_mercenary_;
  bool transmigration_success_ = false;
  float init_acceptor_pos_y_ = 0;
  // Filled anew just before either block draws.
  MercenaryInfo after_;
  std::unique_ptr<InfoSubPanel> material_panel_;
  std::unique_ptr<InfoSubPanel> acceptor_panel_;
};

}  // namespace game
