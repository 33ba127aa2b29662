#pragma once

#include <array>
#include <memory>
#include <vector>

#include "logic/resource.h"
#include "ui/panel.h"

namespace game {

class IconTemplateWithTextPanel;

// The mine's bag, on two pages: the eighteen ores, each dark until first found, which show their name when held;
// and the tools, each with its amount and a button to use one, five, or buy some.
class OreBagPanel : public Panel {
 public:
  explicit OreBagPanel(const ScreenContext& context);
  ~OreBagPanel() override;

  void Init() override;
  void Show(const screen::OreBagPanel& arguments);
  void ShowSubPanel(int page);

 private:
  // One row of six ores.
  struct OreRow {
    engine::Node* root;
    std::array<rules::RESOURCE_TYPE, 6> types;
    std::vector<engine::Widget*> icons;
  };
  // A tool, with its amount and buttons.
  struct ToolRow {
    engine::Node* root;
    rules::RESOURCE_TYPE type;
    std::unique_ptr<IconTemplateWithTextPanel> amount;
  };

  void BuildOreRow(const char* name, const char* label, std::array<rules::RESOURCE_TYPE, 6> types);
  void BuildToolRow(const char* name, rules::RESOURCE_TYPE type);
  void LoadOres(const OreRow& row);
  void LoadTool(const ToolRow& row);
  void OpenStoreFor(rules::RESOURCE_TYPE type);
  void OnOreTouch(rules::RESOURCE_TYPE type, const engine::Touch& touch);
  void RegisterEvents();

  std::vector<OreRow> ore_rows_;
  std::vector<ToolRow> tool_rows_;
};

}  // namespace game
