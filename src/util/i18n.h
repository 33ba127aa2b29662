#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/files/file_system.h"
#include "util/format.h"

namespace game {

// The client's own words, in the language whose copy of util/i18n.json the search path finds.
// Whatever is missing reads as the empty text.
class I18n {
 public:
  // Throws when the file is missing or malformed.
  I18n(const engine::FileSystem& files, engine::Random& random);

  const std::string& Get(const std::string& key) const;
  std::string Format(const std::string& key, const std::vector<FormatArg>& arguments) const {
    return game::Format(Get(key), arguments);
  }

  // Counted from 1, like the columns of a mercenary template.
  const std::string& GetJob(int index) const { return Nth(JOB_STR, index); }
  const std::string& GetSex(int index) const { return Nth(SEX_STR, index); }
  const std::string& GetRace(int index) const { return Nth(RACE_STR, index); }

  // Drawn at random.
  const std::string& GetTip(const std::string& sub_scene_name) const;
  const std::string& GetExploreTip() const { return AnyOf(EXPLORE_TIP_STR); }

  const std::string& GetNoviceContent(int group, int step) const;

  // Told of each key that has no text. For tests and tools.
  void SetMissingKeyObserver(std::function<void(const std::string&)> observer) {
    on_missing_key_ = std::move(observer);
  }

 private:
  using Words = std::vector<std::string>;
  using Texts = std::map<std::string, std::string>;

  const std::string& Nth(const Words& words, int index) const;
  const std::string& AnyOf(const Words& words) const;

  engine::Random& random_;
  std::function<void(const std::string&)> on_missing_key_;
  const std::string nothing_;

  Texts RAW_CHINESE;
  Words JOB_STR;
  Words SEX_STR;
  Words RACE_STR;
  Words EXPLORE_TIP_STR;
  std::map<std::string, Words> TIP_STR;
  std::map<std::string, Texts> NOVICE;
};

}  // namespace game
