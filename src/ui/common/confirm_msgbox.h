#pragma once

#include <optional>

#include "rules/block_codec.h"
#include "ui/common/icon_template.h"
#include "ui/common/panel_util.h"
#include "ui/panel.h"

namespace game {

namespace screen {

struct ConfirmMsgbox {
  static constexpr std::string_view kName = "confirm_msgbox";

  client_constants::CONFIRM_MSGBOX_MODE mode = client_constants::CONFIRM_MSGBOX_MODE::buy_merchandise;
  // The mercenary, the template, the prize, the item, the material or a block's x.
  int data1 = 0;
  // The acceptor, or the block's y.
  int data2 = 0;
  // Of a recruitment.
  std::optional<rules::RECRUIT_TYPE_NAME> door;
};

}  // namespace screen

// The one box in which the player confirms a paid or irreversible action: what it is, what it costs (or, for a
// dismissal, yields), and on confirmation the action of the mirror that owns it, which makes its own checks.
class ConfirmMsgbox : public Panel {
 public:
  using Mode = client_constants::CONFIRM_MSGBOX_MODE;

  explicit ConfirmMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::ConfirmMsgbox& arguments);
  void Update(double elapsed) override;

 private:
  // Each fills the texts and the icons of its mode.
  void FillUpgradeBag();
  void FillFireMercenary();
  void FillRecruitMercenary();
  void FillReviveMercenary();
  void FillRefresh(const char* desc_key, int64_t blood_diamonds, double refresh_time);
  void FillExchangeReward();
  void FillTnt(const char* desc_key, std::optional<rules::BLOCK_TYPE> kind);
  void FillUnlockMiningProject();
  void FillTransmigration();
  void FillUseItem();

  // Title, cost caption and description; a refresh mode shows its block instead of the description.
  void SetTexts(const std::string& title, const std::string& cost_title, const std::optional<std::string>& desc,
                const std::optional<std::string>& refresh_desc = std::nullopt);
  struct Shown {
    IconTemplate::Thing thing;
    int id;
    double count;
    float x;
  };
  // The icons alone, without what the player holds.
  void ShowIcons(const std::vector<Shown>& icons);
  void Confirm();

  panel_util::CostIcons icons_;
  Mode mode_ = Mode::buy_merchandise;
  screen::ConfirmMsgbox data_;
  int fire_mercenary_id_ = 0;
  double countdown_ = 0;
};

}  // namespace game
