/*
 * Fills two pages, ores in three rows of six and tools in five rows, and keeps them in step with
 * what the player holds. Init builds the rows from the resource table and stores them in
 * `ore_rows_` and `tool_rows_`; Show reads the amounts through LoadOres and LoadTool before the
 * panel appears. Clicks on a tool go to the mine or the store, and the resulting events reload the
 * rows concerned. The ultimate tool must be built first, because the purchase handler takes it
 * from the front of the list.
 */
#include "ui/mining/ore_bag_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "logic/store.h"
#include "rules/config_manager.h"
#include "ui/common/icon_template.h"
#include "ui/common/panel_util.h"
#include "ui/exploring/exploring_screens.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using enum rules::RESOURCE_TYPE;

// The sixth ore lies five pitches, 430, to the right of the first.
constexpr float kOrePitch = 86;
// In each tool row, from its lower left corner.
constexpr engine::Vec2 kAmountIconAt{75, 90};
constexpr engine::Color kGrey{146, 146, 146};

// Unpacks a colour number for the engine, passing on red, green and blue alone.
engine::Color Tint(uint32_t color) {
  const panel_util::Color4B rgb = panel_util::GetColor4B(color);
  return {rgb.r, rgb.g, rgb.b};
}

}  // namespace

OreBagPanel::OreBagPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}
// Defined here, where `icon_template.h` is included: destroying the tool rows deletes their
// IconTemplateWithTextPanel, which needs the complete type.
OreBagPanel::~OreBagPanel() = default;

void OreBagPanel::Init() {
  SetName(std::string(screen::OreBagPanel::kName));
  LoadLayout("ui/ore_bag_panel.xml");
  SetText("title/name", i18n().Get("ore_bag_panel_title_name"));
  SetText("ore_tab/name", i18n().Get("orepanel_tab1"));
  SetText("tool_tab/name", i18n().Get("orepanel_tab2"));
  // The types stand in the order of the icons from left to right, and the array type fixes their
  // number at six.
  BuildOreRow("junior", "ore_sub_panel_junior", {copper, iron, silver, tin, gold, golem});
  BuildOreRow("intermediate", "ore_sub_panel_intermediate",
              {diamond, titan_iron, ruby, purple_gem, emerald, topaz});
  BuildOreRow(
      "senior", "ore_sub_panel_senior",
      {red_soul_crystal, green_soul_crystal, light_soul_crystal, dark_soul_crystal, inferno_brimstone, time_sand});
  BuildToolRow("tool1", ultimate_tool);
  BuildToolRow("tool2", junior_tool);
  BuildToolRow("tool3", intermediate_tool);
  BuildToolRow("tool4", senior_tool);
  BuildToolRow("tool5", tnt);
  Find("tool5").SetVisible(true);
  // TNT's button gets its label once, here, because LoadTool leaves before it reaches the labels.
  // It is the same text that the other tools show when none is held.
  SetText("tool5/use1_btn", i18n().Get("mining_use_tool_btn2"));
  SetText("tool1/pickaxe_name", i18n().Get("ultimate_tool_sub_panel_pickaxe_name"));
  SetText("tool1/use3_btn", i18n().Get("ultimate_tool_sub_panel_use3_btn_text"));
  OnClick("tool1/use3_btn", [this] {
    if (const auto index = mirrors().store->GetPickaxeGoodsIndex()) OpenPanel(screen::StoreMsgbox{*index});
  });
  OnClick("ore_tab", [this] { ShowSubPanel(1); });
  OnClick("tool_tab", [this] { ShowSubPanel(2); });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());
  RegisterEvents();
  Hide();
}

