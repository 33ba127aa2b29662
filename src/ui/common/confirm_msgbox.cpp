/*
 * Shows what a paid or irreversible action costs and, when confirmed, passes it to the mirror that
 * carries it out. Show stores the mode and the arguments, and a Fill method for that mode reads
 * them to set the texts and the shared row of icons. Confirm reads the stored values again later,
 * so display and action draw on one source. Refresh modes also start a countdown, which Update
 * runs down and writes out as time passes.
 */
#include "ui/common/confirm_msgbox.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/merchant.h"
#include "logic/mining.h"
#include "logic/temple.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/tables/goods.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/mining.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using Thing = IconTemplate::Thing;

constexpr int kIcons = 5;
constexpr float kIconsY = 555;
// Where a dismissal's two yields stand.
constexpr float kYieldsX[] = {275, 365};

int Number(RESOURCE_TYPE type) { return rules::NumberOf(type); }

}  // namespace

void ConfirmMsgbox::Init() {
  SetName(std::string(screen::ConfirmMsgbox::kName));
  LoadLayout("ui/confirm_msgbox.xml");
  SetText("confirm_btn", i18n().Get("msgbox_btn_confirm"));
  SetText("canel_btn", i18n().Get("msgbox_btn_cancel"));
  SetText("refresh/desc1", i18n().Get("confirm_msgbox_refresh_desc1_text"));
  // Over the box, in the screen's own points.
  icons_.clear();
  // ShowIcons reuses these five, showing, moving or hiding them, and draws no more than five.
  for (int i = 0; i < kIcons; ++i) {
    auto& icon = *icons_.emplace_back(std::make_unique<IconTemplateWithTextPanel>(context()));
    icon.Init(&root());
    icon.SetPosition(320, kIconsY);
    icon.Hide();
  }
  // The box checks nothing: the action does, and shows its own prompts.
  Find("confirm_btn").OnRelease([this] { Confirm(); });
  panel_util::RegisterCloseMsgbox(context(), Find("canel_btn"), OwnName());
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());
  Hide();
}

void ConfirmMsgbox::Show(const screen::ConfirmMsgbox& arguments) {
  // Cleared first, because only the refresh modes set it again: another mode would otherwise go on
  // counting from the last refresh.
  countdown_ = 0;
  mode_ = arguments.mode;
  // Stored before the switch, since the fills take their ids from data_ and not from a parameter.
  data_ = arguments;
  switch (mode_) {
    case Mode::upgrade_bag: FillUpgradeBag(); break;
    case Mode::fire_mercenary: FillFireMercenary(); break;
    case Mode::recruit_mercenary: FillRecruitMercenary(); break;
    case Mode::revive_mercenary: FillReviveMercenary(); break;
    case Mode::refresh_arena:
      FillRefresh("msgbox_refresh_arena_desc", rules::ARENA_REFRESH_COST_BLOOD_DIAMOND,
                  static_cast<double>(mirrors().arena->refresh_time()));
      break;
    case Mode::refresh_order:
      FillRefresh("msgbox_refresh_merchant_desc", rules::MERCHANT_RESET_COST,
                  static_cast<double>(mirrors().merchant->GetResetTime()));
      break;
    case Mode::exchange_reward: FillExchangeReward(); break;
    case Mode::destroy_rock_purple:
      FillTnt("msgbox_destroy_rock_purple_desc", mirrors().mining->GetBlockType(data_.data1, data_.data2));
      break;
    case Mode::unlock_mining_project: FillUnlockMiningProject(); break;
    case Mode::transmigration: FillTransmigration(); break;
    // What the blast costs is that of the block being dug: its cell may already show the tunnel.
    case Mode::use_tnt: FillTnt("msgbox_use_tnt_desc", mirrors().mining->cur_block_type()); break;
    case Mode::use_item: FillUseItem(); break;
    case Mode::buy_merchandise:
    case Mode::recruit_mercenary_again:
      // No screen opens these: the box keeps what it showed last, and confirming only closes it.
      break;
  }
  Panel::Show();
}

void ConfirmMsgbox::Update(double elapsed) {
  // Stops at zero: with 0.3 seconds left and a step of 0.5, the result is 0 and not -0.2.
  countdown_ = std::max(0.0, countdown_ - elapsed);
  SetText("refresh/time", panel_util::GetTimeStr(countdown_));
}

// An absent text hides its part, while an empty one keeps the part visible and blank. Since
// refresh_desc is nullopt by default, a mode that passes none also clears away the refresh block
// of an earlier mode.
void ConfirmMsgbox::SetTexts(const std::string& title, const std::string& cost_title,
                             const std::optional<std::string>& desc,
                             const std::optional<std::string>& refresh_desc) {
  SetText("title/name", title);
  SetText("cost_title", cost_title);
  Find("desc").SetVisible(desc.has_value());
  if (desc) SetText("desc", *desc);
  Find("refresh").SetVisible(refresh_desc.has_value());
  if (refresh_desc) SetText("refresh/desc2", *refresh_desc);
}

