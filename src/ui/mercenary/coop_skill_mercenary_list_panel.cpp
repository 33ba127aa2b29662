/*
 * Fills a popup with the mercenary kinds that one cooperative skill asks for, two to a line,
 * coloured by how well the formation covers them. Init wraps the layout's own role node as the
 * first row; Show clones that node until there are enough rows, counts the formation's members by
 * template, then loads and places a row per required kind. Rows outlive a call, so Show hides
 * those it does not need, and Load sets a used row's texts, colours and visibility afresh. Init
 * has to run before Show, which relies on the loaded layout.
 */
#include "ui/mercenary/coop_skill_mercenary_list_panel.h"

#include <algorithm>

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/skills.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

constexpr float kPitchY = 94;
constexpr float kPitchX = 200;
constexpr float kWidth = 430;
constexpr float kMargin = 20;
constexpr int kZ = 2000;
constexpr float kDefaultX = 10;
constexpr float kDefaultY = 800;

constexpr uint32_t kNotRecruited = 0xE34C1D;
constexpr uint32_t kResting = 0xF7D620;
constexpr uint32_t kEnough = 0xB1E03F;

engine::Color ColorOf(uint32_t rgb) {
  const panel_util::Color4B color = panel_util::GetColor4B(rgb);
  return {color.r, color.g, color.b, color.a};
}

}  // namespace

// Cascading is turned off on the root and on the status plate because Load tints both: the root by
// quality, the plate by state. With it on, those tints would also reach the texts and the portrait
// inside them.
CoopSkillMercenaryListPanel::Row::Row(const ScreenContext& context, std::shared_ptr<engine::Node> node)
    : Panel(context) {
  SetRootNode(std::move(node));
  root().SetCascadeColor(false);
  Find("in_formation_bg").SetCascadeColor(false);
  Find("icon").SetScale(2);
}

// An unknown template hides the row and leaves the rest of it untouched. Show still gives it a
// place, so the grid keeps a gap there.
void CoopSkillMercenaryListPanel::Row::Load(int template_id, int needed, int in_formation) {
  const rules::MercenaryRow* row = tables().mercenary_config.Find(template_id);
  if (row == nullptr) {
    root().SetVisible(false);
    return;
  }
  auto& name = Find<engine::Text>("name");
  // A long name takes two lines, but the count stays whole with its sign, a space apart from the name.
  const std::string times = "x" + std::to_string(needed);
  // The range marks where the count begins and ends in the joined text: "Anna" with 2 needed gives
  // "Anna x2", sign 5 and the range 5 to 7.
  const size_t sign = row->name.size() + 1;
  name.SetString(row->name + " " + times, {{sign, sign + times.size()}});
  name.SetTextColor(ColorOf(client_constants::TEXT_QUALITY_COLOR(row->quality)));
  Find<engine::Image>("icon").SetPicture(panel_util::PortraitOf(*row));
  root().SetColor(ColorOf(client_constants::BG_QUALITY_COLOR(row->quality)));
  root().SetVisible(true);

  auto& status = Find("in_formation_bg");
  auto& count = Find<engine::Text>("num");
  count.SetString(std::to_string(in_formation));
  std::string text_key = "coop_mercenarys_all_in_formation";
  // Coverage is tested first, so ownership is looked up just for a kind that falls short. With 2
  // needed, 2 standing gives the kEnough colour; 1 standing and owned gives kResting with the
  // number shown; 0 standing and owned hides the number and changes the text.
  if (in_formation >= needed) {
    status.SetColor(ColorOf(kEnough));
    count.SetVisible(true);
  } else if (!mirrors().troop->MercenaryIsInMercenaryList(template_id)) {
    status.SetColor(ColorOf(kNotRecruited));
    count.SetVisible(false);
    text_key = "coop_mercenarys_not_recruit";
  } else {
    status.SetColor(ColorOf(kResting));
    count.SetVisible(in_formation != 0);
    if (in_formation == 0) text_key = "coop_mercenarys_not_in_formation";
  }
  SetText("in_formation_bg/is_in_formation_text", i18n().Get(text_key));
}

void CoopSkillMercenaryListPanel::Init() {
  LoadLayout("ui/coop_skill_mercenary_list_panel.xml");
  rows_.clear();
  // This row holds the layout's node itself, which is also the pattern that Show clones, so it
  // must stay in the box.
  rows_.push_back(std::make_unique<Row>(context(), engine::Share(Find("bg/role_bg"))));
  rows_.front()->Hide();
}

void CoopSkillMercenaryListPanel::Show(const screen::CoopSkillMercenaryListPanel& arguments) {
  Troop& troop = *mirrors().troop;
  // A formation id of 0 stands for the troop's current formation.
  formation_id_ = arguments.formation_id != 0 ? arguments.formation_id : troop.GetCurFormationId();
  const rules::CooperativeSkillRow* skill = tables().cooperative_skill_config.Find(arguments.skill_id);
  // An unknown skill ends here, before members_ or the box changes and without showing the panel.
  if (skill == nullptr) return;

  engine::Node& box = Find("bg");
  const int count = skill->mercenary_type_num;
  // The table has to keep mercenary_type_num at least as large as the number of entries in
  // mercenary_ids, since the loop further down takes a row by index for each entry.
  while (std::ssize(rows_) < count) {
    auto node = engine::Clone(Find("bg/role_bg"));
    box.AddChild(node);
    rows_.push_back(std::make_unique<Row>(context(), std::move(node)));
  }
  members_.clear();
  // A missing key starts at zero, so two members of one template count as 2.
  for (const Mercenary& member : troop.GetFormationMercenaryList(formation_id_)) ++members_[member->template_id];

  // Rounded up, so an odd last kind gets its own line: 5 kinds make 3 lines and a height of 3 * 94
  // + 20 = 302.
  const int lines = (count + 1) / 2;
  const float height = static_cast<float>(lines) * kPitchY + kMargin;
  box.SetSize({kWidth, height});
  // What the box is for: the skill that needs these mercenaries.
  Find("bg/title").SetPosition({kWidth / 2, height});
  SetText("bg/title/skill_name", skill->name);
  int i = 0;
  for (const auto& [template_id, needed] : skill->mercenary_ids) {
    Row& row = *rows_[i++];
    const auto found = members_.find(template_id);
    row.Load(template_id, needed, found == members_.end() ? 0 : found->second);
    const int line = (i + 1) / 2 - 1;
    row.GetRootNode()->SetPosition(
        {i % 2 == 1 ? kMargin : kMargin + kPitchX, height - static_cast<float>(line) * kPitchY - kMargin});
  }
  for (; i < std::ssize(rows_); ++i) rows_[i]->Hide();

  root().SetZ(kZ);
  // The box hangs from its top left corner, where it is put.
  const bool placed = arguments.x != 0 || arguments.y != 0;
  // Both coordinates at 0 mean that no place was given; (0, 300) is still taken as a place.
  box.SetPosition(placed ? engine::Vec2{arguments.x, arguments.y} : engine::Vec2{kDefaultX, kDefaultY});
  Panel::Show();
}

}  // namespace game