void OreBagPanel::BuildOreRow(const char* name, const char* label, std::array<RESOURCE_TYPE, 6> types) {
  OreRow row{&Find<engine::Node>(name), types, {}};
  row.root->Find<engine::Text>("name").SetString(i18n().Get(label));
  auto& first = row.root->Find<engine::Widget>("resource_icon");
  row.icons.push_back(&first);
  // Starts at 1, as the layout's own icon serves as number 0. All copies are made before the next
  // loop adds tags, pictures and touch handlers, so they start from the plain icon.
  for (size_t i = 1; i < types.size(); ++i) {
    auto copy = engine::Clone(first);
    copy->SetX(first.position().x + kOrePitch * static_cast<float>(i));
    row.root->AddChild(copy);
    // The bare pointer stays valid after `copy` goes out of scope, because the row's node now
    // holds the icon as a child.
    row.icons.push_back(copy.get());
  }
  for (size_t i = 0; i < types.size(); ++i) {
    engine::Widget& icon = *row.icons[i];
    const rules::ResourceRow& resource = tables().Resource(types[i]);
    icon.SetTag(rules::NumberOf(types[i]));
    // The quality colour goes on the outer icon, while LoadOres colours the picture inside it, so
    // an undiscovered ore still shows its quality.
    icon.SetColor(Tint(client_constants::BG_QUALITY_COLOR(resource.quality)));
    icon.Find<engine::Image>("icon").SetPicture(resource.icon);
    icon.SetTouchEnabled(true);
    icon.OnTouch([this, type = types[i]](const engine::Touch& touch) { OnOreTouch(type, touch); });
  }
  ore_rows_.push_back(std::move(row));
}

void OreBagPanel::BuildToolRow(const char* name, RESOURCE_TYPE type) {
  ToolRow row{&Find<engine::Node>(name), type, std::make_unique<IconTemplateWithTextPanel>(context())};
  const rules::ResourceRow& resource = tables().Resource(type);
  row.root->Find<engine::Text>("name").SetString(resource.name);
  row.root->Find<engine::Text>("desc").SetString(resource.desc);
  row.amount->Init(row.root, true);
  row.amount->SetPosition(kAmountIconAt.x, kAmountIconAt.y);
  for (const char* button : {"use1_btn", "use2_btn"}) {
    if (engine::Node* found = row.root->FindOrNull(button)) found->SetTag(rules::NumberOf(type));
  }
  // TNT is not used from the bag: its one visible button leads to the store.
  if (type == tnt) {
    row.root->Find("use2_btn").SetVisible(false);
    OnClick(row.root->Find<engine::Widget>("use1_btn"), [this] { OpenStoreFor(tnt); });
  } else {
    SetText(std::string(name) + "/use2_btn", i18n().Get("tool_sub_panel_use2_btn_text"));
    // The handlers capture the type and not `row`, which is a local that is moved into
    // `tool_rows_` at the end.
    OnClick(row.root->Find<engine::Widget>("use1_btn"), [this, type] {
      // The amount is read at the click, so a tool used up since the last load leads to the store
      // instead of to the mine.
      if (mirrors().resource->GetResourceNum(type) >= 1) return mirrors().mining->UseTool(type, 1);
      OpenStoreFor(type);
    });
    OnClick(row.root->Find<engine::Widget>("use2_btn"), [this, type] { mirrors().mining->UseTool(type, 5); });
  }
  tool_rows_.push_back(std::move(row));
}

void OreBagPanel::OpenStoreFor(RESOURCE_TYPE type) {
  if (const auto index = mirrors().store->GetResourceGoodsIndex(type)) OpenPanel(screen::StoreMsgbox{*index});
}

// Shows an ore's description for as long as the finger is down: the first touch opens it where the
// finger is, and any later phase but a move takes it away.
void OreBagPanel::OnOreTouch(RESOURCE_TYPE type, const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::kBegan) {
    const rules::ResourceRow& resource = tables().Resource(type);
    return OpenPanel(screen::GlobalFloatingPanel{resource.name, resource.desc, touch.start.x, touch.start.y});
  }
  if (touch.phase != engine::TouchPhase::kMoved)
    graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::GlobalFloatingPanel>()});
}

