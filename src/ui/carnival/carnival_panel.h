#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "lib/row_ring.h"
#include "logic/carnival.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace engine {
class EditBox;
}

namespace game {

// One step of a goal campaign or a token collection: what it asks, how far the player is, what it gives, and the
// button that claims it, or buys the pack of a single-payment step.
class CarnivalSubPanel : public Panel {
 public:
  static constexpr int kRewards = 6;
  using Panel::Panel;

  void Init(std::shared_ptr<engine::Node> node);
  void Show(const pb::CarnivalConfig& campaign, int step);

 private:
  void Take();

  std::optional<pb::CarnivalConfig> campaign_;
  int step_ = 0;
  int64_t need_ = 0;
  Carnival::ValueAndStatus progress_;
  std::array<std::unique_ptr<IconTemplateWithTextPanel>, kRewards> rewards_;
};

// One reward of the first-payment gift, or one thing to collect.
class ItemInfoSubPanel : public Panel {
 public:
  using Panel::Panel;

  void Init(std::shared_ptr<engine::Node> node);
  void Show(const pb::CarnivalConfig& campaign, int index);

 private:
  std::unique_ptr<IconTemplateWithoutTextPanel> icon_;
};

// One exchange: up to three costs against what is held, for one reward.
class ExchangeMoreToMoreSubPanel : public Panel {
 public:
  static constexpr int kCosts = 3;
  // Within the row: the costs' places, the reward's, and the line of icons.
  static constexpr float kCostX = 60;
  static constexpr float kCostPitch = 120;
  static constexpr float kRewardX = 440;
  static constexpr float kIconY = 96;
  // A cost's count beneath its icon, at most two lines.
  static constexpr engine::Size kCountBox{116, 52};
  using Panel::Panel;

  void Init(std::shared_ptr<engine::Node> node);
  void Show(const pb::CarnivalConfig& campaign, int step);

 private:
  static void FitCountPlate(engine::Node& icon);

  std::optional<pb::CarnivalConfig> campaign_;
  int step_ = 0;
  std::array<std::unique_ptr<IconTemplateWithTextPanel>, kCosts> costs_;
  std::unique_ptr<IconTemplateWithTextPanel> reward_;
};

// One window of the magic door, with the mercenaries that it offers and the way to it while it is open.
class MagicSubPanel : public Panel {
 public:
  static constexpr int kMercenaries = 5;
  using Panel::Panel;

  void Init(std::shared_ptr<engine::Node> node);
  void Show(const std::string& name, const std::vector<int>& mercenaries, bool active);

 private:
  bool active_ = false;
  std::array<std::unique_ptr<IconTemplateWithTextPanel>, kMercenaries> mercenaries_;
};

// The carnival: one tab a listed campaign, and the chosen campaign's rows, gift-code box or magic door. Each kind
// of row has its own list, whose rows are recycled as it scrolls.
class CarnivalPanel : public Panel {
 public:
  static constexpr float SUB_PANEL_HEIGHT = 200;
  static constexpr float FIRST_SUB_PANEL_OFFSET = -100;
  static constexpr int MAX_SUB_PANEL_NUM = 7;
  // Seven rows 200 apart at x 320, the first centred 100 below the top of a content as tall as the campaign's
  // rows or the view; a row moves once the head has gone half a row past its mark.
  static constexpr RowRing::Rule kRing =
      RowRing::EvenRows(MAX_SUB_PANEL_NUM, SUB_PANEL_HEIGHT, 320, -FIRST_SUB_PANEL_OFFSET);

  using Panel::Panel;

  void Init() override;
  void Show();

  int current() const { return current_; }

 private:
  void BuildTabs();
  void ChooseTab(int position);
  void ShowCurCarnivalInfo();
  void LoadMagicInfo(const pb::CarnivalConfig& campaign);
  void ShowExtraReward(const pb::CarnivalConfig& campaign);
  void RefreshRows();
  // A list keeps no more rows than a campaign of so many data rows shows.
  template <typename Rows>
  static void Fit(RowRing& ring, Rows& rows, int count) {
    const int wanted = std::min(MAX_SUB_PANEL_NUM, count);
    ring.Trim(wanted);
    if (std::ssize(rows) > ring.rows()) rows.resize(ring.rows());
  }
  const pb::CarnivalConfig& Current() const { return campaigns_.at(current_ - 1); }

  std::vector<pb::CarnivalConfig> campaigns_;
  std::vector<std::shared_ptr<engine::Widget>> tabs_;
  bool tabs_built_ = false;
  int current_ = 1;
  std::optional<RowRing> common_ring_;
  std::optional<RowRing> item_ring_;
  std::optional<RowRing> exchange_ring_;
  std::vector<std::unique_ptr<CarnivalSubPanel>> common_rows_;
  std::vector<std::unique_ptr<ItemInfoSubPanel>> item_rows_;
  std::vector<std::unique_ptr<ExchangeMoreToMoreSubPanel>> exchange_rows_;
  std::vector<std::unique_ptr<MagicSubPanel>> magic_rows_;
  // The display kind whose rows the lists hold.
  std::optional<client_constants::CARNIVAL_VISIBLE_TYPE> rows_kind_;
  engine::EditBox* cdkey_box_ = nullptr;
};

}  // namespace game
