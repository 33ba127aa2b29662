#pragma once

#include <memory>

#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_preview_panel.h"
#include "ui/panel.h"

namespace game {

// The confirmation after a pick in the mercenary picker: the pick's summary with cancel and confirm. In a formation
// it places the pick in an empty slot or in place of the slot's member and closes the picker; for a transmigration
// it opens that screen with the pick.
class MercenaryComparePanel : public Panel {
 public:
  using Mode = client_constants::MERCENARY_CHOOSE_SHOW_MODE;

  explicit MercenaryComparePanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::MercenaryComparePanel& arguments);
  void Update(double elapsed) override;

 private:
  // Before the summary is built, which remembers where its skills stand.
  void SetIntoBox();
  void Confirm();

  screen::MercenaryComparePanel arguments_;
  int formation_id_ = 1;
  std::unique_ptr<MercenaryPreviewPanel> preview_sub_panel_;
  double lastTouchEndTime = 0;
  // Closed from a formation confirm until half a second of server time has passed, so that it goes out once.
  // True while a formation confirm is accepted, as it is from the start; a confirm shuts it for half a second.
  bool confirm_btn_lock_ = true;
};

}  // namespace game
