#include <fmt/format.h>

#include <cstdlib>

#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/carnival.h"
#include "logic/destiny_weapon.h"
#include "logic/login.h"
#include "logic/merchant.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "logic/temple.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/adventure.pb.h"
#include "protocol/bag.pb.h"
#include "protocol/destiny_weapon.pb.h"
#include "protocol/duels.pb.h"
#include "protocol/merchant.pb.h"
#include "protocol/mining.pb.h"
#include "protocol/temple.pb.h"
#include "protocol/troop.pb.h"
#include "rig/exploring.h"
#include "rig/journey.h"
#include "rig/mine.h"
#include "rig/recruiting.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "scene/battle_room.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"
#include "ui/mercenary/mercenary_sort_panel.h"

namespace game {
namespace {

using client_constants::NOVICE_TRIGGER_TYPE;
using rules::PERMANENT_MARK;
using rules::RESOURCE_TYPE;
using testing::ElementsAre;

constexpr engine::Vec2 kMainTab{55, 53};
constexpr engine::Vec2 kMiningTab{265, 53};
constexpr engine::Vec2 kArenaTab{372, 53};
constexpr engine::Vec2 kRecruitTab{480, 39};
constexpr engine::Vec2 kMercenaryTab{586, 53};
constexpr int kLastMaze = 100020;
constexpr int kLastLessonMaze = 100045;
constexpr int kFirstNewPlaces = 100012;
constexpr int kFirstDefeat = 100005;

// The shipped conditions over lessons of one frame each, which note the lesson that would start and
// leave the screens to the test.
class NotedLessons : public NoviceSubScene {
 public:
  using NoviceSubScene::NoviceSubScene;

  bool Trigger(NOVICE_TRIGGER_TYPE type, int parameter) override {
    if (!NoviceSubScene::Trigger(type, parameter)) return false;
    started.push_back(*cur_group());
    return true;
  }
  void Show() override {}

  std::vector<int> started;
};

// The feature that each lesson shows, which must be open when it starts.
const std::multimap<int, PERMANENT_MARK> kLessonMarks = {
    {3, PERMANENT_MARK::alloc_exp},  {11, PERMANENT_MARK::alloc_exp},     {16, PERMANENT_MARK::alloc_exp},
    {4, PERMANENT_MARK::mercenary},  {18, PERMANENT_MARK::mercenary},     {9, PERMANENT_MARK::explore_box},
    {5, PERMANENT_MARK::recruit},    {6, PERMANENT_MARK::destiny_weapon}, {7, PERMANENT_MARK::arena},
    {8, PERMANENT_MARK::mining},     {8, PERMANENT_MARK::forge},          {10, PERMANENT_MARK::wakeup},
    {19, PERMANENT_MARK::mercenary}, {19, PERMANENT_MARK::fire},          {12, PERMANENT_MARK::recruit},
    {12, PERMANENT_MARK::temple},    {13, PERMANENT_MARK::arena},         {13, PERMANENT_MARK::ladder},
    {14, PERMANENT_MARK::mining},    {14, PERMANENT_MARK::quary},         {20, PERMANENT_MARK::mercenary},
    {15, PERMANENT_MARK::merchant},
};

class NewPlayer : public fixture::GameTest {
 protected:
  NewPlayer() {
    player.scene_manager().screens().SetNovice<NotedLessons>();
    player.scene_manager().screens().SetBattleRoom<rig::HeldRoom>();
    rig::EnterWorld(player, true);
    std::string script = "{";
    for (int lesson = 1; lesson <= 20; ++lesson) {
      script += (lesson > 1 ? "," : "") + fmt::format(R"("{}": [{{"mask_info": {{}}}}])", lesson);
    }
    Lessons().UseScript(
        ParseNoviceScript("lessons", script + "}", player.services().i18n, player.scene_manager().screens()));
  }

  NotedLessons& Lessons() { return dynamic_cast<NotedLessons&>(*Scene().novice()); }
  WorldScene& Scene() { return dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()); }
  Troop& troop() { return *player.mirrors().troop; }
  int64_t Amount(RESOURCE_TYPE type) { return player.mirrors().resource->GetResourceNum(type); }

  template <class Reply>
  Reply Answer() {
    world.Settle();
    const auto replies = player.wire().Seen<Reply>();
    if (replies.empty())
      throw engine::Error("no reply " + protocol::NameOf(Reply{}) + "; " +
                          fmt::format("{}", fmt::join(player.TakePrompts(), ", ")));
    Reply reply = replies.back();
    player.wire().ForgetTraffic();
    return reply;
  }

