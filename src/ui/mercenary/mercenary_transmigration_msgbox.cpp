/*
 * Lists the mercenary kinds of the free transmigration in a scrolling box and counts down the time
 * left. Show reads the event's configuration, fills one row per known kind and sets the remaining
 * time, which Update then lowers and WriteTime prints. Rows are made on demand by RowAt and kept
 * in rows_ for later calls, with the surplus hidden.
 */
#include "ui/mercenary/mercenary_transmigration_msgbox.h"

#include <algorithm>

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/game_config.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/icon_template.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

constexpr float kPitch = 180;
constexpr float kMargin = 20;
constexpr float kNameAbove = 124;
constexpr float kNameAlone = 85;
// In a row, from its lower left corner.
constexpr engine::Vec2 kIconPlace{84, 85};

}  // namespace

MercenaryTransmigrationMsgbox::MercenaryTransmigrationMsgbox(const ScreenContext& context)
    : Panel(context, Kind::kModal) {}

// Defined here because the header only declares the icon's class, and destroying the rows needs
// its full definition.
MercenaryTransmigrationMsgbox::~MercenaryTransmigrationMsgbox() = default;

void MercenaryTransmigrationMsgbox::Init() {
  LoadLayout("ui/mercenary_transmigration_msgbox.xml");
  SetText("box/title/name", i18n().Get("mercenary_transmigration_msgbox_title_text"));
  SetText("box/desc", i18n().Get("mercenary_transmigration_msgbox_desc_text"));
  Find("row_template").SetVisible(false);
  OnClick("box/close_btn", [this] { Close(); });
}

// Grows the pool until it reaches the index. The reference holds until a later call adds a row,
// since the vector may then move its elements.
MercenaryTransmigrationMsgbox::Row& MercenaryTransmigrationMsgbox::RowAt(size_t index) {
  while (rows_.size() <= index) {
    Row& row = rows_.emplace_back();
    row.node = engine::Clone(Find("row_template"));
    Find<engine::ScrollView>("box/list").AddChild(row.node);
    row.icon = std::make_unique<IconTemplateWithoutTextPanel>(context());
    row.icon->Init(row.node.get());
    row.icon->SetPosition(kIconPlace.x, kIconPlace.y);
    const int at = static_cast<int>(rows_.size()) - 1;
    // Captures the row's index rather than its address, which growth can change, and reads the id
    // at the click, so a reused row opens the kind it shows now.
    OnClick(dynamic_cast<engine::Widget&>(*row.icon->GetRootNode()), [this, at] {
      const int id = rows_.at(at).icon->template_id();
      if (id > 0)
        OpenPanel(
            screen::MercenaryDetailPanel{.mode = client_constants::MERCENARY_DETAIL_MODE::icon_template, .id = id});
    });
  }
  return rows_[index];
}

void MercenaryTransmigrationMsgbox::Show() {
  Panel::Show();
  const TransmigrationConf event = mirrors().game_config->getTransmigrationConf();
  std::vector<const rules::MercenaryRow*> listed;
  for (const int id : event.tplIds) {
    // Ids missing from the table are dropped, so no gap is left among the rows.
    if (const rules::MercenaryRow* row = tables().mercenary_config.Find(id)) listed.push_back(row);
  }
  auto& list = Find<engine::ScrollView>("box/list");
  const float visible = list.size().height;
  // With a view 500 high and 2 rows this is max(360, 520) + 20 = 540. The first row then lies at
  // 520, and the content's shift of 500 - 540 + 20 = -20 brings it to 500, the view's top.
  const float height = std::max(kPitch * static_cast<float>(listed.size()), visible + kMargin) + kMargin;
  list.SetInnerSize({list.size().width, height});
  for (size_t i = 0; i < listed.size(); ++i) {
    const rules::MercenaryRow& row = *listed[i];
    Row& shown = RowAt(i);
    shown.node->SetPosition({0, height - kPitch * static_cast<float>(i) - kMargin});
    shown.node->SetVisible(true);
    shown.icon->Show(IconTemplate::Thing::mercenary, true, row.ID);
    auto& name = shown.node->Find<engine::Text>("name");
    name.SetString(panel_util::FormatParameters(
        i18n().Get("name_quality_format"),
        {{"NAME", row.name}, {"QUALITY", i18n().Get("mercenary_quality" + std::to_string(row.quality))}}));
    name.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(row.quality)));
    shown.node->Find<engine::Text>("slogan").SetString(row.slogan);
    // Without a motto the name stands in the row's middle.
    name.SetY(row.slogan.empty() ? kNameAlone : kNameAbove);
  }
  for (size_t i = listed.size(); i < rows_.size(); ++i) rows_[i].node->SetVisible(false);
  // The content's top stands a margin above the view's, which brings the first row to the top.
  list.SetInnerPosition({0, visible - height + kMargin});
  // The clock is read once here; Update subtracts the elapsed time from then on. An event already
  // over gives 0.
  remaining_ = std::max(0.0, static_cast<double>(event.etime) - services().time.Now());
  WriteTime();
}

void MercenaryTransmigrationMsgbox::Update(double elapsed) {
  if (!IsVisible()) return;
  remaining_ = std::max(0.0, remaining_ - elapsed);
  WriteTime();
}

void MercenaryTransmigrationMsgbox::WriteTime() { SetText("box/time", panel_util::GetTimeStr(remaining_)); }

}  // namespace game
