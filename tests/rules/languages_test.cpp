/*
 * Compares the Chinese source folder with its English and Thai translations, both the config
 * tables and the interface texts. Cells and texts are matched by position or JSON pointer, then
 * passed to one shared check for emptiness, leftover Chinese and placeholders. Columns that are
 * not known to hold text must be identical.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "fixtures.h"
#include "support/folders.h"

namespace rules {
namespace {

using nlohmann::json;

// What a caller fills in or splits at, in order.
std::vector<std::string> Placeholders(const std::string& text) {
  // The result keeps the order of the text, so a translation that swaps two placeholders fails.
  // "%%" is matched as a unit: "%%d" yields "%%" and not "%d".
  static const std::regex kPattern(R"(%[sd%]|\[[A-Z]+\]|\{\w+\}|#\w+#)");
  return {std::sregex_token_iterator(text.begin(), text.end(), kPattern), {}};
}

bool HasChinese(const std::string& text) {
  // In UTF-8 these lead bytes start U+4000 to U+9FFF, which holds the common Chinese characters.
  // They cannot occur as continuation bytes, and Thai letters start with E0, so neither raises a
  // false alarm.
  return text.find_first_of("\xE4\xE5\xE6\xE7\xE8\xE9") != std::string::npos;
}

void ExpectTranslation(const std::string& chinese, const std::string& translation) {
  EXPECT_EQ(chinese.empty(), translation.empty()) << chinese;
  EXPECT_FALSE(HasChinese(translation)) << translation;
  EXPECT_EQ(Placeholders(chinese), Placeholders(translation)) << translation;
}

TEST(Languages, TheTablesDifferOnlyInTheirTexts) {
  const std::set<std::string> texts = {"name",      "desc",        "title",   "content", "writer",
                                       "lock_desc", "reward_name", "surname", "slogan",  "artifact_name"};
  for (const char* folder : kLanguageFolders) EXPECT_NO_THROW(ConfigManager config(BundleReader(folder)));

  for (const auto& file : std::filesystem::directory_iterator(support::BundleFolder() / "src/config")) {
    const std::string name = "config/" + file.path().filename().string();
    const Csv chinese = Csv::Parse(name, BundleReader("src")(name).value());
    for (const std::string folder : {"res_en", "res_th"}) {
      SCOPED_TRACE(testing::Message() << folder << "/" << name);
      const Csv other = Csv::Parse(name, BundleReader(folder)(name).value());
      // The cells below are read at the same indexes in both tables, so a differing shape has to
      // end the test here.
      ASSERT_EQ(other.columns, chinese.columns);
      ASSERT_EQ(other.rows.size(), chinese.rows.size());
      for (size_t column = 0; column < chinese.columns.size(); ++column) {
        const bool is_text = texts.contains(chinese.columns[column]);
        for (size_t row = 0; row < chinese.rows.size(); ++row) {
          if (is_text) {
            ExpectTranslation(chinese.rows[row][column], other.rows[row][column]);
          } else {
            EXPECT_EQ(chinese.rows[row][column], other.rows[row][column]);
          }
        }
      }
    }
  }
}

// A biography ends in what its mercenary says, then "--" and the name: none may stand there silent.
TEST(Languages, EveryMercenaryHasSomethingToSay) {
  for (const char* folder : kLanguageFolders) {
    const ConfigManager config(BundleReader(folder));
    for (const MercenaryRow& row : config.mercenary_config)
      EXPECT_FALSE(row.slogan.empty()) << folder << " " << row.ID << " " << row.name;
  }
}

// Every text of a language by its JSON pointer.
std::map<std::string, std::string> TextsOf(const std::string& folder) {
  std::map<std::string, std::string> texts;
  const json flat = json::parse(BundleReader(folder)("util/i18n.json").value()).flatten();
  // The items refer to the flattened object, so it needs a name that outlives the loop. Flattening
  // turns an empty array or object into null, which holds no text and is skipped.
  for (const auto& [pointer, text] : flat.items()) {
    if (!text.is_null()) texts[pointer] = text.get<std::string>();
  }
  return texts;
}

TEST(Languages, EveryTextIsInEachWithTheSamePlaceholders) {
  const auto chinese = TextsOf("src");
  // These indexes count from 0, so 132, 6 and 49 match the highest job 133, sex 7 and race 50 that
  // the shipped mercenaries may have.
  for (const char* last : {"/JOB_STR/132", "/SEX_STR/6", "/RACE_STR/49", "/EXPLORE_TIP_STR/11"}) {
    EXPECT_TRUE(chinese.contains(last)) << last;
  }
  for (const char* folder : {"res_en", "res_th"}) {
    // The copy is not const because the lookup below inserts an empty text for a missing pointer,
    // which then fails the check for emptiness. The size is compared first, before such inserts
    // can change it.
    auto other = TextsOf(folder);
    EXPECT_EQ(other.size(), chinese.size());
    for (const auto& [pointer, text] : chinese) {
      SCOPED_TRACE(folder + pointer);
      EXPECT_FALSE(text.empty());
      ExpectTranslation(text, other[pointer]);
    }
  }
}

}  // namespace
}  // namespace rules
