/*
 * Loads seven word tables from one JSON file in the constructor and afterwards only reads them.
 * Lookups return references into these tables or to the shared `nothing_`, so a result must not
 * outlive the I18n object.
 */
#include "util/i18n.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace game {

I18n::I18n(const engine::FileSystem& files, engine::Random& random) : random_(random) {
  const std::string file = "util/i18n.json";
  // `at` throws for an absent table and `get_to` for one of the wrong shape, so each table is
  // required. Both become an engine error that names the file.
  try {
    const auto tables = nlohmann::json::parse(files.Require(file));
    tables.at("RAW_CHINESE").get_to(RAW_CHINESE);
    tables.at("JOB_STR").get_to(JOB_STR);
    tables.at("SEX_STR").get_to(SEX_STR);
    tables.at("RACE_STR").get_to(RACE_STR);
    tables.at("EXPLORE_TIP_STR").get_to(EXPLORE_TIP_STR);
    tables.at("TIP_STR").get_to(TIP_STR);
    tables.at("NOVICE").get_to(NOVICE);
  } catch (const nlohmann::json::exception& error) {
    throw engine::Error(file + ": " + error.what());
  }
}

const std::string& I18n::Get(const std::string& key) const {
  if (const auto entry = RAW_CHINESE.find(key); entry != RAW_CHINESE.end()) return entry->second;
  if (on_missing_key_) on_missing_key_(key);
  return nothing_;
}

const std::string& I18n::GetTip(const std::string& sub_scene_name) const {
  const auto tips = TIP_STR.find(sub_scene_name);
  return tips == TIP_STR.end() ? nothing_ : AnyOf(tips->second);
}

const std::string& I18n::GetNoviceContent(int group, int step) const {
  // Group 2, step 3 reads "NOVICE_GROUP2", then "step3".
  const auto lesson = NOVICE.find("NOVICE_GROUP" + std::to_string(group));
  if (lesson == NOVICE.end()) return nothing_;
  const auto text = lesson->second.find("step" + std::to_string(step));
  return text == lesson->second.end() ? nothing_ : text->second;
}

const std::string& I18n::Nth(const Words& words, int index) const {
  // With three words, 1 gives words[0], 3 gives words[2], and 0 or 4 gives nothing.
  return index >= 1 && index <= std::ssize(words) ? words[index - 1] : nothing_;
}

const std::string& I18n::AnyOf(const Words& words) const {
  return Nth(words, random_.Int(1, static_cast<int>(words.size())));
}

}  // namespace game
