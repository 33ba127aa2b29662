/*
 * Shows the campaigns as a strip of tabs and, below it, the chosen campaign in the form its
 * visible type asks for: reward steps, items, exchanges, a code box or recruit windows. Choosing a
 * tab resets the shared widgets and then fills one of three row rings or the separate list of
 * recruit windows. Rows are reused, so a row's Show has to set or hide whatever an earlier entry
 * left behind. Tabs and steps count from 1, while ring entries and the lists inside a campaign
 * count from 0. Claims go to the carnival mirror, and its status event refreshes the rows on
 * display.
 */
#include "ui/carnival/carnival_panel.h"

#include <algorithm>

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "lib/scene_host.h"
#include "logic/adventure.h"
#include "logic/bag.h"
#include "logic/payment.h"
#include "logic/resource.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/tables/adventure.h"
#include "rules/tables/goods.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/panel_util.h"
#include "ui/home/home_screens.h"
#include "ui/recruit/recruit_screens.h"

namespace game {
namespace {

using rules::REWARD_TYPE;
using Thing = IconTemplate::Thing;
using Shown = client_constants::CARNIVAL_VISIBLE_TYPE;

constexpr float kRowX = 320;
// The need line of a row: whole, or a maze's number before its difficulty and state.
constexpr float kRequestWidth = 344;
constexpr float kMazeRequestWidth = 90;
constexpr float kFirstDrop = 100;
constexpr float MAGIC_SUB_PANEL_OFFSET_Y = 100;
constexpr float SUB_PANEL_OFFSET_Y = 20;
// The height of an exchange's cost icons in their row.
constexpr float kCostY = 96;

// Empty for a reward type that has no icon here. Most callers hide the slot then; ItemInfoSubPanel
// draws it as an item instead.
std::optional<Thing> IconKindOf(REWARD_TYPE type) {
  switch (type) {
    case REWARD_TYPE::item: return Thing::item;
    case REWARD_TYPE::resource: return Thing::resource;
    case REWARD_TYPE::mercenary: return Thing::mercenary;
    case REWARD_TYPE::carnival_token: return Thing::carnival_token;
    case REWARD_TYPE::camp_capacity: return Thing::camp_capacity;
    default: return std::nullopt;
  }
}

// A visible type that the enum does not know is treated as common, so such a campaign still gets
// the ordinary step rows.
Shown KindOf(const pb::CarnivalConfig& campaign) {
  return rules::FromNumber<Shown>(campaign.visible_type()).value_or(Shown::common);
}

// One for all rows, or one a row; none past a shorter list.
template <class List>
std::string EntryFor(const List& list, int step) {
  // Of three entries, step 2 reads index 1 and step 4 gets an empty string. A single entry answers
  // for any step, even 5, and an empty list gives an empty string.
  if (list.size() == 1) return list.Get(0);
  return step >= 1 && step <= list.size() ? list.Get(step - 1) : std::string();
}

}  // namespace

void CarnivalSubPanel::Init(std::shared_ptr<engine::Node> node) {
  // The root comes first: the reward icons are attached to it and the button is looked up under
  // it.
  SetRootNode(std::move(node));
  for (int i = 0; i < kRewards; ++i) {
    rewards_[i] = std::make_unique<IconTemplateWithTextPanel>(context());
    rewards_[i]->Init(&root());
    rewards_[i]->SetPosition(150 + 70 * static_cast<float>(i), 60);
    rewards_[i]->SetRestScale(0.85F);
  }
  // No sound: the claim's answer speaks for it.
  Find("get_btn").OnRelease([this] { Take(); });
}

// Draws one step of a campaign and keeps the campaign, the step, the need and the progress, so
// that a later press in Take is judged by what the row shows. The step must be at least 1, as it
// is used less one as an index; a step past the end of a list gives a need of 0, empty texts and
// no rewards.
void CarnivalSubPanel::Show(const pb::CarnivalConfig& campaign, int step) {
  root().SetVisible(true);
  campaign_ = campaign;
  step_ = step;
  const Shown kind = KindOf(campaign);
  const auto carnival_type = rules::FromNumber<rules::CARNIVAL_TYPE>(campaign.carnival_type());
  if (kind == Shown::collect_token) {
    const auto& steps = campaign.collect_step();
    // For a token campaign the need is the first number of the step's info, and the other kinds
    // read it from the plain step list.
    need_ = step <= steps.size() && steps.Get(step - 1).step_info_size() > 0 ? steps.Get(step - 1).step_info(0) : 0;
  } else {
    need_ = step <= campaign.step_size() ? campaign.step(step - 1) : 0;
  }
  progress_ = mirrors().carnival->GetCurValueAndRewardStatus(campaign, step);

  // The row may have shown a maze before, so the maze texts are put away and the count brought
  // back before the kind is looked at.
  Find("maze_text").SetVisible(false);
  Find("maze_text_0").SetVisible(false);
  Find("num").SetVisible(true);
  // A maze row reads its maze, difficulty and state side by side; any other row's need has the whole line.
  auto& request = Find<engine::Text>("request");
  // The left edge is taken before the width changes, so the line stays put whichever width it had.
  // Centred at 250 and 344 wide, it starts at 78; at 90 wide it is centred at 123 and still starts
  // at 78.
  const float request_left = request.position().x - request.size().width / 2;
  const bool maze_row =
      kind == Shown::common && campaign.need_type() == rules::NumberOf(rules::ACHIEVEMENT_TYPE::maze);
  const float request_width = maze_row ? kMazeRequestWidth : kRequestWidth;
  request.SetSize({request_width, request.size().height});
  request.SetX(request_left + request_width / 2);
  SetText("desc", EntryFor(campaign.condition_desc(), step));
  auto& icon = Find<engine::Image>("icon");
  const std::string picture = panel_util::KnownPicture(engine().pictures(), EntryFor(campaign.icon(), step));
  // Hidden when there is no picture, since a reused row would otherwise keep the picture of the
  // entry it showed before.
  icon.SetVisible(!picture.empty());
  if (!picture.empty()) icon.SetPicture(picture);

  std::string title = "carnival_take_btn1";
  if (maze_row) {
    Find("num").SetVisible(false);
    Find("maze_text").SetVisible(true);
    Find("maze_text_0").SetVisible(true);
    // In a maze row the need is a maze id and not an amount, which is why the count is hidden. An
    // id or income row that is not in the tables leaves its text empty.
    const auto* maze = tables().adventure_maze_config.Find(static_cast<int>(need_));
    SetText("request", maze ? maze->name : "");
    const auto* income = maze ? tables().adventure_income_config.Find(maze->income_id) : nullptr;
    SetText("maze_text",
            income ? i18n().Get("adventure_difficulty" + std::to_string(rules::NumberOf(income->difficulty))) : "");
    // Status 0 is tested first, so a reward already taken reads as taken whatever the state of the
    // maze.
    SetText("maze_text_0",
            i18n().Get(progress_.status == 0                                        ? "already_taken_the_reward"
                       : !mirrors().adventure->IsMazeClear(static_cast<int>(need_)) ? "cant_finish_maze"
                                                                                    : "finish_maze"));
  } else if (kind == Shown::collect_token && campaign.need_type() == rules::NumberOf(REWARD_TYPE::carnival_token)) {
    // Token counts are written in full, unlike the other amounts, which go through ConvertUnit.
    SetText("num", std::to_string(progress_.value) + "/" + std::to_string(need_));
    SetText("request", std::to_string(need_));
    title = "carnival_take_btn2";
  } else {
    SetText("num", panel_util::ConvertUnit(static_cast<double>(progress_.value)) + "/" +
                       panel_util::ConvertUnit(static_cast<double>(need_)));
    SetText("request", panel_util::ConvertUnit(static_cast<double>(need_)));
  }
  auto& take = Find<engine::Button>("get_btn");
  take.SetVisible(true);

  const auto& lists = campaign.reward_list();
  // Limited both by the icons that the row has and by the rewards that the step lists; a step
  // without a reward list shows none.
  const int shown = step <= lists.size() ? std::min(kRewards, lists.Get(step - 1).reward_info_size()) : 0;
  for (int i = 0; i < kRewards; ++i) {
    IconTemplateWithTextPanel& reward = *rewards_[i];
    const auto thing = i < shown
                           ? IconKindOf(static_cast<REWARD_TYPE>(lists.Get(step - 1).reward_info(i).reward_type()))
                           : std::nullopt;
    if (!thing) {
      reward.Hide();
      continue;
    }
    // A thing is set only for i below shown, so the step and the index are both in range here.
    const pb::RewardInfo& entry = lists.Get(step - 1).reward_info(i);
    reward.Show(*thing, entry.param1(), static_cast<double>(entry.param2()), false, false, true);
  }

  // From here the campaign type overrides the defaults set above: whether the count shows, whether
  // the button shows, and which parts are dimmed.
  const bool single_payment = carnival_type == rules::CARNIVAL_TYPE::single_payment;
  const bool ladder = carnival_type == rules::CARNIVAL_TYPE::ladder;
  if (single_payment || ladder) Find("num").SetVisible(false);
  bool row_dark = false;
  bool button_dark = false;
  if (single_payment) {
    // A single-payment row is bright and has its button only at status 1. The title then tells the
    // two uses of the button apart: claiming when the value equals the need, buying otherwise.
    // Take makes the same test, so the two must change together.
    row_dark = progress_.status != 1;
    take.SetVisible(progress_.status == 1);
    if (progress_.status == 1) title = progress_.value == need_ ? "carnival_take_btn1" : "carnival_take_btn3";
  } else if (ladder) {
    // A ladder row only informs: it keeps its brightness and never offers a button.
    take.SetVisible(false);
  } else if (progress_.status == 0) {
    row_dark = true;
    take.SetVisible(false);
  } else {
    // With 3 of 5 reached the row stays bright and only the button is dimmed. The dimming is a
    // hint: Take does not look at it and passes the claim on.
    button_dark = progress_.value < need_;
  }
  take.SetTitle(i18n().Get(title));
  root().SetColor(panel_util::BlendTint(!row_dark));
  for (const auto& reward : rewards_) reward->SetColor(panel_util::BlendTint(!row_dark));
  take.SetColor(panel_util::BlendTint(!button_dark));
}

// Either claims the step or, for a single payment not yet made, starts the purchase. A press
// before the first Show does nothing.
void CarnivalSubPanel::Take() {
  if (!campaign_) return;
  const bool buys =
      rules::FromNumber<rules::CARNIVAL_TYPE>(campaign_->carnival_type()) == rules::CARNIVAL_TYPE::single_payment &&
      progress_.status == 1 && progress_.value != need_;
  if (!buys) return mirrors().carnival->TakeReward(*campaign_, step_);
  if (!panel_util::CanPay(context())) return;
  Payment& payment = *mirrors().payment;
  const auto& products = payment.products_list();
  const auto pack =
      std::ranges::find_if(products, [&](const ProductInfo& product) { return product.num == need_; });
  // The pack to buy is the product whose num equals the need. When none matches, the player is
  // taken to the shop to choose there.
  if (pack == products.end()) return OpenSubScene(screen::ShopSubScene{});
  payment.TryBuy(*pack);
}

void ItemInfoSubPanel::Init(std::shared_ptr<engine::Node> node) {
  SetRootNode(std::move(node));
  icon_ = std::make_unique<IconTemplateWithoutTextPanel>(context(), Find("bg"));
  icon_->Init(nullptr, true);
}

// Draws one row of either of two things: a part of the first-payment gift, taken from the first
// reward list, or a piece of a collection, taken from the collect ids. The index counts from 1,
// and a row past the end of its list hides itself.
void ItemInfoSubPanel::Show(const pb::CarnivalConfig& campaign, int index) {
  root().SetVisible(true);
  const auto carnival_type = rules::FromNumber<rules::CARNIVAL_TYPE>(campaign.carnival_type());
  bool dark = false;
  if (carnival_type == rules::CARNIVAL_TYPE::first_payment) {
    if (campaign.reward_list_size() == 0 || index > campaign.reward_list(0).reward_info_size()) return Hide();
    const pb::RewardInfo& entry = campaign.reward_list(0).reward_info(index - 1);
    const auto kind = static_cast<REWARD_TYPE>(entry.reward_type());
    // A reward type without an icon falls back to an item, so the row is still drawn.
    const auto thing = IconKindOf(kind).value_or(Thing::item);
    const auto described = icon_->Show(thing, true, entry.param1());
    SetText("name", described.name);
    SetText("desc", described.desc);
    // A mercenary is always written as x1, and its param2 is not shown as a count.
    SetText("num", "x" + std::to_string(kind == REWARD_TYPE::mercenary ? 1 : entry.param2()));
    // The permanent mark is set for the whole gift, so its rows go dark together.
    dark = mirrors().user->GetPermanentMark(rules::PERMANENT_MARK::first_payment_reward);
  } else {
    if (index > campaign.collect_id_size()) return Hide();
    const bool token = campaign.need_type() == rules::NumberOf(REWARD_TYPE::carnival_token);
    const auto described =
        icon_->Show(token ? Thing::carnival_token : Thing::item, true, campaign.collect_id(index - 1));
    SetText("name", described.name);
    SetText("desc", described.desc);
    // The pieces needed stand side by side in the first collect step, in the order of the collect
    // ids. A missing number counts as 0.
    const int64_t need = campaign.collect_step_size() > 0 && index <= campaign.collect_step(0).step_info_size()
                             ? campaign.collect_step(0).step_info(index - 1)
                             : 0;
    // Each row counts its own piece; the status, whole sets, is the same on every row.
    const Carnival::ValueAndStatus progress = mirrors().carnival->GetCurValueAndRewardStatus(campaign, index);
    SetText("num", std::to_string(progress.value) + "/" + std::to_string(need));
    // Holding 2 of 3 keeps this row dark even if other pieces are complete, and status 0 darkens
    // the rows whatever they hold.
    dark = progress.status == 0 || need > progress.value;
  }
  root().SetColor(panel_util::BlendTint(!dark));
  icon_->GetRootNode()->SetColor(panel_util::BlendTint(!dark));
}

void ExchangeMoreToMoreSubPanel::Init(std::shared_ptr<engine::Node> node) {
  SetRootNode(std::move(node));
  // The costs are written with every digit, held over needed, on a plate beneath each icon as wide as the places
  // allow; a count longer than one line takes a second.
  for (int i = 0; i < kCosts; ++i) {
    costs_[i] = std::make_unique<IconTemplateWithTextPanel>(context());
    costs_[i]->Init(&root());
    costs_[i]->SetPosition(kCostX + kCostPitch * static_cast<float>(i), kIconY);
    engine::Node& icon = *costs_[i]->GetRootNode();
    for (const char* part : {"text_bg", "num"}) icon.Find(part).SetSize(kCountBox);
  }
  reward_ = std::make_unique<IconTemplateWithTextPanel>(context());
  reward_->Init(&root());
  reward_->SetPosition(kRewardX, kIconY);
  SetText("get_btn", i18n().Get("carnival_sub_panel_take_btn_text"));
  Find("get_btn").OnRelease([this] {
    // No campaign is held until the first Show, so an earlier press is ignored. Whether the costs
    // are covered is not checked here; the claim goes to the mirror either way.
    if (campaign_) mirrors().carnival->TakeReward(*campaign_, step_);
  });
}

// The plate and its count hang beneath the icon, as tall as the lines that the count takes.
void ExchangeMoreToMoreSubPanel::FitCountPlate(engine::Node& icon) {
  auto& count = icon.Find<engine::Text>("num");
  // Measures the text, so the count must already be written. Text 20 high gives a plate of 24
  // centred at -14, whose top edge lies 2 below the icon; taller text is held to the height of
  // kCountBox.
  const float height = std::min(kCountBox.height, count.text_size().height + 4);
  engine::Node& plate = icon.Find("text_bg");
  plate.SetSize({kCountBox.width, height});
  plate.SetPosition({icon.size().width / 2, -height / 2 - 2});
  count.SetPosition(plate.position());
  count.SetSize({kCountBox.width, height});
}

// Draws one trade: up to kCosts things to give, the first thing of the step's reward to get, and a
// button that is bright only when the costs shown are covered.
void ExchangeMoreToMoreSubPanel::Show(const pb::CarnivalConfig& campaign, int step) {
  root().SetVisible(true);
  campaign_ = campaign;
  step_ = step;
  // Starts true and is only ever lowered, so a single cost that is short is enough to dim the
  // button. Costs of 5 with 7 held and 3 with 2 held leave it false; a step without costs leaves
  // it true.
  bool covered = true;
  const pb::CarnivalRewards* costs =
      step <= campaign.collect_items_size() ? &campaign.collect_items(step - 1) : nullptr;
  for (int i = 0; i < kCosts; ++i) {
    IconTemplateWithTextPanel& icon = *costs_[i];
    const pb::RewardInfo* cost = costs && i < costs->reward_info_size() ? &costs->reward_info(i) : nullptr;
    // The box type marks an empty slot: it has no branch of its own below, so it ends in the last
    // one, which hides the icon.
    const auto kind = cost ? static_cast<REWARD_TYPE>(cost->reward_type()) : REWARD_TYPE::box;
    int64_t held = 0;
    // Only these three kinds go on to be drawn, and IconKindOf has an icon for each of them, so
    // its result is used there unchecked. A kind added here needs an icon there too.
    if (kind == REWARD_TYPE::item)
      held = mirrors().bag->GetItemCount(cost->param1());
    else if (kind == REWARD_TYPE::resource)
      held = mirrors().resource->GetResourceNum(static_cast<rules::RESOURCE_TYPE>(cost->param1()));
    else if (kind == REWARD_TYPE::carnival_token)
      held = mirrors().carnival->GetTokenNum(cost->param1());
    else {
      icon.Hide();
      continue;
    }
    covered = covered && cost->param2() <= held;
    // An exchange's costs are written with every digit: the short form hides how far a trade falls short.
    icon.Show(*IconKindOf(kind), cost->param1(), static_cast<double>(cost->param2()), true, false, true,
              IconTemplateWithTextPanel::Digits::kFull);
    // Has to follow the icon's Show, which writes the count that the plate is fitted to.
    FitCountPlate(*icon.GetRootNode());
  }
  const pb::CarnivalRewards* rewards =
      step <= campaign.reward_list_size() ? &campaign.reward_list(step - 1) : nullptr;
  const auto thing = rewards && rewards->reward_info_size() > 0
                         ? IconKindOf(static_cast<REWARD_TYPE>(rewards->reward_info(0).reward_type()))
                         : std::nullopt;
  if (thing) {
    reward_->Show(*thing, rewards->reward_info(0).param1(), static_cast<double>(rewards->reward_info(0).param2()),
                  false, false, true);
  } else {
    reward_->Hide();
  }
  Find("get_btn").SetVisible(true);
  Find("get_btn").SetColor(panel_util::BlendTint(covered));
  SetText("desc", step <= campaign.condition_desc_size() ? campaign.condition_desc(step - 1) : "");
}

void MagicSubPanel::Init(std::shared_ptr<engine::Node> node) {
  SetRootNode(std::move(node));
  for (int i = 0; i < kMercenaries; ++i) {
    mercenaries_[i] = std::make_unique<IconTemplateWithTextPanel>(context());
    mercenaries_[i]->Init(&root());
    mercenaries_[i]->SetPosition(60 + 80 * static_cast<float>(i), 70);
  }
  OnClick(Find("go_to_btn"), [this] {
    // The button stays pressable outside the window's time and explains itself with a prompt. The
    // flag dates from the last Show and is not worked out again at the press.
    if (!active_) return Prompt("carnival_magic_go_to_btn_false_text");
    const User& user = *mirrors().user;
    // Without the temple mark the player is told which maze opens it. If there is no such maze, or
    // it is not in the table, the prompt gets an empty name.
    if (!user.GetPermanentMark(rules::PERMANENT_MARK::temple)) {
      const auto maze = rules::OPEN_PERMANENT_MARK_MAZE(rules::PERMANENT_MARK::temple);
      const auto* row = maze ? tables().adventure_maze_config.Find(*maze) : nullptr;
      return Prompt("feature_unlock", {row ? row->name : ""});
    }
    OpenSubScene(screen::RecruitSubScene{});
    OpenPanel(screen::MagicRecruitMsgbox{});
  });
}

void MagicSubPanel::Show(const std::string& name, const std::vector<int>& mercenaries, bool active) {
  root().SetVisible(true);
  active_ = active;
  auto& go = Find<engine::Button>("go_to_btn");
  go.SetVisible(true);
  go.SetTitle(i18n().Get(active ? "carnival_magic_go_to_btn_true_text" : "carnival_magic_go_to_btn_false_text"));
  go.SetColor(panel_util::BlendTint(active));
  SetText("name", name);
  // The icons are fixed in number: spare ones are hidden, and mercenaries beyond kMercenaries are
  // not shown.
  for (int i = 0; i < kMercenaries; ++i) {
    if (i >= std::ssize(mercenaries)) {
      mercenaries_[i]->Hide();
      continue;
    }
    mercenaries_[i]->Show(Thing::mercenary, mercenaries[i], 1);
  }
}

// Runs once, before any campaign is known: it hides the templates, sets up the three row rings and
// hooks up the buttons and events. Tabs are left to the first Show.
void CarnivalPanel::Init() {
  LoadLayout("ui/carnival_panel.xml");
  // These stay hidden because they are only cloned, and the clones are made visible one by one.
  // The exception is get_node, which is no template but the prize box that ShowExtraReward brings
  // up.
  for (const char* name : {"tab_gap", "tab_template", "template", "first_payment_template", "exchange_more_to_more",
                           "magic_template", "get_node"}) {
    Find(name).SetVisible(false);
  }
  const RowRing::Rule shape = kRing;
  // Builds the function that a ring calls for a new row. It ignores its argument and appends the
  // panel, so a panel's index in rows is its order of creation; the fill functions rely on that
  // matching the ring's slot. The rows are captured by reference and are members, so they outlive
  // this helper.
  const auto make = [this](const char* tmpl, auto& rows) {
    return [this, tmpl, &rows](int) {
      std::shared_ptr<engine::Node> node = engine::Clone(Find(tmpl));
      node->SetName("carnival_row");
      node->SetVisible(true);
      auto& row = *rows.emplace_back(
          std::make_unique<typename std::decay_t<decltype(rows)>::value_type::element_type>(context()));
      // The panel needs its node before the ring can fill it, since Show looks up widgets under
      // that node.
      row.Init(node);
      return node;
    };
  };
  common_ring_.emplace(Find<engine::ScrollView>("scroll_view_node/scroll_view"), shape,
                       make("template", common_rows_),
                       [this](int slot, int entry) { common_rows_.at(slot)->Show(Current(), entry + 1); });
  item_ring_.emplace(Find<engine::ScrollView>("item_list"), shape, make("first_payment_template", item_rows_),
                     [this](int slot, int entry) { item_rows_.at(slot)->Show(Current(), entry + 1); });
  exchange_ring_.emplace(Find<engine::ScrollView>("exchange_list"), shape,
                         make("exchange_more_to_more", exchange_rows_),
                         [this](int slot, int entry) { exchange_rows_.at(slot)->Show(Current(), entry + 1); });

  SetText("gift_cdkey/text", i18n().Get("carnival_panel_cdkey_desc_text"));
  SetText("gift_cdkey/exchange_btn", i18n().Get("carnival_panel_cdkey_btn_text"));
  cdkey_box_ = &SceneHost::createEditBox(Find<engine::TextField>("gift_cdkey/textfield"));
  cdkey_box_->OnEdit([this](engine::EditEvent edit) {
    // The hint text makes way for typing and returns on closing only if nothing was entered.
    if (edit == engine::EditEvent::kKeyboardOpened) Find("gift_cdkey/text").SetVisible(false);
    if (edit == engine::EditEvent::kKeyboardClosed)
      Find("gift_cdkey/text").SetVisible(cdkey_box_->string().empty());
  });
  OnClick("gift_cdkey/exchange_btn", [this] {
    const std::string code = cdkey_box_->string();
    engine().input().CloseKeyboard();
    if (!code.empty()) mirrors().carnival->TakeRewardByCdkey(code);
  });
  SetText("get_btn", i18n().Get("carnival_panel_take_first_payment_btn_text"));
  // One button serves both campaigns that give a single prize, and both keep it in their first
  // reward list, hence step 1. The campaign is read at the press, so the button follows the chosen
  // tab.
  OnClick("get_btn", [this] {
    const auto type = rules::FromNumber<rules::CARNIVAL_TYPE>(Current().carnival_type());
    if (type == rules::CARNIVAL_TYPE::first_payment || type == rules::CARNIVAL_TYPE::collect_item) {
      mirrors().carnival->TakeReward(Current(), 1);
    }
  });

  graphic().RegisterEvent([this](const event::UpdateSubCarnivalRewardStatus&) {
    if (IsVisible()) RefreshRows();
  });
  // Handled even while the panel is hidden, so the marks are right when it opens again. Before the
  // first Show there are no tabs and the reminder is dropped here; BuildTabs then reads the marks
  // from the mirror.
  graphic().RegisterEvent([this](const event::RemindCarnival& remind) {
    if (remind.position >= 1 && remind.position <= std::ssize(tabs_)) {
      tabs_[remind.position - 1]->Find("icon").SetVisible(remind.mark);
    }
  });
}

void CarnivalPanel::Show() {
  campaigns_ = mirrors().carnival->GetConfigList();
  // The campaigns stay the same while the world lives, and the panel with them.
  if (!tabs_built_) BuildTabs();
  tabs_built_ = true;
  Find<engine::ScrollView>("tab_list_view").ScrollToStart();
  Panel::Show();
  // Each opening starts at the first tab, whichever was chosen last. With no campaigns nothing is
  // chosen, and the content below the strip is not filled.
  if (!campaigns_.empty()) ChooseTab(1);
}

void CarnivalPanel::BuildTabs() {
  auto& strip = Find<engine::ScrollView>("tab_list_view");
  const std::vector<bool>& marks = mirrors().carnival->GetRewardList();
  // The left edge of the next piece; a piece is centred half its own width further on. With gaps
  // of 20 and two tabs of 100, the centres are 10, 70, 170 and 230, and the strip becomes 240
  // wide.
  float x = 0;
  const auto add_gap = [&] {
    std::shared_ptr<engine::Node> gap = engine::Clone(Find("tab_gap"));
    gap->SetVisible(true);
    gap->SetPosition({x + gap->size().width / 2, strip.size().height / 2});
    x += gap->size().width;
    strip.AddChild(gap);
  };
  add_gap();
  for (int position = 1; position <= std::ssize(campaigns_); ++position) {
    const pb::CarnivalConfig& campaign = campaigns_[position - 1];
    std::shared_ptr<engine::Widget> tab = engine::Clone(Find("tab_template"));
    tab->SetName("carnival_tab");
    tab->SetVisible(true);
    const std::string picture =
        panel_util::KnownPicture(engine().pictures(), "carnival/" + campaign.tab_icon(), "carnival/tab_login.png");
    // The cast is to a reference, so a tab template that is not an image throws here instead of
    // failing later.
    dynamic_cast<engine::Image&>(*tab).SetPicture(picture);
    tab->Find<engine::Text>("name").SetString(campaign.name());
    // The list of marks may be shorter than that of the campaigns; a tab beyond its end starts
    // unmarked.
    tab->Find("icon").SetVisible(position <= std::ssize(marks) && marks[position - 1]);
    tab->SetPosition({x + tab->size().width / 2, strip.size().height / 2});
    x += tab->size().width;
    OnClick(*tab, [this, position] { ChooseTab(position); });
    strip.AddChild(tab);
    tabs_.push_back(tab);
  }
  add_gap();
  strip.SetInnerSize({x, strip.size().height});
}

void CarnivalPanel::ChooseTab(int position) {
  // Keeps current_ within the campaigns, which the code that reads the current campaign counts on.
  if (position < 1 || position > std::ssize(campaigns_)) return;
  current_ = position;
  ShowCurCarnivalInfo();
}

// Hides the parts that only some kinds use, then brings back those the chosen campaign needs. New
// parts of that sort must be hidden here as well, or they would stay when the player moves to
// another tab.
void CarnivalPanel::ShowCurCarnivalInfo() {
  const pb::CarnivalConfig& campaign = Current();
  SetText("title", campaign.name());
  SetText("desc", campaign.desc());
  for (int i = 0; i < std::ssize(tabs_); ++i) tabs_[i]->SetColor(panel_util::BlendTint(i + 1 == current_));
  Find("gift_cdkey").SetVisible(false);
  Find("get_node").SetVisible(false);
  Find("magic_recruit_node").SetVisible(false);
  Find("scroll_view_node").SetVisible(true);
  Find("get_btn").SetVisible(false);
  // ShowExtraReward may have pushed the button to the right for another campaign, so it is centred
  // again first.
  Find("get_btn").SetPosition({Find("get_btn").parent()->size().width / 2, Find("get_btn").position().y});

  const Shown kind = KindOf(campaign);
  const auto carnival_type = rules::FromNumber<rules::CARNIVAL_TYPE>(campaign.carnival_type());
  for (const char* list : {"scroll_view_node/scroll_view", "item_list", "exchange_list"})
    Find(list).SetVisible(false);
  // These two kinds use no ring and return early, leaving rows_kind_ and the rows as they were for
  // the last kind that did.
  if (kind == Shown::cdkey || kind == Shown::magic_door) {
    Find("scroll_view_node").SetVisible(false);
    cdkey_box_->SetString("");
    Find("gift_cdkey/text").SetVisible(true);
    if (kind == Shown::cdkey) return Find("gift_cdkey").SetVisible(true);
    return LoadMagicInfo(campaign);
  }
  // Rows of another display kind go, even where that kind's list would draw them alike.
  if (rows_kind_ && *rows_kind_ != kind) {
    if (*rows_kind_ == Shown::item_info) {
      Fit(*item_ring_, item_rows_, 0);
    } else if (*rows_kind_ == Shown::exchange_more_to_more) {
      Fit(*exchange_ring_, exchange_rows_, 0);
    } else {
      Fit(*common_ring_, common_rows_, 0);
    }
  }
  // Remembered for the next change of tab, when it tells which ring has to give up its rows.
  // Common and collect_token count as different kinds although they share one ring.
  rows_kind_ = kind;
  if (kind == Shown::item_info) {
    const bool first = carnival_type == rules::CARNIVAL_TYPE::first_payment;
    // The gift has a row for each thing in it, a collection one for each piece. RefreshRows counts
    // the same way, and ItemInfoSubPanel::Show picks its source by the same test, so the three
    // must agree.
    const int count = first ? (campaign.reward_list_size() > 0 ? campaign.reward_list(0).reward_info_size() : 0)
                            : campaign.collect_id_size();
    Find("item_list").SetVisible(true);
    Fit(*item_ring_, item_rows_, count);
    item_ring_->Reset(count);
    // The first-payment gift is claimed once, below its rows; a collection once it is complete.
    const bool open = first ? !mirrors().user->GetPermanentMark(rules::PERMANENT_MARK::first_payment_reward)
                            : mirrors().carnival->GetCurValueAndRewardStatus(campaign, 1).status > 0;
    Find("get_btn").SetVisible(open);
    // The button's own title names the first-payment gift; a collection's prize is claimed as a row's is.
    SetText("get_btn", i18n().Get(first ? "carnival_panel_take_first_payment_btn_text" : "carnival_take_btn1"));
    if (open && !first) ShowExtraReward(campaign);
  } else if (kind == Shown::exchange_more_to_more) {
    Find("exchange_list").SetVisible(true);
    Fit(*exchange_ring_, exchange_rows_, campaign.collect_items_size());
    exchange_ring_->Reset(campaign.collect_items_size());
  } else {
    Find("scroll_view_node/scroll_view").SetVisible(true);
    // Token campaigns keep their steps in a list of their own, the same one that
    // CarnivalSubPanel::Show reads the need from.
    const int count = kind == Shown::collect_token ? campaign.collect_step_size() : campaign.step_size();
    Fit(*common_ring_, common_rows_, count);
    common_ring_->Reset(count);
  }
}

// What a complete collection gives: the first thing of its reward, in a box beside the claim button.
void CarnivalPanel::ShowExtraReward(const pb::CarnivalConfig& campaign) {
  // Without a reward the box stays hidden and the button stays in the middle.
  if (campaign.reward_list_size() == 0 || campaign.reward_list(0).reward_info_size() == 0) return;
  const pb::RewardInfo& entry = campaign.reward_list(0).reward_info(0);
  std::string picture;
  std::string name;
  int quality = 1;
  // Items and resources share one row type, so one pointer serves both and is unpacked once after
  // the switch. Mercenaries have another row type and are unpacked on the spot.
  const rules::GoodsRow* goods = nullptr;
  switch (static_cast<REWARD_TYPE>(entry.reward_type())) {
    case REWARD_TYPE::item: goods = tables().item_config.Find(entry.param1()); break;
    case REWARD_TYPE::resource: goods = tables().resource_config.Find(entry.param1()); break;
    case REWARD_TYPE::mercenary:
      if (const rules::MercenaryRow* mercenary = tables().mercenary_config.Find(entry.param1())) {
        picture = panel_util::PortraitOf(*mercenary);
        name = mercenary->name;
        quality = mercenary->quality;
      }
      break;
    default: break;
  }
  if (goods) {
    picture = goods->icon;
    name = goods->name;
    quality = goods->quality;
  }
  // Reached with no picture when the reward is of another type or its id is not in the tables; the
  // box is then left out altogether.
  if (picture.empty()) return;
  auto& box = Find("get_node");
  box.SetVisible(true);
  auto& icon = box.Find<engine::Image>("icon");
  icon.SetPicture(picture);
  icon.SetKeepsAspect(true);
  box.Find("icon_bg").SetColor(engine::Color::Rgb(client_constants::BG_QUALITY_COLOR(quality)));
  const std::string count = std::to_string(entry.param2());
  box.Find<engine::Text>("num").SetString(count);
  box.Find<engine::Text>("name").SetString(name + " x " + count);
  auto& button = Find("get_btn");
  // In a parent 640 wide, a button of 160 is centred at 540, so its right edge stops 20 short of
  // the side and leaves room for the box.
  button.SetPosition({button.parent()->size().width - 20 - button.size().width / 2, button.position().y});
}

void CarnivalPanel::LoadMagicInfo(const pb::CarnivalConfig& campaign) {
  Find("magic_recruit_node").SetVisible(true);
  // This layout has a title and a description of its own, so the common ones are emptied.
  SetText("title", "");
  SetText("desc", "");
  SetText("general_node/title", campaign.name());
  SetText("magic_recruit_node/scroll_view_node/desc", campaign.desc());
  auto& list = Find<engine::ScrollView>("magic_recruit_node/scroll_view_node/scroll_view");
  const int windows = campaign.magic_recruit_size();
  // The list counts as its view and the offset, and the content adds the offset again.
  const float height =
      std::max(static_cast<float>(windows) * SUB_PANEL_HEIGHT, list.size().height + SUB_PANEL_OFFSET_Y) +
      SUB_PANEL_OFFSET_Y;
  // With rows of 200 and a view of 500, two windows give the larger of 400 and 520, plus 20, so
  // 540; four give 820. The rows are placed down from this height, so it has to be known first.
  list.SetInnerSize({list.size().width, height});
  // Rows are only ever added, up to the largest number of windows shown so far, and reused from
  // then on.
  while (std::ssize(magic_rows_) < windows) {
    std::shared_ptr<engine::Node> node = engine::Clone(Find("magic_template"));
    node->SetName("magic_row");
    list.AddChild(node);
    auto& row = *magic_rows_.emplace_back(std::make_unique<MagicSubPanel>(context()));
    row.Init(node);
  }
  // Every row is placed at each showing, and the spare ones hidden, so that no window of an earlier campaign stays.
  const double now = services().time.Now();
  for (int i = 0; i < std::ssize(magic_rows_); ++i) {
    MagicSubPanel& row = *magic_rows_[i];
    if (i >= windows) {
      row.Hide();
      continue;
    }
    // Positions count up from the bottom, so the first window is set just below the top and each
    // later one a row height lower.
    row.GetRootNode()->SetPosition(
        {kRowX, height - static_cast<float>(i) * SUB_PANEL_HEIGHT - MAGIC_SUB_PANEL_OFFSET_Y});
    const pb::MagicRecruit& window = campaign.magic_recruit(i);
    const std::vector<int> mercenaries(window.mercenary_list().begin(), window.mercenary_list().end());
    // A window is active from its begin time to its end time, both included. The time was read
    // once before the loop, so the windows are judged by the same moment.
    row.Show(EntryFor(campaign.condition_desc(), i + 1), mercenaries,
             window.begin_time() <= now && now <= window.end_time());
  }
  list.ScrollToStart();
}

// Redraws the rows of the chosen campaign after a change of status, leaving the tab, title and
// description alone. The code box and the recruit windows have no ring, so there is nothing to
// refill for them.
void CarnivalPanel::RefreshRows() {
  const Shown kind = KindOf(Current());
  if (kind == Shown::cdkey || kind == Shown::magic_door) return;
  RowRing& ring = kind == Shown::item_info               ? *item_ring_
                  : kind == Shown::exchange_more_to_more ? *exchange_ring_
                                                         : *common_ring_;
  const int count =
      kind == Shown::item_info
          ? (rules::FromNumber<rules::CARNIVAL_TYPE>(Current().carnival_type()) ==
                     rules::CARNIVAL_TYPE::first_payment
                 ? (Current().reward_list_size() > 0 ? Current().reward_list(0).reward_info_size() : 0)
                 : Current().collect_id_size())
      : kind == Shown::exchange_more_to_more ? Current().collect_items_size()
      : kind == Shown::collect_token         ? Current().collect_step_size()
                                             : Current().step_size();
  // The count is worked out as in ShowCurCarnivalInfo; the two must stay alike, or a refresh would
  // show a different number of rows than choosing the tab does.
  ring.Refill(count);
  // For an item campaign this takes away the claim button and the prize box. ShowCurCarnivalInfo
  // decides anew whether they appear when a tab is next chosen.
  if (kind != Shown::common && kind != Shown::exchange_more_to_more) {
    Find("get_node").SetVisible(false);
    Find("get_btn").SetVisible(false);
  }
}

}  // namespace game
