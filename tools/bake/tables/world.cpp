/*
 * Fills in the mazes of all difficulties with their income, events and opponents, and then the
 * fights of the mine. GenerateWorld counts through the mazes, and Place derives each one's
 * position and progress, from which the curves give its numbers. Later steps read values back from
 * the sheets instead of passing them on, so a hand-written number also shapes what is derived from
 * it. This makes the order matter: income comes before the events priced by it, and an event's
 * mercenaries before its monster.
 */
#include <fmt/format.h>

#include "bake/tables/curves.h"
#include "bake/tables/generators.h"
#include "rules/tables/skills.h"

namespace bake {
namespace {

using rules::MAZE_TYPE;
using rules::NumberOf;

// The boss has the highest type number in an area, so that number is also the count of mazes
// there.
constexpr int kMazesInArea = NumberOf(MAZE_TYPE::boss);
constexpr int kMazesInDifficulty = kMazesInArea * rules::MAX_AREA_NUM;
constexpr int kEventIdOffset = 900000;
constexpr int kGolemTemplateId = 24000001;

// While the tutorial lasts, fights cost nothing and can be tried again at once.
constexpr double kFreeProgress = 45;
// Weaker opponents have neither properties nor skills.
constexpr int64_t kPlainBp = 2000;
// What an attempt costs, in seconds of the maze's gold income.
constexpr int kAttemptSeconds = 120;

// Where a maze lies. `index` counts all mazes from 0, one difficulty after another.
struct Place {
  // Difficulty, area and type count from 1, hence the added ones. The eleventh maze of a
  // difficulty has progress 1 + 10 = 11 on easy, 1 + 1.3 * 10 = 14 on normal and 215 + 0.6 * 10 =
  // 221 on hard.
  explicit Place(int maze_index)
      : index(maze_index),
        difficulty(index / kMazesInDifficulty + 1),
        area(index % kMazesInDifficulty / kMazesInArea + 1),
        type(index % kMazesInArea + 1),
        maze_id(rules::kFirstMazeId + index),
        income_id(index / kMazesInArea + 1),
        progress(curves::kDifficulties[difficulty - 1].start +
                 curves::kDifficulties[difficulty - 1].stride * (index % kMazesInDifficulty)) {}

  bool is_boss() const { return type == NumberOf(MAZE_TYPE::boss); }
  int64_t battle_point() const { return curves::At(curves::kMonsterBp, progress); }

