#pragma once

#include <array>
#include <memory>

#include "logic/mail.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// One opened mail: its title, its whole text, and up to four of the things that came with it.
class NewMailPanel : public Panel {
 public:
  static constexpr int kSlots = 4;

  explicit NewMailPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::NewMailPanel& arguments);

 private:
  std::array<std::unique_ptr<IconTemplateWithTextPanel>, kSlots> attachments_;
};

}  // namespace game
