/*
 * Fills and drives two modal boxes that ask the troop mirror for a recruit. The blood-diamond box
 * sets its prices once in Init, then picks the ten door's line from the user's count at each Show
 * and at each UpdateTenRecruitDesc event that finds it visible. The magic box reads the campaign's
 * window afresh at each Show and fills a pool of rows that grows but never shrinks. Init must come
 * before Show in both, since Show writes to nodes and icons that Init prepares.
 */
#include "ui/recruit/recruit_msgboxes.h"

#include <algorithm>

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/carnival.h"
#include "logic/troop.h"
#include "logic/troop_events.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/panel_util.h"
#include "ui/recruit/recruit_screens.h"

namespace game {
namespace {

using Door = rules::RECRUIT_TYPE_NAME;
using Thing = IconTemplate::Thing;

constexpr engine::Vec2 kCostIconAt{320, 352};
constexpr engine::Vec2 kRowIconAt{75, 90};

// Takes only the amount of the door's cost, so the text does not say which currency is meant.
std::string Amount(Door door) {
  return panel_util::ConvertUnit(static_cast<double>(rules::RECRUIT_COST(door).amount));
}

}  // namespace

void BloodDiamondRecruitMsgbox::Init() {
  LoadLayout("ui/blood_diamond_recruit_msgbox.xml");
  const std::string language = services().system.LANG();
  SetText("title/name", i18n().Get("blood_diamond_recuit_msgbox_title_name"));
  SetText("hero_recruit/project_name", i18n().Get("blood_diamond_recuit_msgbox_hero_recruit_project_name"));
  SetText("ten_recruit/project_name", i18n().Get("blood_diamond_recuit_msgbox_ten_recruit_project_name"));
  panel_util::SetTextOutline(language, Find<engine::Text>("ten_recruit/project_name"));
  for (const char* pane : {"hero_recruit", "ten_recruit"}) {
    for (const char* limit : {"limit_down", "limit_up"}) {
      // Node and text key are joined differently: both panes share one key per limit, so
      // hero_recruit/limit_up and ten_recruit/limit_up both read
      // blood_diamond_recuit_msgbox_limit_up.
      auto& text = Find<engine::Text>(std::string(pane) + "/" + limit);
      text.SetString(i18n().Get(std::string("blood_diamond_recuit_msgbox_") + limit));
      panel_util::SetTextOutline(language, text);
    }
  }
  SetText("hero_recruit/price", Amount(Door::hero_door));
  SetText("ten_recruit/price", Amount(Door::ten_mercenary_door));
  Find("ten_recruit/Image_bg_border").SetVisible(false);

  graphic().RegisterEvent([this](const event::UpdateTenRecruitDesc&) {
    // UpdateDesc ends in Panel::Show, so without this test the event would open a hidden box.
    // Nothing is lost by skipping it, because Show runs UpdateDesc again.
    if (IsVisible()) UpdateDesc();
  });
  OnClick("hero_recruit", [this] { mirrors().troop->RecruitMercenary(Door::hero_door); });
  OnClick("ten_recruit", [this] { mirrors().troop->RecruitMercenary(Door::ten_mercenary_door); });
  panel_util::RegisterCloseMsgbox(context(), Find("cancel_btn"),
                                  ScreenName::Of<screen::BloodDiamondRecruitMsgbox>());
}

void BloodDiamondRecruitMsgbox::Show() { UpdateDesc(); }

void BloodDiamondRecruitMsgbox::UpdateDesc() {
  engine::Node& border = Find("ten_recruit/Image_bg_border");
  border.SetVisible(false);
  // The keys run against the count: 0 picks the one ending in three, 1 the one ending in two, and
  // 2 the bare key together with the border. With another count the former text stands and the
  // border stays hidden.
  switch (mirrors().user->GetTenMercenaryDoorTimes()) {
    case 0: SetText("ten_recruit/desc", i18n().Get("blood_diamond_recuit_msgbox_hero_recruit_desc_three")); break;
    case 1: SetText("ten_recruit/desc", i18n().Get("blood_diamond_recuit_msgbox_hero_recruit_desc_two")); break;
    case 2:
      SetText("ten_recruit/desc", i18n().Get("blood_diamond_recuit_msgbox_hero_recruit_desc"));
      border.SetVisible(true);
      break;
    default: break;
  }
  Panel::Show();
}

void BloodDiamondRecruitMsgbox::Update(double /*elapsed*/) {
  // Away from a count of 2 the swing is frozen, not reset: pulse_ and rising_ keep their values
  // and the next swing goes on from there.
  if (mirrors().user->GetTenMercenaryDoorTimes() != 2) return;
  pulse_ += rising_ ? kPulseStep : -kPulseStep;
  // Clamping at both ends keeps the opacity within 0 to 255 even when the summed steps don't land
  // exactly on 1 or 0. Halfway, a pulse_ of 0.5 gives 127.5.
  if (pulse_ >= 1) {
    pulse_ = 1;
    rising_ = false;
  } else if (pulse_ <= 0) {
    pulse_ = 0;
    rising_ = true;
  }
  Find("ten_recruit/Image_bg_border").SetOpacity(static_cast<float>(pulse_ * 255));
}

// One mercenary that the magic door may bring: its portrait, which opens its page, its name and its motto.
class MagicRecruitMsgbox::MercenarySubPanel : public Panel {
 public:
  using Panel::Panel;

