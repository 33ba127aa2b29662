/*
 * Composes the texts that quote numbers: what skills do, how deep ores lie and what achievements
 * ask for. GenerateDescriptions walks the sheets and passes skill rows to functions that pick
 * phrases by the row's numbers and string them together through Append. The results go in through
 * Fill, so a hand-written text stays. Maze achievements quote names that GenerateWorld fills in,
 * so that generator has to run first.
 */
#include <algorithm>

#include "bake/tables/generators.h"
#include "rules/tables/skills.h"

namespace bake {
namespace {

using rules::NumberOf;

// The phrase that belongs to the number in a column, such as "property2".
std::string KeyOf(const char* stem, const SheetRow& row, const char* column) {
  return stem + row.Get(column).in[0];
}

// The phrase "join" settles how two sentences meet in each language. The list copies the old text
// before the result replaces it.
void Append(const Book& book, Cell& text, const Cell& sentence) { text = book.Phrase("join", {text, sentence}); }

// Number reads a blank cell as 0, so a condition left blank adds no sentence. The order of the
// checks is the order of the sentences.
Cell DescribeActive(const Book& book, const SheetRow& skill) {
  Cell text = book.Phrase(KeyOf("active", skill, "effect_type"), {skill.Get("trigger_chance"), skill.Get("param")});
  if (skill.Get("ignore_defense").in[0] == "true") Append(book, text, book.Phrase("ignore_defense"));
  if (skill.Get("have_exhaust").in[0] == "true") Append(book, text, book.Phrase("exhaust"));
  if (const int64_t most = skill.Number("self_bp_cond2")) Append(book, text, book.Phrase("self_below", {most}));
  // The upper limit is mentioned only where no lower one is set.
  if (const int64_t least = skill.Number("enemy_bp_cond1")) {
    Append(book, text, book.Phrase("enemy_above", {least}));
  } else if (const int64_t most = skill.Number("enemy_bp_cond2")) {
    Append(book, text, book.Phrase("enemy_below", {most}));
  }
  if (const int64_t first = skill.Number("turn_cond1")) Append(book, text, book.Phrase("from_turn", {first}));
  if (const int64_t last = skill.Number("turn_cond2")) Append(book, text, book.Phrase("until_turn", {last}));
  // Neither 0 nor 1 gets a sentence, since "every turn" restricts nothing.
  if (const int64_t every = skill.Number("turn_cond3"); every > 1)
    Append(book, text, book.Phrase("every_turn", {every}));
  if (const int64_t turns = skill.Number("seal_turn")) {
    const int64_t most = skill.Number("seal_cond2");
    Append(book, text, most != 0 ? book.Phrase("seal_below", {turns, most}) : book.Phrase("seal", {turns}));
  }
  return text;
}

Cell DescribePassive(const Book& book, const SheetRow& skill) {
  const auto property = [&](const char* column) { return book.Phrase(KeyOf("property", skill, column)); };
  // A conversion names its two properties in param1 and param2. For other effects the effect type
  // itself serves as the property's number.
  Cell text = skill.Number("effect_type") == NumberOf(rules::PASSIVE_SKILL_EFFECT_TYPE::convert_property)
                  ? book.Phrase("convert", {property("param1"), skill.Get("param3"), property("param2")})
                  : book.Phrase("increase", {property("effect_type"), skill.Get("param1")});
  if (const int64_t limit = skill.Number("stack_limit")) Append(book, text, book.Phrase("stack_limit", {limit}));
  return text;
}

// Quotes the finished texts of the skills it combines, so the active and passive sheets must have
// their "desc" by now.
Cell DescribeCooperative(Book& book, const SheetRow& skill) {
  Cell text = book.Phrase("cooperative");
  for (const char* column : {"real_skill1", "real_skill2", "real_skill3"}) {
    const int id = static_cast<int>(skill.Number(column));
    if (id == 0) continue;
    Append(book, text, book[rules::IsActiveSkill(id) ? "active_skill" : "passive_skill"].At(id).Get("desc"));
  }
  return text;
}

void DescribeOres(Book& book) {
  std::map<int, std::vector<int64_t>> depths;
  for (const auto& [id, block] : book["mining_dig_info"].rows()) {
    const int resource = static_cast<int>(block.Number("output_resource_id"));
    if (resource == 0) continue;
    for (const char* bound : {"minY", "maxY"}) depths[resource].push_back(block.Number(bound));
  }
  for (const auto& [resource, bounds] : depths) {
    // Blocks at 3 to 10 and at 8 to 25 give 3 and 25. No list is empty here, because each entry
    // begins with two bounds.
    const auto [top, bottom] = std::ranges::minmax(bounds);
    book["resource"][resource].Fill("desc", book.Phrase("ore", {top, bottom}));
  }
}

}  // namespace

void GenerateDescriptions(Book& book) {
  for (auto& [id, skill] : book["active_skill"].rows()) {
    skill.Fill("trigger_chance_copy", skill.Get("trigger_chance"));
    if (skill.Number("ID") != rules::kMeleeSkillId) skill.Fill("desc", DescribeActive(book, skill));
  }
  for (auto& [id, skill] : book["passive_skill"].rows()) skill.Fill("desc", DescribePassive(book, skill));
  for (auto& [id, skill] : book["cooperative_skill"].rows()) skill.Fill("desc", DescribeCooperative(book, skill));
  for (auto& [id, item] : book["item"].rows()) item.Fill("reward_name", item.Get("name"));
  for (auto& [id, step] : book["achievement"].rows()) {
    Cell goal = step.Get("need_value");
    // The needed value is a maze's id here, so the text quotes that maze's name instead.
    if (step.Number("type") == NumberOf(rules::ACHIEVEMENT_TYPE::maze))
      goal = book["adventure_maze"].At(goal).Get("name");
    step.Fill("desc", book.Phrase(KeyOf("achievement", step, "type"), {goal}));
  }
  DescribeOres(book);
}

}  // namespace bake