  // Takes the current maze's event on. The lessons that this started, in order.
  std::vector<int> TakeOnEvent() {
    const size_t before = Lessons().started.size();
    rig::TakeOnEvent(player);
    return {Lessons().started.begin() + static_cast<ptrdiff_t>(before), Lessons().started.end()};
  }

  void TakeRewards() {
    rig::TakeRewards(player);
    if (player.FindShown("dim_layer") == nullptr) return;
    rig::WatchReveal(player);
    rig::TakeRewards(player);
  }

  const Formation& Members() { return troop().GetFormationMercenaryList(); }
  // The first of the choose list, among those out of the formation.
  Mercenary Spare() {
    MercenaryList list;
    for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
      if (!Troop::MercenaryIsInFormation(*mercenary, troop().GetCurFormationId())) list.push_back(mercenary);
    }
    MercenarySortPanel::SortList(client_constants::SORT_TYPE::quality, list);
    return list.empty() ? nullptr : list.front();
  }
  void LevelUp(const Mercenary& mercenary, int levels) {
    for (int level = 0; level < levels; ++level) {
      const int before = mercenary->level;
      ASSERT_TRUE(troop().AllocMercenaryExp(mercenary->instance_id, 1)) << "level " << level + 1;
      EXPECT_EQ(Answer<pb::AllocMercenaryExpRet>().result(), "success");
      EXPECT_EQ(troop().GetMercenaryInfo(mercenary->instance_id)->level, before + 1);
    }
  }
  void Place(int members) {
    ASSERT_EQ(Members().size(), members - 1);
    const Mercenary spare = Spare();
    ASSERT_NE(spare, nullptr) << "no one to place";
    troop().InsertMercenaryToFormation(troop().GetCurFormationId(), spare->instance_id);
    EXPECT_EQ(Answer<pb::InsertFormationRet>().result(), "success");
    ASSERT_EQ(Members().size(), members);
    EXPECT_EQ(Members().back()->instance_id, spare->instance_id);
  }

  void Lesson(int lesson);
  void Mine();
  void Quarry();
  // Digs on from the tunnel's end until a golem shows. Whether one did.
  bool DigToAGolem();

  rig::Player& player = world.AddPlayer();
  Adventure& adventure = *player.mirrors().adventure;
};