  // Takes an already cloned row node as its root. It must run before Show, which uses icon_
  // without a test.
  void Init(std::shared_ptr<engine::Node> node) {
    SetRootNode(std::move(node));
    icon_ = std::make_unique<IconTemplateWithoutTextPanel>(context());
    icon_->Init(&root(), true);
    icon_->SetPosition(kRowIconAt.x, kRowIconAt.y);
    SetText("desc2", i18n().Get("magic_recruit_msgbox_template_desc2"));
  }

  void Show(int template_id) {
    // An id that the table lacks is logged and its row hidden. The other rows don't move up, since
    // the box places each row by its index.
    const rules::MercenaryRow* row = tables().mercenary_config.Find(template_id);
    if (row == nullptr) {
      services().logger.nslog("no mercenary to show: " + std::to_string(template_id));
      Hide();
      return;
    }
    // One tier serves both the quality's text and the name's colour, so the two can't disagree.
    const int quality = client_constants::QualityTier(row->quality);
    auto& name = Find<engine::Text>("name");
    name.SetString(panel_util::FormatParameters(
        i18n().Get("name_quality_format"),
        {{"NAME", row->name}, {"QUALITY", i18n().Get("mercenary_quality" + std::to_string(quality))}}));
    name.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(quality)));
    SetText("desc", row->slogan);
    icon_->Show(Thing::mercenary, false, template_id);
    Panel::Show();
  }

 private:
  std::unique_ptr<IconTemplateWithoutTextPanel> icon_;
};

// Constructor and destructor are defined here, where MercenarySubPanel is complete: both may have
// to destroy the vector of unique_ptr rows, which the header's forward declaration alone doesn't
// allow.
MagicRecruitMsgbox::MagicRecruitMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}
MagicRecruitMsgbox::~MagicRecruitMsgbox() = default;

