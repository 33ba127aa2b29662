#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lib/row_ring.h"
#include "logic/social.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

namespace screen {
struct SocialSubScene {
  static constexpr std::string_view kName = "social_sub_scene";
};
}  // namespace screen

// One friend in the list: the leader's icon, which opens their troop, the day's gift, and a duel.
class FriendSubPanel : public Panel {
 public:
  FriendSubPanel(const ScreenContext& context, engine::Node& node) : Panel(context, node) {}

  void Init() override;
  // A null record changes nothing but the row's visibility.
  void Show(const FriendInfo* record, bool can_double, bool can_send);
  void Switch(bool delete_mode);
  void SetFriendShipBtnColor(bool delete_mode);

 private:
  std::string user_id_;
  bool has_record_ = false;
  bool can_send_ = false;
  bool can_double_ = false;
  bool delete_mode_ = false;
  std::unique_ptr<IconTemplateWithoutTextPanel> icon_;
};

// The friends: the player's own id to give away, the friendship points, the invitations, and the list with the
// friends who may still have today's gift first.
class SocialMainPanel : public Panel {
 public:
  static constexpr float SUB_PANEL_HEIGHT = 124;
  static constexpr float FIRST_SUB_PANEL_OFFSET = -80;
  static constexpr int MAX_SUB_PANEL_NUM = 7;
  // Seven rows 124 apart in the middle of the view, the first 80 below the top of a content as tall as the
  // friends or the view; a row moves once the head has gone half a row past its mark.
  static constexpr RowRing::Rule kRing =
      RowRing::EvenRows(MAX_SUB_PANEL_NUM, SUB_PANEL_HEIGHT, 292, -FIRST_SUB_PANEL_OFFSET);

  using Panel::Panel;

  void Init() override;
  void Show();

 private:
  void RegisterEvent();
  void SwitchDeleteMode();
  void UpdateInvitationNum();
  void UpdateFriendship();
  // The k-th friend of the list, from 0, and whether today's gift can still go to them.
  const std::string* EntryAt(int entry, bool* can_send) const;
  void LoadRow(int slot, int entry);

  bool delete_mode_ = false;
  bool can_double_ = false;
  std::vector<std::unique_ptr<FriendSubPanel>> rows_;
  std::optional<RowRing> ring_;
};

}  // namespace game
