#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "lib/role.h"
#include "lib/row_ring.h"
#include "logic/social.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// Finding a player by id and inviting them.
class SearchPane : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();
  void SearchResult(const event::SearchPlayerResult& result);

 private:
  // The status line, and the plate that it is read on.
  void ShowStatus(bool shown);

  std::optional<FriendInfo> found_;
  std::unique_ptr<IconTemplateWithoutTextPanel> icon_;
};

// Inviting a player whom another screen has found.
class InvitePane : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show(const FriendInfo& player);

 private:
  std::string user_id_;
  std::unique_ptr<IconTemplateWithoutTextPanel> icon_;
};

// A friend's formation, each member walking on its own slot.
class TroopPane : public Panel {
 public:
  static constexpr int kSlots = 25;

  using Panel::Panel;

  void Init() override;
  void Show(const std::string& user_id);

 private:
  struct Slot {
    engine::Node* node = nullptr;
    engine::Image* image = nullptr;
    UiRole figure;
  };
  std::array<Slot, kSlots> slots_;
};

// One invitation, with the buttons that answer it.
class InvitationSubPanel : public Panel {
 public:
  InvitationSubPanel(const ScreenContext& context, engine::Node& node) : Panel(context, node) {}

  void Init() override;
  void Show(const FriendInfo& invitation);

 private:
  std::string user_id_;
  std::unique_ptr<IconTemplateWithoutTextPanel> icon_;
};

// The invitations that wait, and whether the player takes any.
class InvitationsPane : public Panel {
 public:
  static constexpr float SUB_PANEL_HEIGHT = 124;
  static constexpr float FIRST_SUB_PANEL_OFFSET = -60;
  static constexpr int MAX_INVITATION_SUB_PANEL_NUM = 5;
  // Five rows 124 apart at x 0, the first 60 below the top of a content as tall as the invitations or the view;
  // a row moves once the head has gone half a row past its mark.
  static constexpr RowRing::Rule kRing =
      RowRing::EvenRows(MAX_INVITATION_SUB_PANEL_NUM, SUB_PANEL_HEIGHT, 0, -FIRST_SUB_PANEL_OFFSET);

  using Panel::Panel;

  void Init() override;
  void Show();
  void LoadInvitationsInfo();

 private:
  std::vector<FriendInfo> invitations_;
  std::vector<std::unique_ptr<InvitationSubPanel>> rows_;
  std::optional<RowRing> ring_;
};

// The box of the friends' side: a search, an invitation, a friend's troop, or the invitations received.
class SocialMsgbox : public Panel {
 public:
  explicit SocialMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::SocialMsgbox& arguments);

 private:
  void RegisterEvent();
  bool Shows(const Panel& pane) const { return IsVisible() || pane.IsVisible(); }

  SearchPane* search_ = nullptr;
  InvitePane* invite_ = nullptr;
  TroopPane* troop_ = nullptr;
  InvitationsPane* invitations_ = nullptr;
};

}  // namespace game
