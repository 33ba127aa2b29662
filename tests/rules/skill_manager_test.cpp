/*
 * Checks how the skills of a troop add up to shared properties and to a list of battle skills.
 * Each case describes its members briefly, and Sum turns them into rows and a troop for a
 * SkillManager on the shipped tables. The skill ids are real ones, so the expected sums depend on
 * their shipped values.
 */
#include "rules/skill_manager.h"

#include <gmock/gmock.h>

#include "fixtures.h"

namespace rules {
namespace {

constexpr int kDefense5 = 300001;
constexpr int kSpeed5UpTo8 = 310004;
constexpr int kSpeed2PerWoman = 340002;
constexpr int kDefense4PerHumanMaleKnight = 340005;
constexpr int kDefensePer10Speed = 350001;
constexpr int kAuthorityPer5Defense = 350002;
constexpr int kTwinPikes = 100008;  // Two twins gain 8 defense.
constexpr int kTwin = 11000012;
constexpr int kWoman = 11000002;
constexpr int kKnight = 19000022;
constexpr int kScarecrowKnight = 15000005;

// Filters go by the shipped template of the id; the skills are the case's own.
struct Member {
  int template_id;
  int skill = 0;
  int cooperative_skill = 0;
  Properties own;
  int destiny_skill = 0;
};

TroopPropertyHolder Sum(const std::vector<Member>& members) {
  std::vector<MercenaryRow> rows;
  // The troop keeps pointers into this vector. Without the reserve, a later push_back could move
  // the rows and leave those pointers dangling.
  rows.reserve(members.size());
  std::vector<TroopMember> troop;
  for (const Member& member : members) {
    rows.push_back({.ID = member.template_id, .skill2 = member.skill, .ex_skill2 = member.cooperative_skill});
    troop.push_back({&rows.back(), member.own, member.destiny_skill});
  }
  return SkillManager(Shipped()).CalcTroopProperty(troop);
}

TEST(SkillManager, SumsATroop) {
  struct Case {
    const char* what;
    std::vector<Member> members;
    Properties sum;
  };
  // Two holders of 5 defense and an own value of 2 give 12, while three times 5 speed stops at the
  // limit of 8. A speed of -5 converts to -1, where plain integer division would give 0.
  // Conversions read the sum from before them: 90 speed gives 9 defense, yet that 9 yields no
  // authority. A member with a destiny skill brings neither its speed skill nor its presence as a
  // twin, so only the 5 defense remains.
  for (const Case& c : std::vector<Case>{
           {"nobody", {}, {}},
           {"once for each holder", {{kTwin, kDefense5}, {kTwin, kDefense5, 0, {1, 2, 3, 4}}}, {1, 12, 3, 4}},
           {"active and unknown ids", {{kTwin, 1100002, 199999}, {kTwin, 399999}}, {}},
           {"stack limit", {{kTwin, kSpeed5UpTo8}, {kTwin, kSpeed5UpTo8}, {kTwin, kSpeed5UpTo8}}, {.speed = 8}},
           {"a filter that meets nobody", {{kTwin, kSpeed2PerWoman}}, {}},
           {"a filter counts later members",
            {{kTwin, kSpeed2PerWoman}, {kWoman}, {kWoman}, {kWoman}},
            {.speed = 6}},
           {"every filter must fit",
            {{kKnight, kDefense4PerHumanMaleKnight}, {kScarecrowKnight}, {kTwin}},
            {.defense = 4}},
           {"a conversion reads the sum", {{kTwin, kDefensePer10Speed}, {kTwin, 0, 0, {.speed = 45}}}, {45, 4}},
           {"a conversion rounds down", {{kTwin, kDefensePer10Speed, 0, {.speed = -5}}}, {-5, -1}},
           {"no conversion feeds another",
            {{kTwin, kDefensePer10Speed, 0, {.speed = 90}}, {kTwin, kAuthorityPer5Defense}},
            {90, 9}},
           {"one twin is too few", {{kTwin, 0, kTwinPikes}}, {}},
           {"two twins gain it once", {{kTwin, 0, kTwinPikes}, {kTwin, 0, kTwinPikes}}, {.defense = 8}},
           {"a destiny skill replaces its wearer",
            {{kTwin, kSpeed5UpTo8, 0, {}, kDefense5}, {kTwin, 0, kTwinPikes}},
            {.defense = 5}},
       }) {
    EXPECT_EQ(Sum(c.members).properties, c.sum) << c.what;
  }
}

TEST(SkillManager, GathersBattleSkills) {
  const auto holder =
      Sum({{19000007, 1100002, 100007}, {18000012, kDefense5}, {16000010}, {99000001, 0, 0, {}, 1100010}});
  // The passive skill is left out. No member is given 1200058 directly; it comes from 100007, the
  // only cooperative skill here, and stands last although its holder is first.
  EXPECT_THAT(holder.active_skill_list, testing::ElementsAre(1100002, 1100010, 1200058));
}

}  // namespace
}  // namespace rules
