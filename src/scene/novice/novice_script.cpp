/*
 * Turns the JSON text of the lessons into a map from lesson number to frames, each with one mask
 * and its steps. The text is parsed first, with a callback that catches repeated lesson numbers,
 * and the parsed tree is then walked to build the records. Texts and screen names are resolved
 * during that walk, so the player never meets the JSON. A failure at either stage leaves as one
 * engine::Error with the file and the lesson reached.
 */
#include "scene/novice/novice_script.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine/base/error.h"
#include "scene/screen_registry.h"
#include "util/i18n.h"

namespace game {

// The one place that asks for a screen by name: the script names its screens in data, so each name is
// checked here, as the script loads, rather than when a lesson plays.
class NoviceScriptReader {
 public:
  static ScreenRequest Screen(const ScreenRegistry& screens, client_constants::NOVICE_TYPE type,
                              const std::string& name) {
    // Any type other than open_panel is looked up among the sub-scenes, so the caller must pass
    // one of the two opening kinds.
    const bool panel = type == client_constants::NOVICE_TYPE::open_panel;
    if (panel ? !screens.panels().contains(name) : !screens.sub_scenes().contains(name))
      throw std::runtime_error(fmt::format("no {} is named {}", panel ? "panel" : "sub-scene", name));
    return ScreenRequest::Named(name);
  }
};

namespace {

using client_constants::NOVICE_TYPE;
using nlohmann::json;

// Keeps an absent key apart from a written 0, which is a real coordinate. A key written as null is
// not absent: the conversion to float throws.
std::optional<float> Optional(const json& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end()) return std::nullopt;
  return found->get<float>();
}

// A text is written as [group, step] of the tutorial's texts.
std::string Content(const json& record, const I18n& i18n) {
  const auto found = record.find("content");
  if (found == record.end()) return {};
  const auto reference = found->get<std::vector<int>>();
  if (reference.size() != 2) throw std::runtime_error("content must be [group, step]");
  return i18n.GetNoviceContent(reference[0], reference[1]);
}

NoviceStep ParseStep(const json& record, const I18n& i18n, const ScreenRegistry& screens) {
  NoviceStep step;
  const std::string type = record.at("type").get<std::string>();
  const std::optional<NOVICE_TYPE> kind = rules::FromName<NOVICE_TYPE>(type);
  if (!kind) throw std::runtime_error("a step of unknown type " + type);
  step.type = *kind;
  step.animation_name = record.value("animation_name", "");
  step.is_loop = record.value("is_loop", false);
  step.x = Optional(record, "x");
  step.y = Optional(record, "y");
  step.rotation = record.value("rotation", 0.0F);
  step.width = record.value("width", 0.0F);
  step.height = record.value("height", 0.0F);
  step.content = Content(record, i18n);
  if (const auto talker = record.find("mercenary_id"); talker != record.end()) {
    // Both spellings end as text: the number 1001 becomes "1001", while a string such as "leader"
    // passes unchanged.
    step.mercenary_id = talker->is_string() ? talker->get<std::string>() : std::to_string(talker->get<int>());
  }
  step.name = record.value("name", "");
  // PlayStep dereferences `screen` for these two kinds without testing it, so it must be filled
  // here.
  if (step.type == NOVICE_TYPE::open_panel || step.type == NOVICE_TYPE::open_sub_scene)
    step.screen = NoviceScriptReader::Screen(screens, step.type, step.name);
  step.block_x = record.value("block_x", 0);
  step.block_y = record.value("block_y", 0);
  step.event_id = record.value("event_id", 0);
  if (const auto battle = record.find("battle_type"); battle != record.end()) {
    const auto battle_type = rules::FromName<rules::BATTLE_TYPE>(battle->get<std::string>());
    if (!battle_type) throw std::runtime_error("unknown battle_type " + battle->get<std::string>());
    step.battle_type = *battle_type;
  }
  step.msg_name = record.value("msg_name", "");
  step.hide_on_stop = step.type == NOVICE_TYPE::talker && step.animation_name == "talker_exit";
  return step;
}

NoviceMask ParseMask(const json& record) {
  NoviceMask mask;
  // The defaults for darkness and fade time come from the struct's own initialisers, so they are
  // changed there.
  mask.alpha = record.value("alpha", mask.alpha);
  mask.x = Optional(record, "x");
  mask.y = Optional(record, "y");
  mask.width = record.value("width", 0.0F);
  mask.height = record.value("height", 0.0F);
  mask.padding = record.value("padding", 0.0F);
  mask.transition_time = record.value("transition_time", mask.transition_time);
  mask.waiting_transition = record.value("waiting_transition", false);
  return mask;
}

}  // namespace

NoviceScript ParseNoviceScript(const std::string& file, const std::string& text, const I18n& i18n,
                               const ScreenRegistry& screens) {
  NoviceScript script;
  // Declared outside the try so that the handler can name the lesson; it stays 0 if parsing fails
  // before the first key.
  int lesson_id = 0;
  try {
    // A lesson written twice would otherwise leave only its last copy.
    std::set<std::string> ids;
    // Depth 1 holds the keys of the outermost object, the lesson numbers; keys inside frames and
    // steps lie deeper and pass. Returning true keeps the value.
    const json lessons = json::parse(text, [&](int depth, json::parse_event_t event, json& key) {
      if (depth != 1 || event != json::parse_event_t::key) return true;
      lesson_id = std::stoi(key.get<std::string>());
      if (!ids.insert(key.get<std::string>()).second)
        throw std::runtime_error(fmt::format("repeat group_id {}", lesson_id));
      return true;
    });
    for (const auto& [id, frames] : lessons.items()) {
      // Set again because parsing left it at the last key of the text, and an error below must
      // name the lesson being built.
      lesson_id = std::stoi(id);
      std::vector<NoviceFrame>& lesson = script[lesson_id];
      for (const json& record : frames) {
        NoviceFrame& frame = lesson.emplace_back();
        frame.auto_play_next_step = record.value("auto_play_next_step", false);
        frame.mask_info = ParseMask(record.at("mask_info"));
        // Steps may be absent: such a frame just changes the mask, and the player counts it as
        // finished at its first update.
        if (const auto steps = record.find("steps"); steps != record.end()) {
          for (const json& step : *steps) frame.steps.push_back(ParseStep(step, i18n, screens));
        }
      }
      if (lesson.empty()) throw std::runtime_error("a lesson without frames");
    }
  } catch (const std::exception& error) {
    throw engine::Error(fmt::format("{}: lesson {}: {}", file, lesson_id, error.what()));
  }
  return script;
}

}  // namespace game