  // Members are initialised in the order declared here. The others are computed from index, and
  // progress from difficulty too, so these must stay ahead of them.
  int index;
  int difficulty;
  int area;
  int type;
  int maze_id;
  int income_id;
  double progress;
};

// Keeps the order and any repeats, so a figure listed twice is shown twice.
std::string SpriteList(Book& book, const std::vector<int>& template_ids) {
  std::vector<std::string> sprites;
  sprites.reserve(template_ids.size());
  for (const int id : template_ids) sprites.push_back(book["mercenary"].At(id).Get("sprite").in[0]);
  return fmt::format("{}", fmt::join(sprites, "|"));
}

// Completes an event's opponent: the one who speaks, at the head of as many `followers` as its strength asks for.
void AddMonster(Book& book, SheetRow& event, int64_t battle_point, const std::vector<int>& followers) {
  const int id = static_cast<int>(event.Number("ID"));
  event.Fill("monster_id", id);
  SheetRow& monster = book["monster"][id].Fill("battle_point", battle_point);
  // Read back after the Fill, so that a strength written by hand decides the number of figures,
  // the properties and the skills.
  const auto strength = static_cast<double>(monster.Number("battle_point"));

  std::vector<int> figures = event.List("mercenary_id");
  // The first figure is the speaker and gives the monster its name. An event without mercenaries
  // throws here.
  const Cell name = book["mercenary"].At(figures.at(0)).Get("name");
  // The test for no followers comes first, as it also keeps the remainder below from dividing by
  // zero. A strength of 30,000 asks for 5 figures, the speaker included. Adding the id makes
  // neighbouring events start at different followers, and the growing size moves on to the next
  // one each time.
  while (!followers.empty() && std::ssize(figures) < curves::At(curves::kFigures, strength)) {
    figures.push_back(followers[(id + figures.size()) % followers.size()]);
  }
  monster.Fill("name", figures.size() > 1 ? book.Phrase("band", {name}) : name)
      .Fill("monster_sprites", SpriteList(book, figures));
  // Properties and skills stay blank for these, which leaves them to the sheet's default row.
  if (strength < kPlainBp) return;

  // Each opponent is good at one property and has half as much of the others; dodge is halved again.
  const int64_t best = curves::At(curves::kMonsterProperty, strength);
  for (const auto property : rules::AllOf<rules::PROPERTY_TYPE>()) {
    // The speaker's id picks the strong property: 24000001 % 4 + 1 = 2. At a strength of 30,000
    // that one gets 12 and the others 6, with dodge at 3, or at 6 if it is the strong one.
    const int64_t value = NumberOf(property) == figures[0] % 4 + 1 ? best : best / 2;
    monster.Fill(std::string(NameOf(property)), property == rules::PROPERTY_TYPE::dodge ? value / 2 : value);
  }
  // Followers lend their skills too, but each active skill is listed once and passive ones are
  // dropped.
  std::vector<int> skills;
  for (const int figure : figures) {
    const int skill = static_cast<int>(book["mercenary"].At(figure).Number("skill1"));
    if (rules::IsActiveSkill(skill) && std::ranges::count(skills, skill) == 0) skills.push_back(skill);
  }
  monster.Fill("skill", fmt::format("{}", fmt::join(skills, "|")));
}

// One row serves a whole area at one difficulty, taken at the progress of its first maze. Easy and
// normal both open at progress 1, so their first areas earn the same 1 gold and 2 experience a
// second.
void AddIncome(Book& book, const Place& first) {
  book["adventure_income"][first.income_id]
      .Fill("area_id", first.area)
      .Fill("difficulty", first.difficulty)
      .Fill("gold_coin", curves::At(curves::kGoldIncome, first.progress))
      .Fill("exp", curves::At(curves::kExpIncome, first.progress))
      .Fill("extra_gold_coin", curves::At(curves::kExtraGold, first.progress))
      .Fill("extra_exp", curves::At(curves::kExtraExp, first.progress));
}

// The area's columns that begin with "_" do not reach the written tables, so what the game needs
// of them is copied into each maze's row.
void AddMaze(Book& book, const Place& place, const SheetRow& area) {
  // The server's reward groups: one series for the boxes that hold income, another for those that hold things.
  const int box_reward = (place.type < NumberOf(MAZE_TYPE::item) ? 110000001 : 110100001) + place.index;
  book["adventure_maze"][place.maze_id]
      .Fill("name", fmt::format("{}-{}", place.area, place.type))
      .Fill("type", place.type)
      .Fill("income_id", place.income_id)
      .Fill("event_id", place.maze_id + kEventIdOffset)
      .Fill("event_time", curves::At(curves::kEventSeconds, place.progress))
      .Fill("box_time1", curves::At(curves::kFirstBoxSeconds, place.progress))
      .Fill("box_time2", place.is_boss() ? 14400 : 3600)
      .Fill("max_box_time", place.is_boss() ? 1800 : 0)
      .Fill("box_reward1", box_reward)
      .Fill("box_reward2", box_reward)
      .Fill("icon", area.Get("_maze_icon"))
      .Fill("maze_bg_type", area.Get("_maze_bg_type"))
      .Fill("scene", area.Get("_scene"))
      .Fill("monster_sprites", SpriteList(book, area.List("_foes")))
      .Fill("music", place.is_boss() ? "boss" : (place.type % 2 == 1 ? "field" : "mining"));
}

void AddMazeEvent(Book& book, const Place& place, const SheetRow& area) {
  // The list must not be empty: an ordinary maze picks its speaker by the index modulo the number
  // of foes.
  const std::vector<int> foes = area.List("_foes");
  const Cell area_name = area.Get("name");
  // Only a boss uses the area's own taunt. Other mazes, and bosses of areas without one, take the
  // common threats in turn.
  const bool has_taunt = place.is_boss() && !area.Get("_taunt").blank();
  const Cell threat = has_taunt ? area.Get("_taunt") : book.PhraseInTurn("threat", place.index, {area_name});
  // This covers the first 45 mazes on easy and the first 34 on normal, where 1 + 1.3 * 33 = 43.9.
  // Hard starts at 215 and has none.
  const bool is_free = place.progress <= kFreeProgress;

  // The reference stays valid while rows are added elsewhere, because the rows live in a std::map.
  SheetRow& event = book["event"][place.maze_id + kEventIdOffset];
  event
      .Fill("name",
            place.is_boss() ? book.Phrase("boss_title", {area_name}) : book.PhraseInTurn("title", place.index))
      .Fill("desc", book.Phrase("dialogue", {threat, book.PhraseInTurn("reply", place.index)}))
      .Fill("mercenary_id", place.is_boss() ? area.Get("_boss") : Cell(foes.at(place.index % foes.size())))
      .Fill("fail_cd", is_free ? 2 : 30)
      .Fill("reward_id", 100000000 + 100 * (place.index + 1));
  if (!is_free) {
    // An income of 236 makes 236 * 120 = 28,320, rounded down to 28,300. The price is the same
    // throughout an area, since its mazes share one income row.
    const int64_t income = book["adventure_income"].At(place.income_id).Number("gold_coin");
    event.Fill("need_resource_id", NumberOf(rules::RESOURCE_TYPE::gold_coin))
        .Fill("need_num", curves::Rounded(income * kAttemptSeconds));
  }
  // Comes last because it reads the "mercenary_id" filled above.
  AddMonster(book, event, place.battle_point(), foes);
}

// The fights of the mine are duels, and each has the reward group of its own number.
void CompleteMineEvent(Book& book, SheetRow& event, int64_t battle_point) {
  // The event must already name its mercenary, or At throws. Golems arrive with a name of their
  // own, which this Fill leaves alone.
  event.Fill("name", book["mercenary"].At(event.Get("mercenary_id")).Get("name"))
      .Fill("fail_cd", 10)
      .Fill("reward_id", event.Get("ID"));
  AddMonster(book, event, battle_point, {});
}

void AddMineEvents(Book& book) {
  using rules::MINING_EVENT_TYPE_ID;
  for (const auto kind : rules::AllOf<MINING_EVENT_TYPE_ID>()) {
    // The 0 is only a fallback, so the strength of these fights has to come from the hand-written
    // monster rows.
    if (kind != MINING_EVENT_TYPE_ID::golem) CompleteMineEvent(book, book["event"][NumberOf(kind)], 0);
  }
  const Cell golem = book["mercenary"].At(kGolemTemplateId).Get("name");
  // Level 0 has a row too, with the plain name and the strength of level 1, since the curve takes
  // a logarithm and cannot start at 0. Level 7 lies between 9000 at level 5 and 30,000 at level
  // 10; the curve gives about 16,146, rounded down to 16,100.
  for (int level = 0; level <= curves::kGolemLevels; ++level) {
    SheetRow& event = book["event"][NumberOf(MINING_EVENT_TYPE_ID::golem) + level];
    event.Fill("mercenary_id", kGolemTemplateId)
        .Fill("level", level)
        .Fill("name", level == 0 ? golem : book.Phrase("golem_name", {level, golem}))
        .Fill("desc",
              book.Phrase("dialogue", {book.PhraseInTurn("rumble", level), book.PhraseInTurn("reply", level)}));
    CompleteMineEvent(book, event, curves::Rounded(curves::At(curves::kGolemBp, std::max(level, 1))));
  }
}

}  // namespace

void GenerateWorld(Book& book) {
  for (int index = 0; index < kMazesInDifficulty * std::ssize(curves::kDifficulties); ++index) {
    const Place place(index);
    // All difficulties share the area's row, but its entry limit comes from easy alone: the first
    // area opens at 25 * 19 / 20 = 23.
    SheetRow& area = book["area_info"][place.area];
    if (place.type == 1) AddIncome(book, place);
    // An area lets in those who nearly match its first opponent.
    if (place.type == 1 && place.difficulty == 1)
      area.Fill("bp_limit", curves::Rounded(place.battle_point() * 19 / 20));
    AddMaze(book, place, area);
    AddMazeEvent(book, place, area);
  }
  AddMineEvents(book);
}

}  // namespace bake
