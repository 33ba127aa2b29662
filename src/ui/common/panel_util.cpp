/*
 * Gathers the helpers that screens share: text formatting, cost icon rows, skill descriptions, tap
 * hints, tab pairs and the opening of mercenary pages. Nearly everything is a free function that
 * reads rule tables and player data through the context and then fills the widgets or structs it
 * was handed, so lasting state stays with the caller. Cost rows are built once, hidden, then
 * loaded, which also lays them out. Skill parsing fills one fixed set of entries, with the
 * mercenary's own skill first, two cooperative ones next and the artifact last. Refusals and page
 * openings leave as events sent to the graphic service.
 */
#include "ui/common/panel_util.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/base/utf8.h"
#include "engine/render/pictures.h"
#include "engine/scene/action.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "lib/screen.h"
#include "logic/destiny_weapon.h"
#include "logic/payment.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/skill_manager.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/skills.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/icon_template.h"
#include "ui/common/mercenary_screens.h"
#include "util/client_constants.h"
#include "util/common.h"

namespace game::panel_util {
namespace {

// Of a skill kind that has no picture of its own.
constexpr char NO_SKILL_ICON[] = "bg/skill/skill_20.png";

}  // namespace

// Cuts to two decimals instead of rounding, so an amount is not shown as more than it is: 12345
// with a unit of 1000 gives 12.345, then 1234 after the floor, then 12.34.
double KeepTwoDecimalPlace(int64_t unit, double value) {
  // The small addend keeps 1150 at 1.15, which the division leaves a hair below.
  return std::floor((value / static_cast<double>(unit) + 1e-9) * 100) / 100;
}

// Takes the size of the number without its sign, which `minus` adds in front. A negative value
// would reach none of the units and be written out in full.
std::string ConvertUnit(double value, bool minus) {
  using namespace client_constants::UNIT;
  const char* sign = minus ? "-" : "";
  // The first unit that the value reaches wins, so the larger ones must stand first. Because the
  // decimals are cut, 999999 reads 999.99K and does not spill over to 1000K.
  for (const auto& [unit, letter] : {std::pair(B, "B"), {M, "M"}, {K, "K"}}) {
    if (value >= static_cast<double>(unit))
      return Format("%s%s%s", {sign, KeepTwoDecimalPlace(unit, value), letter});
  }
  return Format("%s%s", {sign, value});
}

std::string GetTimeStr(double seconds, bool hide_hours) {
  // Rounding up keeps a countdown at 00:01 until the time has really run out. The clamp turns
  // negative times into zero and keeps huge ones within what the integer cast can hold.
  const auto whole = static_cast<int64_t>(std::ceil(std::clamp(seconds, 0.0, 1e15)));
  const std::string minutes = fmt::format("{:02}:{:02}", whole % 3600 / 60, whole % 60);
  // Hours are neither padded nor capped: 3725 seconds give "1:02:05". With hours hidden they are
  // dropped, not folded into the minutes, so the same time reads "02:05".
  return hide_hours ? minutes : fmt::format("{}:{}", whole / 3600, minutes);
}

std::string GetLastLoginTimeStr(const I18n& i18n, double now, double last_login) {
  for (const auto& [unit, key] :
       {std::pair(86400, "last_login_time_day"), {3600, "last_login_time_hour"}, {60, "last_login_time_minute"}}) {
    // Counts the unit boundaries crossed between the two times, not the full units elapsed. A
    // login at 86399 seen at 86401 counts as one day, though only two seconds have passed. The
    // largest unit is tried first, and two times within the same minute fall through to the text
    // for seconds.
    const double turned = std::ceil(now / unit) - std::ceil(last_login / unit);
    if (turned > 0) return i18n.Format(key, {turned});
  }
  return i18n.Get("last_login_time_second");
}

std::string KnownPicture(engine::Pictures& pictures, const std::string& name, const std::string& fallback) {
  // The fallback is returned without being looked up, so the caller has to pass a picture that
  // exists.
  return !name.empty() && pictures.FindFrame(name) ? name : fallback;
}

// Replaces each `{key}` found in `values` and leaves unknown ones as they are: with a = 5,
// "{a}+{b}" becomes "5+{b}". Inserted values go straight to the result and are not searched again,
// so a value that contains braces is harmless.
std::string FormatParameters(std::string_view text, const std::map<std::string, FormatArg>& values) {
  std::string result;
  while (!text.empty()) {
    const size_t close = text.front() == '{' ? text.find('}') : std::string_view::npos;
    // A brace with no partner ends the lookup here, before `close - 1` is used as a length. For
    // "{a}" the close is at 2, which gives a key of one letter.
    const auto value =
        close == std::string_view::npos ? values.end() : values.find(std::string(text.substr(1, close - 1)));
    result += value == values.end() ? std::string(1, text.front()) : Format("%s", {value->second});
    // An unknown key gives up only its opening brace, so a known placeholder further inside the
    // same text can still match.
    text.remove_prefix(value == values.end() ? 1 : close + 1);
  }
  return result;
}

// Puts `sign` after every `n` characters, counted as UTF-8 characters and not bytes. "abcde" with
// n = 2 becomes "ab", "cd" and "e" with a sign between them. Combining marks count towards `n`
// too, and an `n` of zero or less adds no breaks.
std::string autoNewLine(std::string_view text, int n, std::string_view sign) {
  std::string result;
  bool due = false;
  for (int count = 0; const std::string_view character : engine::utf8::Split(text)) {
    // A mark stays with the letter that it sits on: the break waits until after it.
    if (due && !engine::utf8::IsMark(character)) {
      result += sign;
      due = false;
    }
    result += character;
    if (n > 0 && ++count % n == 0) due = true;
  }
  // A text whose length is an exact multiple of `n` also ends with the sign, as no further
  // character came to release the pending break.
  if (due) result += sign;
  return result;
}

// Here `n` counts bytes, so it must fall between two whole characters when the text is not plain
// ASCII. A position past the end appends the sign.
std::string insertSignToString1(std::string_view text, size_t n, std::string_view sign) {
  const size_t at = std::min(n, text.size());
  return std::string(text.substr(0, at)).append(sign).append(text.substr(at));
}

// The counterpart that counts UTF-8 characters. The sign goes in exactly once: in front for 0,
// after the n-th character, or at the end when the text is shorter.
std::string insertSignToString2(std::string_view text, size_t n, std::string_view sign) {
  std::string result(n == 0 ? sign : std::string_view());
  size_t count = 0;
  for (const std::string_view character : engine::utf8::Split(text)) {
    result += character;
    if (++count == n) result += sign;
  }
  if (count < n) result += sign;
  return result;
}

std::string PortraitOf(const rules::MercenaryRow& mercenary) {
  return client_constants::MERCENARY_ROLE_IMG_PATH + mercenary.sprite + ".png";
}

// The order in which costs appear, whatever order a price lists them in. `LoadCostResourceInfo`
// walks only this list, so a resource type left out of it would not be shown. The size in the
// return type must match the number of entries.
const std::array<rules::RESOURCE_TYPE, 25>& CostOrder() {
  using enum rules::RESOURCE_TYPE;
  static constexpr std::array kOrder = {gold_coin,
                                        blood_diamond,
                                        friendship_pt,
                                        copper,
                                        iron,
                                        silver,
                                        tin,
                                        gold,
                                        golem,
                                        diamond,
                                        titan_iron,
                                        ruby,
                                        purple_gem,
                                        emerald,
                                        topaz,
                                        soul_chip,
                                        king_medal,
                                        red_soul_crystal,
                                        green_soul_crystal,
                                        light_soul_crystal,
                                        dark_soul_crystal,
                                        inferno_brimstone,
                                        time_sand,
                                        tnt,
                                        exp};
  return kOrder;
}

// The returned list owns the panels, so the caller keeps it for as long as the icons are in use.
// They start hidden until a cost is loaded.
CostIcons MakeCostIcons(const ScreenContext& context, engine::Node& group, int count) {
  CostIcons icons;
  for (int i = 0; i < count; ++i) {
    auto& icon = *icons.emplace_back(std::make_unique<IconTemplateWithTextPanel>(context));
    icon.Init(&group);
    icon.Hide();
  }
  return icons;
}

// Shows one icon for each resource in the price and returns how many were used. It gives nothing
// when the price has more kinds than there are icons, and then returns before the row is laid out.
std::optional<int> LoadCostResourceInfo(const rules::Price& cost, const CostIcons& icons, float y) {
  int shown = 0;
  for (const rules::RESOURCE_TYPE type : CostOrder()) {
    int64_t amount = 0;
    for (const rules::Cost& part : cost) {
      // Parts of the same type are added up, so 100 and 50 gold coins take one icon that reads
      // 150.
      if (part.type == type) amount += part.amount;
    }
    if (amount <= 0) continue;
    if (shown == std::ssize(icons)) return std::nullopt;
    icons[shown++]->Show(IconTemplate::Thing::resource, rules::NumberOf(type), static_cast<double>(amount), true);
  }
  SetIconSubPanelsPosition(icons, shown, y);
  return shown;
}

// Centres the first `shown` icons on x = 320 and hides the rest. Four icons stand 86 apart from
// 320 - 1.5 * 86 = 191 to 449; five close up to 76 apart, from 168 to 472. It does not make any
// icon visible, so those in use must have been shown before.
void SetIconSubPanelsPosition(const CostIcons& icons, int shown, float y) {
  const float spacing = shown <= 4 ? 86 : 76;
  const int half = shown / 2;
  const float first =
      shown % 2 == 0 ? 320 - (static_cast<float>(half) - 0.5F) * spacing : 320 - static_cast<float>(half) * spacing;
  for (int i = 0; i < std::ssize(icons); ++i) {
    icons[i]->SetPosition(first + spacing * static_cast<float>(i), y);
    if (i >= shown) icons[i]->Hide();
  }
}

// More than a query: without a weapon it also prompts with the name of the maze that unlocks the
// feature, so call it in answer to a player's action. If no maze opens the feature, it returns
// false without a prompt.
bool HasDestinyWeapon(const ScreenContext& context) {
  if (context.mirrors.destiny_weapon->GetWeaponNum() != 0) return true;
  const rules::ConfigManager& tables = context.services.config_manager();
  if (const auto maze = rules::OPEN_PERMANENT_MARK_MAZE(rules::PERMANENT_MARK::destiny_weapon)) {
    context.services.graphic.DispatchEvent(
        event::ShowPromptPanel{"feature_unlock", {tables.adventure_maze_config.At(*maze).name}});
  }
  return false;
}

std::optional<SkillLook> GetSkillInfo(const rules::ConfigManager& tables, int skill_id) {
  if (rules::IsActiveSkill(skill_id)) {
    const rules::ActiveSkillRow* skill = tables.active_skill_config.Find(skill_id);
    if (skill == nullptr) return std::nullopt;
    return SkillLook{skill->name, skill->desc, false, skill->times_limit,
                     client_constants::ACTIVE_SKILL_ICON_PATH(skill->effect_type).value_or(NO_SKILL_ICON)};
  }
  const rules::PassiveSkillRow* skill = tables.passive_skill_config.Find(skill_id);
  if (skill == nullptr) return std::nullopt;
  return SkillLook{skill->name, skill->desc, true, 0,
                   client_constants::PASSIVE_SKILL_ICON_PATH(skill->effect_type).value_or(NO_SKILL_ICON)};
}

// Fills all four entries for a mercenary template: 0 here, 1 and 2 in `ParseCoopSkillInfo`, 3 in
// `ParsArtifactSkillInfo`. An unknown template is looked up with skill id 0.
void ParseSkillInfo(const ScreenContext& context, int template_id, SkillsInfo& skills_info) {
  const rules::ConfigManager& tables = context.services.config_manager();
  const I18n& i18n = context.services.i18n;
  const rules::MercenaryRow* mercenary = tables.mercenary_config.Find(template_id);
  const int skill_id = mercenary ? mercenary->skill1 : 0;
  SkillInfo& own = skills_info[0];
  if (const auto skill = GetSkillInfo(tables, skill_id)) {
    own = {.name = i18n.Format("mercenary_single_skill_name", {skill->name}),
           .desc = skill->desc,
           .has_skill = true,
           .icon = skill->icon,
           .active_num = skill->times_limit};
  } else {
    own = {.name = i18n.Get("mercenary_no_skill_name_short"),
           .desc = i18n.Get("mercenary_no_skill"),
           .icon = client_constants::NO_SKILL_BG_IMG_PATH};
  }
  // Set after the branches, since both of them assign the whole entry and would wipe an id written
  // earlier.
  own.id = skill_id;
  own.can_use = false;
  ParseCoopSkillInfo(context, template_id, skills_info);
  ParsArtifactSkillInfo(context, template_id, skills_info);
}

void ParseCoopSkillInfo(const ScreenContext& context, int template_id, SkillsInfo& skills_info) {
  const rules::ConfigManager& tables = context.services.config_manager();
  const rules::MercenaryRow* mercenary = tables.mercenary_config.Find(template_id);
  const std::array ids = {mercenary ? mercenary->ex_skill1 : 0, mercenary ? mercenary->ex_skill2 : 0};
  for (size_t i = 0; i < ids.size(); ++i) {
    SkillInfo& entry = skills_info[i + 1];
    // Assigning the whole entry clears the name, description and flags of the mercenary shown
    // before, so the early `continue` below leaves a clean empty slot.
    entry = {.id = ids[i], .icon = client_constants::NO_SKILL_BG_IMG_PATH};
    const rules::CooperativeSkillRow* skill = tables.cooperative_skill_config.Find(ids[i]);
    if (skill == nullptr) continue;
    const auto real = GetSkillInfo(tables, skill->real_skill1);
    entry.name = context.services.i18n.Format("mercenary_coop_skill_name", {skill->name});
    entry.desc = skill->desc;
    entry.has_skill = true;
    // A cooperative skill has no use limit of its own, whatever the skill that it grants: its name shows no count.
    if (real) entry.icon = real->icon;
    // Usability depends on the player's troop, so the same template can give a different answer
    // once the troop changes.
    entry.can_use =
        rules::SkillManager(tables).CheckCoopSkillCanUse(context.mirrors.troop->property_holder(), ids[i]);
  }
}

// Edits its entry in place, unlike the other two parsers, so fields that it does not name keep the
// value the caller had. That is why the branch without an artifact has to clear the texts and icon
// one by one.
void ParsArtifactSkillInfo(const ScreenContext& context, int template_id, SkillsInfo& skills_info) {
  const I18n& i18n = context.services.i18n;
  const rules::MercenaryRow* mercenary = context.services.config_manager().mercenary_config.Find(template_id);
  SkillInfo& entry = skills_info[3];
  entry.has_skill = mercenary != nullptr && mercenary->have_artifact;
  if (!entry.has_skill) {
    entry.name.reset();
    entry.desc.reset();
    entry.icon = client_constants::NO_SKILL_BG_IMG_PATH;
    entry.artifact_icon.clear();
    return;
  }
  std::string desc;
  for (const auto& [bonus, key] : {std::pair(mercenary->artifact_speed, "mercenary_artifact_speed"),
                                   {mercenary->artifact_defense, "mercenary_artifact_defense"},
                                   {mercenary->artifact_dodge, "mercenary_artifact_dodge"},
                                   {mercenary->artifact_authority, "mercenary_artifact_authority"}}) {
    // Bonuses of zero are left out, and each one written is followed by a space. With none at all
    // the description is present but empty.
    if (bonus != 0) desc += i18n.Format(key, {bonus}) + " ";
  }
  entry.desc = desc;
  entry.name = i18n.Format("mercenary_artifact_skill_name", {mercenary->artifact_name});
  entry.artifact_icon = client_constants::ARTIFACT_ICON_PATH + mercenary->artifact_icon;
  entry.icon = client_constants::SKILL_BG_IMG_PATH;
}

// Checks the payment data first and the channel second, and prompts with the first refusal only,
// so the player sees a single message.
bool CanPay(const ScreenContext& context) {
  const char* refusal = !context.mirrors.payment->enable_pay()                 ? "payment_purchase_not_available"
                        : !context.services.system.getChannelInfo().enable_pay ? "not_open_yet"
                                                                               : nullptr;
  if (refusal) context.services.graphic.DispatchEvent(event::ShowPromptPanel{refusal, {}});
  return refusal == nullptr;
}

void RegisterCloseMsgbox(const ScreenContext& context, engine::Widget& button, ScreenName panel) {
  // The handler outlives this call, so it holds the services and its own copy of the panel's name,
  // not the context. The services must live as long as the button can be pressed.
  button.OnRelease([&services = context.services, panel = std::move(panel)] {
    services.audio_manager.PlayEffect("click");
    services.graphic.DispatchEvent(event::HideWorldSubPanel{panel});
  });
}

void ShowTapHint(engine::Node& hint, double lead) {
  using namespace engine::action;
  // Each fade takes half a second and then holds for another half, so a full blink lasts two
  // seconds.
  const auto fade = [](float opacity) {
    return Sequence({Eased(engine::Easing::kSineOut, FadeTo(0.5, opacity)), Delay(0.5)});
  };
  // Stopping first keeps a second call from running two blinks at once, and the opacity is reset
  // because an earlier one may have been stopped halfway through its fade.
  hint.StopAllActions();
  hint.SetOpacity(255);
  hint.SetVisible(true);
  // The lead is inside the loop, so it comes before each blink and not just the first: a lead of 3
  // makes a cycle of 5 seconds.
  hint.RunAction(lead > 0 ? Forever(Sequence({Delay(lead), fade(0), fade(255)}))
                          : Forever(Sequence({fade(0), fade(255)})));
}

void HideTapHint(engine::Node& hint) {
  hint.StopAllActions();
  hint.SetVisible(false);
}

engine::Color BlendTint(bool lit) {
  return engine::Color::Rgb(lit ? client_constants::LIGHT_BLEND_COLOR : client_constants::DARK_BLEND_COLOR);
}

// Both places are read once, here, so build the pair while the tabs stand where the layout put
// them. Tabs at 200 and 440 give 320 as the place of a lone first tab.
TabPair::TabPair(engine::Node& first, engine::Node& second)
    : first_(first),
      second_(second),
      paired_x_(first.position().x),
      alone_x_((first.position().x + second.position().x) / 2) {}

void TabPair::Offer(bool both) {
  second_.SetVisible(both);
  first_.SetX(both ? paired_x_ : alone_x_);
}

// Changes the tint only; showing the matching page is left to the caller.
void TabPair::Select(bool first) {
  first_.SetColor(BlendTint(first));
  second_.SetColor(BlendTint(!first));
}

// Opens the page that belongs to a mercenary's button, or none while its feature is locked.
// `extra` picks the second side of a page: the artifact for weapons, the force for wakeup.
void ShowMercenaryMsgBox(const ScreenContext& context, client_constants::MERCENARY_MSGBOX type, int mercenary_id,
                         bool is_leader, bool extra) {
  using client_constants::MERCENARY_MSGBOX;
  using rules::PERMANENT_MARK;
  const User& user = *context.mirrors.user;
  const auto open = [&](ScreenRequest panel) {
    context.services.graphic.DispatchEvent(event::ShowWorldSubPanel{std::move(panel)});
  };
  switch (type) {
    case MERCENARY_MSGBOX::weapon:
      if (!user.IsFeatureUnlock(PERMANENT_MARK::forge)) return;
      if (is_leader) return open(screen::DestinyForgePanel{});
      return open(screen::MercenaryWeaponPanel{mercenary_id, extra});
    case MERCENARY_MSGBOX::wakeup:
    // Shares the wakeup page, and the type is not passed on: only `extra` makes it open on the
    // force.
    case MERCENARY_MSGBOX::upgrade_force:
      if (!user.IsFeatureUnlock(PERMANENT_MARK::wakeup)) return;
      return open(screen::MercenaryWakeupPanel{mercenary_id, extra});
    case MERCENARY_MSGBOX::fire:
      // The leader cannot be dismissed, so a prompt takes the place of the confirmation.
      if (is_leader) {
        context.services.graphic.DispatchEvent(event::ShowPromptPanel{"leader_cant_fire"});
        return;
      }
      return open(screen::ConfirmMsgbox{.mode = client_constants::CONFIRM_MSGBOX_MODE::fire_mercenary,
                                        .data1 = mercenary_id});
  }
}

// Null images are skipped, so a screen can pass just those it has. With a maximum of 5 and a
// wakeup of 2, the first five stars are visible, two of them lit. The mercenary must have its
// template row set.
void LoadMercenaryQualityInfo(const MercenaryInfo& mercenary, engine::Image* quality_image,
                              const std::vector<engine::Image*>& wakeup_images) {
  const rules::MercenaryRow& row = *mercenary.template_info;
  for (int i = 0; i < std::ssize(wakeup_images); ++i) {
    engine::Image* star = wakeup_images[i];
    if (star == nullptr) continue;
    star->SetVisible(i < row.max_wakeup);
    star->SetPicture(client_constants::MERCENARY_WAKEUP_BIG_SPRITE(i < mercenary.wakeup));
  }
  if (quality_image != nullptr) quality_image->SetPicture(client_constants::MERCENARY_BG_SPRITE::At(row.quality));
}

void SetTextOutline(std::string_view language, engine::Text& text, uint32_t color, float width,
                    std::optional<float> spacing, bool keep_negative) {
  const bool chinese = language == "tw";
  float letters = spacing.value_or(chinese ? -3 : 0);
  // Outside "tw" a negative spacing is raised to 0 unless the caller insists: -2 stays -2 for "tw"
  // but becomes 0 elsewhere.
  if (!keep_negative && !chinese) letters = std::max(letters, 0.0F);
  text.SetOutline({engine::Color::Rgb(color), width});
  // The system font and the default face are left at their own spacing: only a font face is tightened.
  const std::string& font = text.style().font;
  if (!font.empty() && font != sysfont) text.SetLetterSpacing(letters);
}

// Writes the name, or the label of its quality tier when the name is not wanted. The colour
// follows the quality in both cases.
void SetMercenaryNameColor(const I18n& i18n, std::string_view language, engine::Text& text,
                           const rules::MercenaryRow& mercenary, bool show_name) {
  text.SetString(
      show_name ? mercenary.name
                : i18n.Get("mercenary_quality" + std::to_string(client_constants::QualityTier(mercenary.quality))));
  SetTextOutline(language, text);
  text.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(mercenary.quality)));
}

}  // namespace game::panel_util
