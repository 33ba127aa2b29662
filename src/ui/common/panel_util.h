#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "rules/constants.h"
#include "util/client_constants.h"
#include "util/i18n.h"
#include "util/screen_request.h"

namespace engine {
class Image;
class Node;
class Pictures;
class Text;
class Widget;
}  // namespace engine

namespace rules {
class ConfigManager;
struct MercenaryRow;
struct TroopPropertyHolder;
}  // namespace rules

namespace game {
struct MercenaryInfo;
struct ScreenContext;
class IconTemplateWithTextPanel;
}  // namespace game

// Small texts that many screens write the same way.
namespace game::panel_util {

// "999", "1.15K", "1.99M", "1B": cut, never rounded up.
std::string ConvertUnit(double value, bool minus = false);

// "1:01:01", from the seconds rounded up. Without hours they are dropped, not carried into the minutes.
std::string GetTimeStr(double seconds, bool hide_hours = false);

// How long ago, in days, hours or minutes that have turned since.
std::string GetLastLoginTimeStr(const I18n& i18n, double now, double last_login);

// A picture name that came from the server, if it names a picture of the build's atlases; else the fallback. Such a
// name is never opened as a file.
std::string KnownPicture(engine::Pictures& pictures, const std::string& name, const std::string& fallback = "");

// Replaces each "{KEY}" in one pass, so that braces in a value stay.
std::string FormatParameters(std::string_view text, const std::map<std::string, FormatArg>& values);

// Puts the sign after every n-th character.
std::string autoNewLine(std::string_view text, int n, std::string_view sign);

std::string PortraitOf(const rules::MercenaryRow& mercenary);

// The order in which costs stand in a row of icons, left to right.
const std::array<rules::RESOURCE_TYPE, 25>& CostOrder();

using CostIcons = std::vector<std::unique_ptr<IconTemplateWithTextPanel>>;
// So many hidden icons under the group, for a row of costs.
CostIcons MakeCostIcons(const ScreenContext& context, engine::Node& group, int count);
// One icon for each positive cost, in the cost order, with what the player holds; laid out centred at y. With more
// costs than icons, as many as there are icons are shown and nothing is laid out.
std::optional<int> LoadCostResourceInfo(const rules::Price& cost, const CostIcons& icons, float y);
// Centres the first `shown` icons on x 320 and hides the rest.
void SetIconSubPanelsPosition(const CostIcons& icons, int shown, float y);

// Shows the words that say a tap goes on, breathing in and out until they are hidden, each breath after `lead`
// seconds at full strength (none: out, hold, in, hold, half a second each); and hides them.
void ShowTapHint(engine::Node& hint, double lead = 0.5);
void HideTapHint(engine::Node& hint);

// White for what is chosen or ready, grey for the rest: the one tint that the screens give such a control, tab or
// row. Only a look: a grey control still takes touches, to say why it is not ready. A control that takes none is
// disabled instead, and a disabled button greys itself.
engine::Color BlendTint(bool lit);

// A box's two tabs, of which the second is offered only to some: alone, the first stands where the middle of the
// pair was.
class TabPair {
 public:
  TabPair(engine::Node& first, engine::Node& second);
  void Offer(bool both);
  // Tints the chosen tab white and the other grey.
  void Select(bool first);

 private:
  engine::Node& first_;
  engine::Node& second_;
  float paired_x_;
  float alone_x_;
};

// Tells the player which maze opens the destiny weapons when they have none.
bool HasDestinyWeapon(const ScreenContext& context);

// A slot of a mercenary's page: its own skill, two cooperative skills, and its artifact.
struct SkillInfo {
  int id = 0;
  std::optional<std::string> name;
  std::optional<std::string> desc;
  bool has_skill = false;
  std::string icon;
  // Of a cooperative skill: the troop meets its condition.
  bool can_use = false;
  int active_num = 0;
  std::string artifact_icon;
};
using SkillsInfo = std::array<SkillInfo, 4>;

struct SkillLook {
  // The active or passive skill's name and description.
  std::string name;
  std::string desc;
  bool is_passive = false;
  int times_limit = 0;
  std::string icon;
};
// Nothing for an id without a row.
std::optional<SkillLook> GetSkillInfo(const rules::ConfigManager& tables, int skill_id);
void ParseSkillInfo(const ScreenContext& context, int template_id, SkillsInfo& skills_info);
void ParseCoopSkillInfo(const ScreenContext& context, int template_id, SkillsInfo& skills_info);
void ParsArtifactSkillInfo(const ScreenContext& context, int template_id, SkillsInfo& skills_info);

// Whether a control may lead to the diamond packs: payment must be open for the account and in this build. Prompts
// the reason when it is not.
bool CanPay(const ScreenContext& context);

// On release: the click sound, then asks the world scene to hide that panel.
void RegisterCloseMsgbox(const ScreenContext& context, engine::Widget& button, ScreenName panel);
// Opens a mercenary's weapon, wake-up or force screen, or asks to dismiss it, once the feature is open.
void ShowMercenaryMsgBox(const ScreenContext& context, client_constants::MERCENARY_MSGBOX type, int mercenary_id,
                         bool is_leader, bool extra = false);

// The wake-up stars that the template has, lit up to the mercenary's; and the frame of its quality.
void LoadMercenaryQualityInfo(const MercenaryInfo& mercenary, engine::Image* quality_image,
                              const std::vector<engine::Image*>& wakeup_images);
// The name, or the quality's word, in the quality's colour.
void SetMercenaryNameColor(const I18n& i18n, std::string_view language, engine::Text& text,
                           const rules::MercenaryRow& mercenary, bool show_name);

struct Color4B {
  uint8_t r;
  uint8_t g;
  uint8_t b;
  uint8_t a;
};
constexpr Color4B GetColor4B(uint32_t color, uint8_t alpha = 255) {
  return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color), alpha};
}
// The outline that labels carry; Chinese is set a little tighter unless the spacing is given.
void SetTextOutline(std::string_view language, engine::Text& text, uint32_t color = 0, float width = 3,
                    std::optional<float> spacing = std::nullopt, bool keep_negative = false);

// value / unit, cut down to two decimals.
double KeepTwoDecimalPlace(int64_t unit, double value);

// The sign after the first n bytes, or after the first n characters; at the end of a shorter text.
std::string insertSignToString1(std::string_view text, size_t n, std::string_view sign);
std::string insertSignToString2(std::string_view text, size_t n, std::string_view sign);

}  // namespace game::panel_util