void NewPlayer::Lesson(int lesson) {
  SCOPED_TRACE("lesson " + std::to_string(lesson));
  User& user = *player.mirrors().user;
  for (auto [at, end] = kLessonMarks.equal_range(lesson); at != end; ++at) {
    EXPECT_TRUE(user.GetPermanentMark(at->second)) << rules::NameOf(at->second);
  }
  switch (lesson) {
    case 2:
      adventure.EnterNextMaze();
      EXPECT_EQ(Answer<pb::EnterAdventureMazeRet>().result(), "success");
      break;
    case 3: LevelUp(Members().at(0), 5); break;
    case 11:
    case 16: LevelUp(Members().at(0), 1); break;
    case 4:
      Place(2);
      LevelUp(Members().at(1), 1);
      break;
    case 18: Place(3); break;
    case 9: {
      ASSERT_GT(adventure.GetCurMazeInfo()->box_num, 0);
      adventure.OpenBox();
      EXPECT_GT(Answer<pb::OpenBoxRet>().open_box_num(), 0);
      ASSERT_FALSE(player.mirrors().bag->GetItemList().empty());
      player.mirrors().bag->UseItem(player.mirrors().bag->GetItemList().front().item_id);
      EXPECT_EQ(Answer<pb::UseItemRet>().result(), "success");
      break;
    }
    case 5: {
      ASSERT_EQ(Members().size(), 3);
      std::set<int> met;
      for (const auto& [id, mercenary] : troop().GetMercenaryList()) met.insert(mercenary->template_id);
      EXPECT_GE(Amount(RESOURCE_TYPE::gold_coin), user.GetRecruitCost());
      EXPECT_GE(Amount(RESOURCE_TYPE::blood_diamond), 60);
      EXPECT_GE(troop().GetCampCapacity() - troop().GetCurMercenaryNum(), 2);
      // Each door's reveal introduces its recruit, as it does for one that the player never had.
      for (const Troop::Door door : {Troop::Door::recruiting_door, Troop::Door::hero_door}) {
        std::set<int> before;
        for (const auto& [id, mercenary] : troop().GetMercenaryList()) before.insert(id);
        troop().RecruitMercenary(door);
        ASSERT_EQ(Answer<pb::RecruitMercenaryRet>().result(), "success") << rules::NameOf(door);
        TakeRewards();
        for (const auto& [id, mercenary] : troop().GetMercenaryList()) {
          if (!before.contains(id)) {
            EXPECT_TRUE(met.insert(mercenary->template_id).second) << rules::NameOf(door);
          }
        }
      }
      EXPECT_NE(Spare(), nullptr) << "a fourth for the formation";
      break;
    }
    case 6: {
      DestinyWeapon& weapons = *player.mirrors().destiny_weapon;
      ASSERT_TRUE(weapons.IsWeaponActived(6));
      ASSERT_FALSE(weapons.IsWeaponEquipped(6));
      weapons.Equip(6);
      EXPECT_EQ(Answer<pb::ChooseDestinyWeaponRet>().cur_weapon_id(), 6);
      EXPECT_TRUE(weapons.IsWeaponEquipped(6));
      break;
    }
    case 7:
      player.mirrors().arena->Query();
      EXPECT_FALSE(Answer<pb::QueryArenaRivalRet>().rival().empty());
      break;
    case 8: Mine(); break;
    case 19:
      // The hub's entry that the lesson presses is the dismissal.
      player.Tap(kMercenaryTab);
      world.Settle();
      player.Tap({320, 478});
      world.Settle();
      EXPECT_NE(player.FindShown("recovery_price_bg"), nullptr);
      break;
    case 12: {
      player.Tap(kRecruitTab);
      world.Settle();
      ASSERT_NE(player.FindShown("temple_recruit_btn"), nullptr);
      EXPECT_EQ(player.FindShown("magic_recruit_btn"), nullptr) << "a magic door would move the temple's row";
      player.Tap({320, 340});
      EXPECT_FALSE(Answer<pb::QueryTempleMercenaryRet>().mercenarys().empty());
      break;
    }
    case 13:
      player.Tap(kArenaTab);
      world.Settle();
      player.Tap({320, 685});
      EXPECT_FALSE(Answer<pb::QueryLadderInfoRet>().rival().empty());
      break;
    case 14: Quarry(); break;
    case 20: {
      // The second difficulty of the area on show, and its first maze.
      const int area = adventure.cur_area_id();
      ASSERT_TRUE(adventure.IsDifficultyUnlocked(area, rules::AREA_DIFFICULTY_LEVEL::normal)) << "area " << area;
      const rules::AdventureMazeRow* first = player.services().config_manager().area_info_config.At(area).FindMaze(
          rules::AREA_DIFFICULTY_LEVEL::normal, rules::MAZE_TYPE::exp);
      ASSERT_NE(first, nullptr);
      adventure.EnterMaze(first->ID);
      EXPECT_EQ(Answer<pb::EnterAdventureMazeRet>().result(), "success");
      EXPECT_EQ(adventure.cur_maze_id(), first->ID);
      break;
    }
    case 15:
      player.Tap(kMainTab);
      world.Settle();
      player.Tap({368, 886});
      world.Settle();
      ASSERT_EQ(player.wire().Seen<pb::QueryMerchant>().size(), 1);
      EXPECT_GT(player.mirrors().merchant->GetOrderNum(), 0);
      break;
    default: break;
  }
}

// The mine's tools and the first quarry project, as the lesson presses them: four uses of the tool that brings
// digs, then the project of the first depth and duration.
void NewPlayer::Quarry() {
  Mining& mining = *player.mirrors().mining;
  const int64_t tools = Amount(RESOURCE_TYPE::ultimate_tool);
  ASSERT_GE(tools, 4);
  player.Tap(kMiningTab);
  world.Settle();
  player.Tap({159, 1022});
  world.Settle();
  for (int use = 0; use < 4; ++use) {
    const int digs = mining.dig_count();
    player.Tap({512, 684});
    EXPECT_EQ(Answer<pb::UseMiningToolRet>().result(), "success") << "use " << use + 1;
    EXPECT_GT(mining.dig_count(), digs) << "use " << use + 1;
  }
  EXPECT_EQ(Amount(RESOURCE_TYPE::ultimate_tool), tools - 4);
  player.Tap({588, 921});
  world.Settle();

  const rules::MiningQuarryRow& project = player.services().config_manager().mining_quarry_config.At(1);
  EXPECT_GE(mining.dig_count(), project.dig_count);
  EXPECT_GE(Amount(RESOURCE_TYPE::tnt), project.tnt_count);
  player.Tap({482, 191});
  world.Settle();
  player.Tap({486, 835});
  world.Settle();
  player.Tap({449, 267});
  const auto added = Answer<pb::AddMiningProjectRet>();
  EXPECT_EQ(added.result(), "success");
  EXPECT_EQ(added.project_list_size(), 1);
  player.TakePrompts();
}

