#pragma once

#include <memory>

#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/panel.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// The box in which a mercenary's weapon is forged a level at a time, and its artifact unsealed. The forge tab shows
// the level and bonus now and after, the materials, and the chance, which blood diamonds raise up to certainty; the
// server's roll comes back as a burst or a puff of smoke, and only when that has played does the tab show the new
// level. The artifact tab, offered for kinds that have one, shows what it adds and its price. A forge at a low
// chance asks first, through `MercenaryWeaponConfirmPanel`. The box checks nothing: the troop does, and prompts.
class MercenaryWeaponPanel : public Panel {
 public:
  explicit MercenaryWeaponPanel(const ScreenContext& context);
  ~MercenaryWeaponPanel() override;

  void Init() override;
  void Show(const screen::MercenaryWeaponPanel& arguments);
  void UpdateTabStatus(bool forge_tab);

  int mercenary_id() const { return mercenary_id_; }
  // While the forge's outcome plays, the forge, the chance, cancel and the artifact tab wait.
  bool animating() const;

 private:
  class WeaponSubPanel;
  class ArtifactSubPanel;

  void HasArtifact();
  void RegisterWidgetEvent();
  void RegisterEvent();
  void Confirm();
  void Forge();
  void AnimationDone();

  int mercenary_id_ = 0;
  // The server time of the last unsealing asked for.
  double lastTouchEndTime = 0;
  std::unique_ptr<WeaponSubPanel> weapon_;
  std::unique_ptr<ArtifactSubPanel> artifact_;
  engine::Button* confirm_ = nullptr;
  std::unique_ptr<panel_util::TabPair> tabs_;
};

}  // namespace game