void ConfirmMsgbox::ShowIcons(const std::vector<Shown>& icons) {
  for (int i = 0; i < kIcons; ++i) {
    IconTemplateWithTextPanel& icon = *icons_[i];
    // Places past the end of the list are hidden, or they would keep the icons of the mode shown
    // before.
    if (i >= std::ssize(icons)) {
      icon.Hide();
      continue;
    }
    icon.Show(icons[i].thing, icons[i].id, icons[i].count);
    icon.SetPosition(icons[i].x, kIconsY);
  }
}

void ConfirmMsgbox::FillUpgradeBag() {
  const Bag& bag = *mirrors().bag;
  const rules::BagInfoRow* current = nullptr;
  const rules::BagInfoRow* next = nullptr;
  // Two rows are needed: the current level's holds the price of the step, the next one's the
  // capacity it leads to. If that is 60 and the bag's capacity is 50, the text says 10.
  for (const rules::BagInfoRow& row : tables().bag_info_config) {
    if (row.level == bag.level()) current = &row;
    if (row.level == bag.level() + 1) next = &row;
  }
  // The last level has no price: the bag offers no upgrade there.
  if (current == nullptr || next == nullptr) return;
  SetTexts(i18n().Get("msgbox_upgrade_bag_title"), i18n().Get("msgbox_upgrade_bag_cost"),
           i18n().Format("msgbox_upgrade_bag_desc", {next->capacity - bag.GetCapacity()}));
  panel_util::LoadCostResourceInfo(current->price, icons_, kIconsY);
}

void ConfirmMsgbox::FillFireMercenary() {
  // An id of 0 keeps the mercenary remembered from an earlier dismissal box. Confirm therefore
  // reads fire_mercenary_id_ and not data1.
  if (data_.data1 != 0) fire_mercenary_id_ = data_.data1;
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(fire_mercenary_id_);
  if (!mercenary) return;
  SetTexts(i18n().Get("msgbox_fire_mercenary_title") + ":" + mercenary->template_info->name,
           i18n().Get("msgbox_fire_mercenary_income"), i18n().Get("msgbox_fire_mercenary_desc"));
  const Shown soul_chips{Thing::resource, Number(RESOURCE_TYPE::soul_chip),
                         static_cast<double>(mercenary->template_info->soul_chip), 320};
  // Without experience there is one yield, in the middle at 320; with it the two stand 45 to
  // either side, at 275 and 365.
  if (mercenary->exp <= 0) return ShowIcons({soul_chips});
  // Not rounded: 18 experience yield 12.6.
  const Shown exp{Thing::resource, Number(RESOURCE_TYPE::exp), static_cast<double>(mercenary->exp) * 0.7,
                  kYieldsX[1]};
  ShowIcons({{soul_chips.thing, soul_chips.id, soul_chips.count, kYieldsX[0]}, exp});
}

void ConfirmMsgbox::FillRecruitMercenary() {
  using Door = rules::RECRUIT_TYPE_NAME;
  SetText("title/name", i18n().Get("msgbox_recruiting_door_title"));
  const std::optional<Door> door = data_.door;
  // An empty optional equals none of these doors, so a known door also means that the optional can
  // be dereferenced below.
  const bool known = door == Door::ten_mercenary_door || door == Door::recruiting_door || door == Door::hero_door ||
                     door == Door::friendship_door;
  if (!known) {
    SetText("cost_title", "");
    SetText("desc", "");
    return;
  }
  rules::Cost cost = rules::RECRUIT_COST(*door);
  // The recruiting door's price is asked of the user mirror; the other doors keep the cost from
  // the rules.
  if (door == Door::recruiting_door) cost = {RESOURCE_TYPE::gold_coin, mirrors().user->GetRecruitCost()};
  // The text key is made from the door's name, so a door added to the known ones needs a text
  // under a key of this form.
  const std::string desc_key = "msgbox_" + std::string(rules::NameOf(*door)) + "_cost";
  SetTexts(i18n().Get("msgbox_recruiting_door_title"), i18n().Get("msgbox_recruiting_door_title"),
           i18n().Get(desc_key));
  panel_util::LoadCostResourceInfo({cost}, icons_, kIconsY);
}

void ConfirmMsgbox::FillReviveMercenary() {
  const rules::MercenaryRow* mercenary = tables().mercenary_config.Find(data_.data1);
  // An id without a table row still gets its texts, with a blank name, and a price that the temple
  // does not give counts as 0.
  const std::string name = mercenary ? mercenary->name : "";
  SetTexts(i18n().Get("msgbox_revive_mercenary_title"), i18n().Get("msgbox_revive_mercenary_title"),
           i18n().Format("msgbox_revive_mercenary_cost", {name}));
  const int64_t price = mirrors().temple->GetTempleMercenaryPrice(data_.data1).value_or(0);
  panel_util::LoadCostResourceInfo({{RESOURCE_TYPE::soul_chip, price}}, icons_, kIconsY);
}