bool NewPlayer::DigToAGolem() {
  Mining& mining = *player.mirrors().mining;
  player.Tap(kMiningTab);
  world.Settle();
  constexpr int kMostDigs = 200;
  for (int dug = 0; dug < kMostDigs && std::ranges::count(Lessons().started, 17) == 0; ++dug) {
    if (mining.dig_count() == 0) world.Skip(mining.max_recover_time() + 1);
    bool sent = false;
    for (const rules::Cell cell : rig::DiggableDeepestFirst(mining)) {
      if ((sent = mining.DigOrCollectBlock(cell.x, cell.y))) {
        world.Settle();
        world.RunUntil([&] { return mining.GetDigTime().left <= 0; }, 3600);
        mining.DigOrCollectBlock(cell.x, cell.y);
        world.Settle();
        break;
      }
      player.TakePrompts();
    }
    player.TakePrompts();
    if (!sent) return false;
  }
  player.TakePrompts();
  return std::ranges::count(Lessons().started, 17) > 0;
}

// The first mine, as the lesson takes it: two blocks below the entrance dug and collected, each dig over
// within a second; then both forges, for the leader and for the second of the roster.
void NewPlayer::Mine() {
  Mining& mining = *player.mirrors().mining;
  player.wire().ForgetTraffic();
  player.Tap(kMiningTab);
  world.Settle();
  ASSERT_EQ(player.wire().Seen<pb::QueryMiningBlockInfoRet>().size(), 1);
  EXPECT_EQ(mining.golem_num(), 0);
  for (const auto& [dig, collect] : {std::pair<engine::Vec2, engine::Vec2>{{155, 400}, {155, 400}},
                                     std::pair<engine::Vec2, engine::Vec2>{{155, 452}, {170, 452}}}) {
    player.Tap(dig);
    EXPECT_EQ(Answer<pb::DigBlockRet>().result(), "success");
    world.Run(1);
    player.Tap(collect);
    EXPECT_EQ(Answer<pb::CollectMineRet>().result(), "success");
  }
  EXPECT_EQ(mining.golem_num(), 0) << "a golem would have its own lesson";
  player.TakePrompts();

  DestinyWeapon& weapons = *player.mirrors().destiny_weapon;
  const int weapon_level = weapons.GetWeaponLevel();
  ASSERT_TRUE(weapons.CheckForgeResource());
  weapons.ForgeWeapon();
  EXPECT_EQ(Answer<pb::ForgeDestinyWeaponRet>().result(), "success");
  EXPECT_EQ(weapons.GetWeaponLevel(), weapon_level + 1);

  MercenaryList roster;
  for (const auto& [id, mercenary] : troop().GetMercenaryList()) roster.push_back(mercenary);
  MercenarySortPanel::SortList(client_constants::SORT_TYPE::quality, roster);
  ASSERT_TRUE(roster.at(0)->is_leader);
  const Mercenary second = roster.at(1);
  const int level = second->weapon_lv;
  ASSERT_TRUE(troop().CheckForgeWeaponResource(level, false));
  troop().ForgeWeapon(second->instance_id);
  const auto forged = Answer<pb::ForgeMercenaryWeaponRet>();
  EXPECT_EQ(forged.result(), "success");
  EXPECT_EQ(troop().GetMercenaryInfo(second->instance_id)->weapon_lv, level + 1);
  player.TakePrompts();
}