void OreBagPanel::RegisterEvents() {
  graphic().RegisterEvent([this](const event::StoreBuySuccess& bought) {
    if (!IsVisible()) return;
    const GoodsInfo* goods = mirrors().store->GetGoodsInfoById(bought.goods_id);
    if (goods == nullptr) return;
    // Dig counts appear in the ultimate tool's row alone, so a higher maximum needs no other row
    // reloaded.
    if (goods->type == rules::STORE_GOODS_TYPE::max_pickaxe_count) return LoadTool(tool_rows_.front());
    if (goods->type != rules::STORE_GOODS_TYPE::resource) return;
    for (const ToolRow& row : tool_rows_) {
      // For goods of the resource type, `data` holds the resource number, which is compared with
      // the tool's. A resource that is no tool matches no row and changes nothing.
      if (rules::NumberOf(row.type) == goods->data) return LoadTool(row);
    }
  });
  graphic().RegisterEvent([this](const event::UseMiningTool& used) {
    if (!IsVisible()) return;
    for (const ToolRow& row : tool_rows_) {
      if (rules::NumberOf(row.type) != used.resource_id) continue;
      LoadTool(row);
      // The ultimate tool changes its own row, with the dig count in it, and is done. The other
      // tools go on to reload the ores and open the reward panel.
      if (row.type == ultimate_tool) return;
      for (const OreRow& ores : ore_rows_) LoadOres(ores);
      return OpenPanel(screen::RewardPanel{});
    }
  });
}

void OreBagPanel::Show(const screen::OreBagPanel& arguments) {
  ShowSubPanel(arguments.tab);
  // Both pages are loaded whichever tab opens, so switching tabs later only changes what is
  // visible.
  for (const OreRow& row : ore_rows_) LoadOres(row);
  for (const ToolRow& row : tool_rows_) LoadTool(row);
  Panel::Show();
}

void OreBagPanel::ShowSubPanel(int page) {
  // Page 2 is the tools; any other number shows the ores.
  const bool tools = page == 2;
  // The page opens on its first row, the ultimate tool.
  if (tools) Find<engine::ScrollView>("tool_list").ScrollToStart();
  Find("tool_sub_panel").SetVisible(tools);
  Find("ore_sub_panel").SetVisible(!tools);
  engine::Node& front = Find(tools ? "tool_tab" : "ore_tab");
  engine::Node& back = Find(tools ? "ore_tab" : "tool_tab");
  // The chosen tab is drawn above the other and lit, the other dimmed.
  front.SetZ(2);
  front.SetColor(panel_util::BlendTint(true));
  back.SetZ(1);
  back.SetColor(panel_util::BlendTint(false));
}

void OreBagPanel::LoadOres(const OreRow& row) {
  for (size_t i = 0; i < row.types.size(); ++i) {
    engine::Widget& icon = *row.icons[i];
    auto& num = icon.Find<engine::Text>("num");
    // Found and held are separate: an ore once found but used up shows 0 in white, one not yet
    // found a black picture and a grey question mark.
    const bool found = mirrors().mining->IsResourceFound(row.types[i]);
    icon.Find("icon").SetColor(found ? engine::kWhite : engine::kBlack);
    num.SetString(found ? std::to_string(mirrors().resource->GetResourceNum(row.types[i])) : "?");
    num.SetTextColor(found ? engine::kWhite : kGrey);
  }
}

void OreBagPanel::LoadTool(const ToolRow& row) {
  const int64_t held = mirrors().resource->GetResourceNum(row.type);
  row.amount->Show(IconTemplate::Thing::resource, rules::NumberOf(row.type), static_cast<double>(held));
  // TNT has neither a changing label nor a second button, so its amount is all there is to
  // refresh.
  if (row.type == tnt) return;
  row.root->Find("use2_btn").SetVisible(held > 0);
  // The label follows the same test as the click handler in BuildToolRow: with one or more held it
  // offers use, with none the store. The two must change together.
  row.root->Find<engine::Button>("use1_btn")
      .title()
      .SetString(i18n().Get(held > 0 ? "mining_use_tool_btn1" : "mining_use_tool_btn2"));
  // The pickaxe texts are looked up in the ultimate tool's row alone. With 12 digs of at most 50
  // they read "12/" and "50", as two widgets.
  if (row.type != ultimate_tool) return;
  const Mining& mining = *mirrors().mining;
  row.root->Find<engine::Text>("pickaxe_count").SetString(std::to_string(mining.dig_count()) + "/");
  row.root->Find<engine::Text>("pickaxe_count_max").SetString(std::to_string(mining.dig_max_count()));
}

}  // namespace game
