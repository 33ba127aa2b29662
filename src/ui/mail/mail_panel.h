#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/row_ring.h"
#include "logic/mail.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

namespace screen {
struct MailPanel {
  static constexpr std::string_view kName = "mail_panel";
};
}  // namespace screen

// One mail in the mailbox: its title, the start of its text, the days it has left, and the button that opens it.
class MailSubPanel : public Panel {
 public:
  MailSubPanel(const ScreenContext& context, engine::Node& node) : Panel(context, node) {}

  void Init() override;
  void Show(const MailPtr& mail);
  const MailPtr& mail() const { return mail_; }

 private:
  MailPtr mail_;
  std::unique_ptr<IconTemplateWithoutTextPanel> icon_;
};

// The mailbox: the system's mails and the friends' gifts, unread first, and what friendship the day still gives.
class MailPanel : public Panel {
 public:
  static constexpr float SUB_PANEL_HEIGHT = 114;
  static constexpr float FIRST_SUB_PANEL_OFFSET = -70;
  static constexpr int MAX_SUB_PANEL_NUM = 6;
  // Six rows 114 apart at x 266, the first 70 below the top of a content as tall as the tab's mails or the view;
  // a row moves once the head has gone half a row past its mark, back only once it lies beyond it.
  static constexpr RowRing::Rule kRing = RowRing::EvenRows(MAX_SUB_PANEL_NUM, SUB_PANEL_HEIGHT, 266,
                                                           -FIRST_SUB_PANEL_OFFSET, /*backward_inclusive=*/false);

  explicit MailPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  using Type = rules::MAIL_PANEL_TYPE;

  void RegisterEvent();
  void UpdateTab(Type type);
  void UpdateFriendship();
  void UpdateMailNum();
  // Entry n of the shown tab: its unread mails, then its read ones.
  MailPtr MailAt(int entry) const;
  int SumMailNum() const;

  Type mail_panel_type_ = Type::system;
  const Mail::List* not_read_list_ = nullptr;
  const Mail::List* already_read_list_ = nullptr;
  int friend_not_read_ = 0;
  int system_not_read_ = 0;
  int low_order_ = 0;
  std::vector<std::unique_ptr<MailSubPanel>> mail_sub_panels_;
  std::optional<RowRing> ring_;
};

}  // namespace game