// One new player through the first twenty mazes in order, then on to maze 45, doing only what the lessons showed,
// with nothing given but time: each lesson starts on the win that opens its feature, finds what it presses for, and
// leaves its mark on the server.
TEST_F(NewPlayer, MeetsEachLessonWithWhatItNeeds) {
  EXPECT_THAT(Lessons().started, ElementsAre(1));
  rig::OpenExploring(player);
  constexpr int kMostTries = 48;
  for (int losses = 0;;) {
    const int maze = adventure.cur_maze_id();
    const bool recruits_came = std::ranges::count(Lessons().started, 5) > 0;
    if (recruits_came) rig::Strengthen(player, false);
    for (const int lesson : TakeOnEvent()) Lesson(lesson);
    if (HasFatalFailure()) return;
    if (player.FindShown("explore/clip_layer") == nullptr) rig::OpenExploring(player);
    if (!adventure.IsMazeClear(maze)) {
      ASSERT_LT(++losses, kMostTries) << "never won " << maze;
      world.Skip(3600);
      continue;
    }
    // No wall: each maze falls at the first or second try, but for the boss whose defeat teaches the first lesson
    // of losing.
    if (maze != kFirstDefeat) {
      EXPECT_LE(losses, 1) << "lost " << losses << " times in " << maze;
    }
    losses = 0;
    // The formation's first new places come with a newcomer to fill one, and the mercenary tab says so.
    if (maze == kFirstNewPlaces) {
      EXPECT_EQ(troop().GetFormationCapacity(), 8);
      EXPECT_GT(troop().GetCurMercenaryNum(), std::ssize(Members()));
      EXPECT_NE(player.FindShown("remind_icon6"), nullptr);
    }
    if (maze == kLastMaze) break;
    // Short of the next maze's battle points, one explores on and grows.
    for (int tries = 0; adventure.cur_maze_id() == maze; ++tries) {
      ASSERT_LT(tries, kMostTries) << "never strong enough to leave " << maze;
      if (tries > 0) {
        world.Skip(4 * 3600);
        rig::Strengthen(player, false);
      }
      adventure.EnterNextMaze();
      world.Settle();
    }
    player.TakePrompts();
  }
  // The defeat in the first area comes at its boss, after the first levelling and before the companions.
  EXPECT_THAT(Lessons().started, ElementsAre(1, 2, 3, 11, 16, 4, 18, 9, 5, 6, 7, 8, 10));

  // From here the player plays every feature as it opens, the weakest maze first, but only in the ways that the
  // lessons showed.
  rig::Journey journey(player, rig::Journey::Style::taught);
  constexpr double kMostDays = 3;
  const size_t first_twenty = Lessons().started.size();
  while (!adventure.IsMazeClear(kLastLessonMaze)) {
    ASSERT_LT(journey.Now().day, kMostDays) << "still in " << adventure.cur_maze_id();
    const size_t before = Lessons().started.size();
    journey.Step();
    for (size_t at = before; at < Lessons().started.size(); ++at) Lesson(Lessons().started[at]);
    if (HasFatalFailure()) return;
  }
  std::vector<int> later(Lessons().started.begin() + static_cast<ptrdiff_t>(first_twenty), Lessons().started.end());
  std::erase(later, 17);
  EXPECT_THAT(later, ElementsAre(19, 12, 13, 14, 20, 15));
  ASSERT_TRUE(DigToAGolem());

  // The first defeat and the first golem are marked in the client alone: the next login brings the server's marks,
  // without them, and each lesson may play once more.
  User& user = *player.mirrors().user;
  ASSERT_TRUE(user.GetPermanentMark(PERMANENT_MARK::first_battle_failure));
  ASSERT_TRUE(user.GetPermanentMark(PERMANENT_MARK::first_discover_golem));
  rig::SignInAgain(player);
  world.Settle();
  EXPECT_FALSE(user.GetPermanentMark(PERMANENT_MARK::first_battle_failure));
  EXPECT_FALSE(user.GetPermanentMark(PERMANENT_MARK::first_discover_golem));

  // The long form plays on as the lessons taught, over every easy maze, within four months:
  //   CRAGWANDER_JOURNEY=all build/tests/tutorial_tests --gtest_filter=NewPlayer.*
  if (std::getenv("CRAGWANDER_JOURNEY") == nullptr) return;
  rig::ReturnToExploring(player);
  rig::Journey onward(player, rig::Journey::Style::taught);
  constexpr int kEasyMazes = rules::MAX_AREA_NUM * rules::NumberOf(rules::MAZE_TYPE::boss);
  constexpr double kAllDays = 120;
  onward.PlayUntil([](const rig::Milestone& now) { return now.easy_cleared >= kEasyMazes; }, kAllDays);
  EXPECT_LE(onward.curve().back().day, kAllDays);
}

}  // namespace
}  // namespace game