void ConfirmMsgbox::FillRefresh(const char* desc_key, int64_t blood_diamonds, double refresh_time) {
  SetTexts(i18n().Get("msgbox_use_bd_refresh_title"), i18n().Get("msgbox_use_bd_refresh_cost"), std::nullopt,
           i18n().Get(desc_key));
  // Held at zero once the refresh time is past. The text is written at once, so that the box does
  // not open on an old time before the first Update.
  countdown_ = std::max(0.0, services().time.GetDurationToFixedTime(refresh_time));
  SetText("refresh/time", panel_util::GetTimeStr(countdown_));
  ShowIcons({{Thing::resource, Number(RESOURCE_TYPE::blood_diamond), static_cast<double>(blood_diamonds), 320}});
}

void ConfirmMsgbox::FillExchangeReward() {
  SetTexts(i18n().Get("msgbox_buy_goods_title"), i18n().Get("msgbox_buy_goods_cost"), "");
  const auto& prizes = mirrors().arena->medal_exchange_config();
  const auto prize = prizes.find(data_.data1);
  if (prize == prizes.end()) return;
  // The box names king medals and then soul chips, or gold coins for any other second kind.
  const MedalPrizeInfo& row = prize->second;
  const bool chips = row.need_resource2 == rules::NumberOf(RESOURCE_TYPE::soul_chip);
  panel_util::LoadCostResourceInfo({{RESOURCE_TYPE::king_medal, row.need_count1},
                                    {chips ? RESOURCE_TYPE::soul_chip : RESOURCE_TYPE::gold_coin, row.need_count2}},
                                   icons_, kIconsY);
}

void ConfirmMsgbox::FillTnt(const char* desc_key, std::optional<rules::BLOCK_TYPE> kind) {
  // One count serves both the sentence and the cost icon, so they cannot differ; an absent kind
  // counts as 0.
  const int tnt = kind ? tables().Block(*kind).tnt_count : 0;
  SetTexts(i18n().Get("msgbox_destroy_rock_purple_title"), i18n().Get("msgbox_use_item_cost"),
           i18n().Format(desc_key, {tnt}));
  panel_util::LoadCostResourceInfo({{RESOURCE_TYPE::tnt, tnt}}, icons_, kIconsY);
}

void ConfirmMsgbox::FillUnlockMiningProject() {
  // With neither description nor refresh text, both parts are hidden and only the titles and the
  // cost remain.
  SetTexts(i18n().Get("msgbox_general_title"), i18n().Get("msgbox_unlock_mining_project_cost"), std::nullopt);
  panel_util::LoadCostResourceInfo({rules::kProjectSlotCost}, icons_, kIconsY);
}

void ConfirmMsgbox::FillTransmigration() {
  SetTexts(i18n().Get("msgbox_transmigration_title"), i18n().Get("msgbox_transmigration_cost"),
           i18n().Get("msgbox_transmigration_desc"));
  // The price depends on the pair, and Confirm passes the same two ids in the same order.
  const int price = mirrors().troop->GetTransmigrationPrice(data_.data1, data_.data2);
  panel_util::LoadCostResourceInfo({{RESOURCE_TYPE::blood_diamond, price}}, icons_, kIconsY);
}

void ConfirmMsgbox::FillUseItem() {
  const ItemInfo* item = mirrors().bag->GetItemInfo(data_.data1);
  if (item == nullptr || item->template_info == nullptr) return;
  SetTexts(i18n().Get("msgbox_use_item_title"), i18n().Get("msgbox_use_item_cost"), item->template_info->desc);
  // The count is fixed at 1, as Confirm calls UseItem once and gives it no amount.
  ShowIcons({{Thing::item, item->template_id, 1, 320}});
}

void ConfirmMsgbox::Confirm() {
  switch (mode_) {
    case Mode::upgrade_bag: mirrors().bag->UpgradeBag(); break;
    case Mode::fire_mercenary: mirrors().troop->FireMercenary(fire_mercenary_id_); break;
    case Mode::recruit_mercenary:
      if (data_.door) mirrors().troop->RecruitMercenary(*data_.door);
      break;
    case Mode::revive_mercenary: mirrors().temple->RecruitMercenary(data_.data1); break;
    case Mode::refresh_arena: mirrors().arena->RefreshRival(); break;
    case Mode::refresh_order: mirrors().merchant->Reset(); break;
    case Mode::exchange_reward: mirrors().arena->MedalPrize(data_.data1); break;
    case Mode::destroy_rock_purple: mirrors().mining->DigOrCollectBlock(data_.data1, data_.data2); break;
    case Mode::unlock_mining_project: mirrors().mining->UnlockProjectSlot(); break;
    case Mode::transmigration: mirrors().troop->TransmigrateMercenary(data_.data1, data_.data2); break;
    // No cell is passed: the mining mirror works from its own state, as the fill did with
    // cur_block_type.
    case Mode::use_tnt: mirrors().mining->UseTNT(); break;
    case Mode::use_item: mirrors().bag->UseItem(data_.data1); break;
    case Mode::buy_merchandise:
    case Mode::recruit_mercenary_again: break;
  }
  // Closes whether or not the mirror accepted the action, since no result is looked at.
  Close();
}

}  // namespace game