void MagicRecruitMsgbox::Init() {
  LoadLayout("ui/magic_recruit_msgbox.xml");
  SetText("title/name", i18n().Get("magic_recruit_msgbox_title_text"));
  SetText("cancel_btn", i18n().Get("magic_recruit_msgbox_cancel_btn_text"));
  SetText("confirm_btn", i18n().Get("magic_recruit_msgbox_confirm_btn_text"));
  SetText("cost_title", i18n().Get("magic_recruit_msgbox_cost_title"));
  // Stays in the layout, hidden, as the pattern from which Show clones its rows.
  Find("mercenary_template").SetVisible(false);
  cost_icon_ = std::make_unique<IconTemplateWithTextPanel>(context());
  cost_icon_->Init(&root());
  cost_icon_->SetPosition(kCostIconAt.x, kCostIconAt.y);

  // Also once the countdown is over: the server judges a recruit that comes after its window.
  OnClick("confirm_btn", [this] { mirrors().troop->RecruitMercenary(Door::magic_door); });
  const ScreenName name = ScreenName::Of<screen::MagicRecruitMsgbox>();
  panel_util::RegisterCloseMsgbox(context(), Find("cancel_btn"), name);
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), name);
}

void MagicRecruitMsgbox::Show() {
  duration_ = 0;
  const pb::MagicRecruit* window = mirrors().carnival->GetSpecialCarnival(Carnival::magic_door);
  // The door was shown open, but its window has closed since: there is nothing left to offer.
  if (window == nullptr) {
    // Without a stored window Update returns at once, so no countdown is written.
    magic_door_conf_.reset();
    Prompt("carnival_magic_go_to_btn_false_text");
    return;
  }
  magic_door_conf_ = *window;
  Panel::Show();

  auto& list = Find<engine::ScrollView>("scroll_view");
  const int n = window->mercenary_list_size();
  Find("notice").SetVisible(n == 0);
  if (n > 0) {
    SetText("desc", i18n().Get("magic_door_desc1"));
    const float view = list.size().height;
    // The content is at least 40 higher than the view, a gap at each end. With a view of 500,
    // three rows give max(540, 520) + 20 = 560, and two rows give max(360, 520) + 20 = 540.
    const float height = std::max(kRowHeight * static_cast<float>(n), view + kFirstRowGap) + kFirstRowGap;
    // Only the rows still wanting are cloned; those of earlier showings are used again. After a
    // list of four, a list of two clones nothing and hides the last two rows.
    while (std::ssize(mercenary_sub_panels_) < n) {
      std::shared_ptr<engine::Node> node = engine::Clone(Find("mercenary_template"));
      node->SetName("mercenary_row");
      list.AddChild(node);
      auto& row = *mercenary_sub_panels_.emplace_back(std::make_unique<MercenarySubPanel>(context()));
      row.Init(node);
    }
    list.SetInnerSize({list.size().width, height});
    for (int i = 0; i < std::ssize(mercenary_sub_panels_); ++i) {
      MercenarySubPanel& row = *mercenary_sub_panels_[i];
      if (i >= n) {
        row.Hide();
        continue;
      }
      // Rows hang from their top edge.
      row.GetRootNode()->SetPosition(
          {list.size().width / 2, height - kFirstRowGap - static_cast<float>(i) * kRowHeight});
      row.Show(window->mercenary_list(i));
    }
    // The list's top gap lies above the view, so that the first row stands at the view's top.
    list.SetInnerPosition({0, view + kFirstRowGap - height});
  } else {
    SetText("desc", i18n().Get("magic_door_desc2"));
    SetText("notice/desc", window->desc());
    // The rows are hidden but kept, ready for a later window that names mercenaries.
    for (const auto& row : mercenary_sub_panels_) row->Hide();
  }
  // An end time already past gives 0 instead of a negative time. Update counts on from this value
  // by elapsed time and doesn't ask the clock again.
  duration_ = std::max(0.0, static_cast<double>(window->end_time()) - services().time.Now());
  SetText("time", panel_util::GetTimeStr(duration_));
  cost_icon_->Show(Thing::resource, rules::NumberOf(rules::RESOURCE_TYPE::blood_diamond),
                   static_cast<double>(window->price()), true);
}

void MagicRecruitMsgbox::Update(double elapsed) {
  if (!magic_door_conf_) return;
  // The countdown stops at nought, and the box stays.
  duration_ = std::max(0.0, duration_ - elapsed);
  SetText("time", panel_util::GetTimeStr(duration_));
}

}  // namespace game
