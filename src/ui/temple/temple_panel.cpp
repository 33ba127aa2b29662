/*
 * Clones three groups of four slots from the layout's patterns once, in Init, and refills these
 * same nodes at each Show. Show sorts the day's offers into the groups by quality, fits every
 * group to its count and has the list lay them out anew. A slot's template_id ties its picture,
 * its texts and its button to one offer. Update counts down the time that Show took and rewrites
 * the bottom line once the day's revival is made.
 */
#include "ui/temple/temple_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/resource.h"
#include "logic/temple.h"
#include "logic/user.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/icon_template.h"
#include "ui/common/panel_util.h"
#include "ui/recruit/recruit_screens.h"

namespace game {
namespace {

using rules::MERCENARY_QUALITY;

// Heights in points. A group that shows two slots is 60 + 2 * 138 = 336 high.
constexpr float kSlotPitch = 138;
constexpr float kHeaderHeight = 60;
constexpr engine::Vec2 kIconAt{70, 66};

// The group that shows a quality, from 1 at the top; none for the qualities that the temple does not show.
std::optional<int> GroupOf(int quality) {
  // Both kinds of leader share the top group, so a group can mix two qualities.
  switch (quality) {
    case NumberOf(MERCENARY_QUALITY::leader):
    case NumberOf(MERCENARY_QUALITY::king_leader): return 1;
    case NumberOf(MERCENARY_QUALITY::legend): return 2;
    case NumberOf(MERCENARY_QUALITY::hero): return 3;
    default: return std::nullopt;
  }
}

}  // namespace

TemplePanel::TemplePanel(const ScreenContext& context) : Panel(context) {}
// Defined here, where the icon's type is complete; the header only declares it, and the slots'
// unique_ptr needs the whole type to delete it.
TemplePanel::~TemplePanel() = default;

void TemplePanel::Init() {
  LoadLayout("ui/temple_panel.xml");
  SetText("title_bg/title", i18n().Get("temple_panel_title"));
  SetText("explain/desc", i18n().Get("temple_panel_explain_desc"));
  Find("explain").SetVisible(false);

  auto& list = Find<engine::ListView>("scroll_view");
  engine::Node& group_pattern = Find("group_template");
  engine::Node& slot_pattern = Find("slot_template");
  // Names and text keys count from 1, the arrays from 0: groups_[0] becomes "group1" with the
  // title "temple_title1".
  for (int number = 1; number <= kGroups; ++number) {
    Group& group = groups_.at(number - 1);
    group.node = engine::Clone(group_pattern);
    group.node->SetName("group" + std::to_string(number));
    group.node->SetVisible(true);
    group.node->Find<engine::Text>("header/title").SetString(i18n().Get("temple_title" + std::to_string(number)));
    list.AddChild(group.node);
    for (int index = 0; index < kSlotsInGroup; ++index) {
      Slot& slot = group.slots.at(index);
      slot.node = engine::Clone(slot_pattern);
      slot.node->SetName("slot" + std::to_string(index + 1));
      group.node->AddChild(slot.node);
      slot.icon = std::make_unique<IconTemplateWithoutTextPanel>(context());
      // Let go, the portrait opens the mercenary's page.
      slot.icon->Init(slot.node.get(), true);
      slot.icon->SetPosition(kIconAt.x, kIconAt.y);
      auto& button = slot.node->Find<engine::Widget>("exchange_btn");
      dynamic_cast<engine::Button&>(button).SetTitle(i18n().Get("temple_panel_sub_exchange_btn"));
      // The reference to the slot stays good because groups_ is an array inside the panel and does
      // not move its elements. The id is read at the click, so one handler serves whatever offer
      // the last Show put there.
      OnClick(button, [this, &slot] {
        if (slot.template_id == 0) return;
        // Only asks for confirmation; the chips shown change when TempleRecruitSuccess comes.
        OpenPanel(screen::ConfirmMsgbox{.mode = client_constants::CONFIRM_MSGBOX_MODE::revive_mercenary,
                                        .data1 = slot.template_id});
      });
    }
  }

  // Held, the title bar explains the temple; the explanation goes with the finger, wherever it is lifted.
  Find("title_bg").OnTouch([this](const engine::Touch& touch) {
    if (touch.phase == engine::TouchPhase::kBegan) Find("explain").SetVisible(true);
    if (touch.phase == engine::TouchPhase::kEnded || touch.phase == engine::TouchPhase::kCancelled)
      Find("explain").SetVisible(false);
  });
  OnClick("back_btn", [this] { OpenSubScene(screen::RecruitSubScene{}); });
  // The bottom line needs no call here, since Update writes it once the daily tag is set. A hidden
  // panel can skip the event because Show reads the chips again.
  graphic().RegisterEvent([this](const event::TempleRecruitSuccess&) {
    if (IsVisible()) ShowSoulChips();
  });
}

void TemplePanel::Show() {
  Panel::Show();
  Find("explain").SetVisible(false);
  // How many slots of each group are taken so far, which is also the index of the next free one.
  std::array<int, kGroups> filled{};
  for (Group& group : groups_) {
    // Emptied first, so that a slot which gets no offer this time does not keep the id of an
    // earlier day.
    for (Slot& slot : group.slots) slot.template_id = 0;
  }
  for (const auto& [template_id, offer] : mirrors().temple->GetTempleMercenarys()) {
    const auto group = GroupOf(offer.template_info->quality);
    // The server offers no more than a group holds; a further one waits for a later day.
    if (!group || filled.at(*group - 1) == kSlotsInGroup) continue;
    // The index is the count before the increment: the first hero goes to groups_[2], slot 0, and
    // leaves filled[2] at 1.
    ReLoadMercenaryInfo(groups_.at(*group - 1).slots.at(filled.at(*group - 1)++), template_id);
  }
  // The groups get their heights before the list arranges them, and the list scrolls to its start
  // only once they are arranged.
  for (int index = 0; index < kGroups; ++index) FitGroup(groups_.at(index), filled.at(index));
  auto& list = Find<engine::ListView>("scroll_view");
  list.ArrangeItems();
  list.ScrollToStart();

  ShowSoulChips();
  // Taken before WriteDesc, which prints it when today's revival is already made.
  duration_ = static_cast<double>(services().time.GetDurationToNextDay());
  WriteDesc();
}

// The id must be among the temple's current offers, as it is looked up with at().
void TemplePanel::ReLoadMercenaryInfo(Slot& slot, int template_id) {
  const TempleOffer& offer = mirrors().temple->GetTempleMercenarys().at(template_id);
  const rules::MercenaryRow& mercenary = *offer.template_info;
  slot.template_id = template_id;
  slot.icon->Show(IconTemplate::Thing::mercenary, true, template_id);
  auto& name = slot.node->Find<engine::Text>("name");
  name.SetString(panel_util::FormatParameters(
      i18n().Get("name_quality_format"),
      {{"NAME", mercenary.name},
       {"QUALITY", i18n().Get("mercenary_quality" + std::to_string(mercenary.quality))}}));
  name.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(mercenary.quality)));
  slot.node->Find<engine::Text>("desc").SetString(mercenary.slogan);
  slot.node->Find<engine::Text>("price").SetString(
      std::to_string(mirrors().temple->GetTempleMercenaryPrice(template_id).value_or(0)));
}

// Positions count upwards from the group's lower edge, so the header sits at height - 60 and the
// slots follow below it. With two shown the height is 336, the header lies at 276 and the slots'
// middles at 207 and 69.
void TemplePanel::FitGroup(Group& group, int shown) {
  group.node->SetVisible(shown > 0);
  const float height = kHeaderHeight + kSlotPitch * static_cast<float>(shown);
  group.node->SetSize({group.node->size().width, height});
  group.node->Find("header").SetPosition({0, height - kHeaderHeight});
  for (int index = 0; index < kSlotsInGroup; ++index) {
    Slot& slot = group.slots.at(index);
    // Slots past the count keep their old picture and texts and are merely hidden.
    slot.node->SetVisible(index < shown);
    slot.node->SetPosition(
        {group.node->size().width / 2, height - kHeaderHeight - kSlotPitch * (static_cast<float>(index) + 0.5F)});
  }
}

void TemplePanel::ShowSoulChips() {
  SetText("bottom/soul_chip_num", std::to_string(mirrors().resource->GetResourceNum(Resource::Type::soul_chip)));
}

void TemplePanel::Update(double elapsed) {
  // Runs on before a revival too, so that the countdown starts from the right time if the player
  // revives while the panel is open.
  duration_ -= elapsed;
  // Only a day's revival counts down; once the day's clear frees it again, the line stays as it last read until
  // the screen is shown again.
  if (mirrors().user->GetDailyTag(rules::DAILY_TAG::temple_recruit)) WriteDesc();
}

void TemplePanel::WriteDesc() {
  SetText("bottom/desc", mirrors().user->GetDailyTag(rules::DAILY_TAG::temple_recruit)
                             ? i18n().Format("temple_revive_countdown", {panel_util::GetTimeStr(duration_)})
                             : i18n().Get("temple_revive_desc"));
}

}  // namespace game
