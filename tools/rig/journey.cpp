#include "rig/journey.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/node.h"
#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/check_in.h"
#include "logic/destiny_weapon.h"
#include "logic/ladder.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "logic/temple.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rig/exploring.h"
#include "rig/recruiting.h"
#include "rig/world.h"
#include "rules/config_manager.h"
#include "rules/mazes.h"

namespace rig {
namespace {

using game::Mercenary;
using rules::PERMANENT_MARK;
using rules::RESOURCE_TYPE;

constexpr double kDay = 86400;
constexpr double kLeaveTry = 0.5;
constexpr int kFirstNormalMaze =
    rules::kFirstMazeId + rules::MAX_AREA_NUM * rules::NumberOf(rules::MAZE_TYPE::boss);
// Waiting to grow, in the maze to be fought next, whose income is the best at hand.
constexpr double kGrowingWait = 3600;
// Or longer, when the troop is far from a match.
constexpr double kLongGrowingWait = 4 * 3600;
constexpr double kFarBehind = 0.7;
// An opponent this much stronger is still worth a try: battles are not settled by the figures alone.
constexpr double kDaring = 0.9;
// Recruits keep this much gold back for the attempts at the events.
constexpr int kAttemptsInReserve = 4;
constexpr int kMostDigsAtOnce = 30;
// Free places that the camp keeps for recruits.
constexpr int kCampRoom = 5;

// A run that goes this long without a maze cleared, and without its battle points growing by a hundredth, is stuck.
constexpr double kStuckDays = 10;
constexpr double kGrowth = 1.01;

// The order of the roster list: quality, then strength.
bool Before(const Mercenary& a, const Mercenary& b) {
  if (a->is_leader != b->is_leader) return a->is_leader;
  if (a->template_info->quality != b->template_info->quality)
    return a->template_info->quality > b->template_info->quality;
  return a->battle_point > b->battle_point;
}

std::vector<Mercenary> Ranked(const game::Troop& troop) {
  std::vector<Mercenary> roster;
  for (const auto& [id, mercenary] : troop.GetMercenaryList()) roster.push_back(mercenary);
  std::ranges::sort(roster, Before);
  return roster;
}

void EndHeldBattle(Player& player) {
  player.world().Settle();
  player.services().graphic.DispatchEvent(game::event::HideBattleRoom{});
  player.world().Settle();
}

}  // namespace

void HeldRoom::Init() {
  SetRootNode(engine::Make<engine::Node>(engine()));
  MakeEventDispatcher();
}

void HeldRoom::Show(const game::event::ShowBattleRoom& battle) {
  battle_ = battle;
  root().SetVisible(true);
}

void HeldRoom::Hide() {
  root().SetVisible(false);
  if (auto callback = std::exchange(battle_.callback, nullptr)) callback();
}

bool TakeOnEvent(Player& player) {
  game::Adventure& adventure = *player.mirrors().adventure;
  const rules::AdventureMazeRow& maze = *adventure.cur_maze_template_info();
  player.world().Skip(std::max<double>(maze.event_time + 1, adventure.GetCurEventCD() + 1));
  player.world().Settle();
  player.wire().ForgetTraffic();
  if (!adventure.SolveEvent(maze.event_id)) {
    throw engine::Error(
        fmt::format("the event of {} cannot be taken on: {}", maze.ID, fmt::join(player.TakePrompts(), ", ")));
  }
  EndHeldBattle(player);
  TakeRewards(player);
  if (player.FindShown("dim_layer") != nullptr) {
    WatchReveal(player);
    TakeRewards(player);
  }
  return adventure.IsMazeClear(maze.ID);
}

void Strengthen(Player& player, bool swaps) {
  game::Adventure& adventure = *player.mirrors().adventure;
  game::Troop& troop = *player.mirrors().troop;
  if (adventure.GetCurMazeInfo()->box_num > 0) {
    adventure.OpenBox();
    player.world().Settle();
    TakeRewards(player);
  }
  // The best of the roster stand in the formation, the leader always.
  const int formation = troop.GetCurFormationId();
  const std::vector<Mercenary> roster = Ranked(troop);
  const auto places = static_cast<size_t>(troop.GetFormationCapacity());
  for (size_t rank = 0; rank < roster.size() && rank < places; ++rank) {
    const Mercenary& best = roster[rank];
    if (game::Troop::MercenaryIsInFormation(*best, formation)) continue;
    const game::Formation& members = troop.GetFormationMercenaryList();
    if (members.size() < places) {
      troop.InsertMercenaryToFormation(formation, best->instance_id);
    } else if (swaps) {
      const auto worst = std::ranges::max_element(members, Before);
      troop.ReplaceDownMercenaryFromFormation(formation, (*worst)->instance_id, best->instance_id);
    }
    player.world().Settle();
  }
  // Levels go first to the lowest, in steps that shrink as the experience runs out.
  for (const int levels : {20, 5, 1}) {
    for (bool levelled = true; levelled;) {
      levelled = false;
      game::Formation members = troop.GetFormationMercenaryList();
      std::ranges::sort(members, {}, [](const Mercenary& member) { return member->level; });
      for (const Mercenary& member : members) {
        const int before = member->level;
        if (!troop.AllocMercenaryExp(member->instance_id, levels)) continue;
        player.world().Settle();
        levelled |= member->level > before;
      }
    }
  }
  player.TakePrompts();
}

Journey::Journey(Player& player, Style style)
    : player_(player),
      style_(style),
      adventure_(*player.mirrors().adventure),
      troop_(*player.mirrors().troop),
      start_(player.world().now()) {}

bool Journey::IsOpen(PERMANENT_MARK mark) const { return player_.mirrors().user->GetPermanentMark(mark); }

int64_t Journey::OpponentBp(int maze_id) const {
  return OpponentBpOfEvent(player_.services().config_manager().adventure_maze_config.At(maze_id).event_id);
}

int64_t Journey::OpponentBpOfEvent(int event_id) const {
  const rules::ConfigManager& tables = player_.services().config_manager();
  return tables.monster_config.At(tables.event_config.At(event_id).monster_id).battle_point;
}

int64_t Journey::TroopBp() const {
  troop_.CalcTroopBP();
  return troop_.GetTroopBP();
}

int Journey::NextMaze() const {
  const rules::ConfigManager& tables = player_.services().config_manager();
  int best = 0;
  for (const auto& [id, maze] : adventure_.GetMazeList()) {
    if (adventure_.IsMazeClear(id)) continue;
    const int64_t limit = rules::EntryBpLimit(tables, tables.adventure_maze_config.At(id));
    if (adventure_.IsMazeNew(id) && limit > TroopBp()) continue;
    if (best == 0 || OpponentBp(id) < OpponentBp(best)) best = id;
  }
  return best;
}

Milestone Journey::Now() const {
  Milestone now{.day = (player_.world().now() - start_) / kDay,
                .maze_id = adventure_.cur_maze_id(),
                .battle_point = TroopBp(),
                .formation_places = troop_.GetFormationCapacity()};
  for (const auto& [id, maze] : adventure_.GetMazeList()) {
    if (!adventure_.IsMazeClear(id)) continue;
    ++now.cleared;
    now.easy_cleared += id < kFirstNormalMaze;
  }
  return now;
}

bool Headway::Note(const Milestone& now) {
  strongest_ = std::max(strongest_, now.battle_point);
  if (now.cleared > moved_.cleared ||
      static_cast<double>(strongest_) >= kGrowth * static_cast<double>(moved_.battle_point)) {
    moved_ = now;
    moved_.battle_point = strongest_;
  }
  return now.day - moved_.day <= kStuckDays;
}

void Journey::PlayUntil(const std::function<bool(const Milestone&)>& done, double days) {
  Headway headway(Now());
  for (Milestone now = Now(); !done(now); now = Now()) {
    if (now.day > days) {
      throw engine::Error(fmt::format("after {:.1f} days: {} mazes cleared, {} easy, battle points {}", now.day,
                                      now.cleared, now.easy_cleared, now.battle_point));
    }
    if (!headway.Note(now)) {
      const int next = NextMaze();
      throw engine::Error(
          fmt::format("stuck: no maze cleared and no battle points gained from day {:.1f} to {:.1f}: {} mazes "
                      "cleared, {} easy; battle points {} at best and {} now, against {} for maze {}, the weakest "
                      "open one",
                      headway.moved().day, now.day, now.cleared, now.easy_cleared, headway.strongest(),
                      now.battle_point, next == 0 ? 0 : OpponentBp(next), next));
    }
    Step();
  }
}

bool Journey::Step() {
  Grow();
  const int next = NextMaze();
  if (next != 0 && next != adventure_.cur_maze_id()) {
    adventure_.EnterMaze(next);
    player_.world().Settle();
  }
  const bool worth_a_try =
      !adventure_.IsMazeClear(adventure_.cur_maze_id()) &&
      static_cast<double>(TroopBp()) >= kDaring * static_cast<double>(OpponentBp(adventure_.cur_maze_id())) &&
      adventure_.CheckEventCost(adventure_.cur_maze_template_info()->event_id) && HasRoomForEvents();
  if (!worth_a_try) {
    const bool far_behind =
        static_cast<double>(TroopBp()) < kFarBehind * static_cast<double>(OpponentBp(adventure_.cur_maze_id()));
    player_.world().Skip(far_behind ? kLongGrowingWait : kGrowingWait);
    player_.world().Settle();
    return false;
  }
  // The event is taken on where a player takes it on, from the exploring screen, whichever screen the growing
  // left open: a lesson that the win starts points at that screen.
  ReturnToExploring(player_);
  const bool cleared = TakeOnEvent(player_);
  if (cleared) curve_.push_back(Now());
  player_.TakePrompts();
  return cleared;
}

void Journey::Grow() {
  const bool careful = style_ == Style::careful;
  if (careful) Claim();
  Unpack();
  if (IsOpen(PERMANENT_MARK::recruit)) Recruit();
  Strengthen(player_, careful);
  Forge();
  Trade();
  if (IsOpen(PERMANENT_MARK::mining)) Dig();
  if (IsOpen(PERMANENT_MARK::arena)) {
    Duel();
    SpendMedals();
  }
  player_.TakePrompts();
}

void Journey::Claim() {
  game::Achievement& achievements = *player_.mirrors().achievement;
  for (const auto type : std::vector(achievements.GetCompleteList())) {
    achievements.Complete(type);
    player_.world().Settle();
    TakeRewards(player_);
  }
  game::CheckIn& check_in = *player_.mirrors().check_in;
  if (!check_in.AlreadyCheckin()) {
    check_in.Take();
    player_.world().Settle();
    TakeRewards(player_);
  }
  game::Mail& mail = *player_.mirrors().mail;
  for (const char* box : {"system_not_read", "friend_not_read"}) {
    const game::Mail::List* unread = mail.GetMailList(box);
    for (const game::MailPtr& letter : unread ? game::Mail::List(*unread) : game::Mail::List{}) {
      mail.OpenMail(*letter);
      player_.world().Settle();
      TakeRewards(player_);
    }
  }
}

void Journey::Unpack() {
  game::Bag& bag = *player_.mirrors().bag;
  for (const game::ItemInfo& item : std::vector(bag.GetItemList())) {
    bag.UseItem(item.item_id);
    player_.world().Settle();
    TakeRewards(player_);
    if (player_.FindShown("dim_layer") != nullptr) WatchReveal(player_);
  }
  // What cannot be used waits in a larger bag, for the events ask for room.
  if (style_ == Style::careful && !HasRoomForEvents()) {
    bag.UpgradeBag();
    player_.world().Settle();
    TakeRewards(player_);
  }
  player_.TakePrompts();
}

void Journey::Recruit() {
  using Door = game::Troop::Door;
  const rules::ConfigManager& tables = player_.services().config_manager();
  const rules::AdventureMazeRow& maze = tables.adventure_maze_config.At(adventure_.cur_maze_id());
  const rules::Price attempt = rules::EventPrice(tables.event_config.At(maze.event_id), 0);
  const int64_t reserve = attempt.empty() ? 0 : kAttemptsInReserve * attempt.front().amount;
  // The camp makes room by letting the weakest of those who stand in no formation go, for what they leave.
  if (IsOpen(PERMANENT_MARK::fire) && troop_.GetCampCapacity() - troop_.GetCurMercenaryNum() < kCampRoom) {
    std::vector<int> leaving;
    const std::vector<Mercenary> roster = Ranked(troop_);
    const int most = 2 * kCampRoom;
    for (auto at = roster.rbegin(); at != roster.rend() && std::ssize(leaving) < most; ++at) {
      if ((*at)->formation_info == 0 && (*at)->template_info->can_fire) leaving.push_back((*at)->instance_id);
    }
    troop_.FireMercenary(leaving);
    player_.world().Settle();
    TakeRewards(player_);
  }
  for (const Door door : {Door::hero_door, Door::recruiting_door}) {
    for (int hires = 0; hires < 10 && troop_.GetCurMercenaryNum() < troop_.GetCampCapacity(); ++hires) {
      const rules::Cost cost = troop_.GetDoorCost(door);
      const int64_t kept = cost.type == RESOURCE_TYPE::gold_coin ? reserve : 0;
      if (player_.mirrors().resource->GetResourceNum(cost.type) < cost.amount + kept) break;
      troop_.RecruitMercenary(door);
      player_.world().Settle();
      TakeRewards(player_);
      if (player_.FindShown("dim_layer") != nullptr) WatchReveal(player_);
      TakeRewards(player_);
    }
  }
}

bool Journey::HasRoomForEvents() const {
  return player_.mirrors().bag->GetSpaceCount() >= rules::EVENT_MAX_BAG_SPACE_COUNT;
}

void Journey::Forge() {
  // The ore goes to a larger bag first, when the bag is too full for the events.
  const bool forges = IsOpen(PERMANENT_MARK::forge) && HasRoomForEvents();
  for (const Mercenary& member : game::Formation(troop_.GetFormationMercenaryList())) {
    if (IsOpen(PERMANENT_MARK::wakeup)) troop_.UpgradeMercenaryWakeup(member->instance_id);
    if (forges && !member->is_leader) troop_.ForgeWeapon(member->instance_id);
    player_.world().Settle();
  }
  game::DestinyWeapon& weapons = *player_.mirrors().destiny_weapon;
  if (IsOpen(PERMANENT_MARK::destiny_weapon) && weapons.CheckForgeResource()) {
    weapons.ForgeWeapon();
    player_.world().Settle();
  }
  player_.TakePrompts();
}

bool Journey::Affords(int resource, int64_t amount) const {
  const auto type = rules::FromNumber<RESOURCE_TYPE>(resource);
  return amount <= 0 || (type && player_.mirrors().resource->GetResourceNum(*type) >= amount);
}

void Journey::Trade() {
  // The merchant's orders that the stock pays for, and the bonus once all are done.
  if (IsOpen(PERMANENT_MARK::merchant)) {
    game::Merchant& merchant = *player_.mirrors().merchant;
    merchant.Query();
    player_.world().Settle();
    for (int position = 1; position <= merchant.GetOrderNum(); ++position) {
      const pb::OrderInfo& order = *merchant.GetOrderInfo(position);
      if (order.is_done() || !Affords(order.need_type1(), order.need_num1()) ||
          !Affords(order.need_type2(), order.need_num2()))
        continue;
      merchant.Exchange(order.order_id());
      player_.world().Settle();
      TakeRewards(player_);
    }
    if (merchant.CanCollectSoulChip()) {
      merchant.CollectSoulChip();
      player_.world().Settle();
      TakeRewards(player_);
    }
  }
  // The quarry's first project whenever its slot is free, before the digs go to the tunnel.
  game::Mining& mining = *player_.mirrors().mining;
  if (IsOpen(PERMANENT_MARK::quary)) {
    if (mining.IsProjectCompleted()) {
      mining.GetProjectReward();
      player_.world().Settle();
      TakeRewards(player_);
    }
    if (mining.GetProjectInfo(1) == nullptr && mining.AddProject(1)) player_.world().Settle();
  }
  // The day's best offer of the temple that the soul chips pay for.
  if (IsOpen(PERMANENT_MARK::temple) && troop_.GetCurMercenaryNum() < troop_.GetCampCapacity()) {
    game::Temple& temple = *player_.mirrors().temple;
    temple.MercenaryQuery();
    player_.world().Settle();
    const game::TempleOffer* best = nullptr;
    int best_id = 0;
    for (const auto& [template_id, offer] : temple.GetTempleMercenarys()) {
      if (!Affords(NumberOf(RESOURCE_TYPE::soul_chip), offer.new_price) ||
          (best != nullptr && best->new_quality >= offer.new_quality))
        continue;
      best = &offer;
      best_id = template_id;
    }
    if (best != nullptr) {
      temple.RecruitMercenary(best_id);
      player_.world().Settle();
      TakeRewards(player_);
      if (player_.FindShown("dim_layer") != nullptr) WatchReveal(player_);
    }
  }
  player_.TakePrompts();
}

void Journey::Dig() {
  game::Mining& mining = *player_.mirrors().mining;
  if (mining.GetBlockList().blocks().empty()) {
    mining.QueryBlockInfo();
    player_.world().Settle();
  }
  using rules::BLOCK_TYPE;
  const rules::ConfigManager& tables = player_.services().config_manager();
  const rules::MiningPickaxeRow& pickaxe = tables.mining_pickaxe_config.At(mining.pickaxe_id());
  // The golems beside the tunnel that are worth a try, as the events' opponents are, for the cores that wake
  // mercenaries; then ore, then the deepest block that the pickaxe breaks. No other fight, and no rock that asks
  // first.
  const auto beats_golems = [&] {
    const int64_t golem_bp = OpponentBpOfEvent(NumberOf(rules::MINING_EVENT_TYPE_ID::golem) + mining.golem_lv());
    return static_cast<double>(TroopBp()) >= kDaring * static_cast<double>(golem_bp);
  };
  // Each golem beaten makes the next one stronger. Once they have outgrown the troop, a new mine as soon as one may
  // be had, whose golems start weak again.
  if (!beats_golems() && mining.CheckRefreshArea()) {
    mining.RefreshArea();
    player_.world().Settle();
  }
  const bool golems = beats_golems();
  std::vector<std::pair<int, rules::Block>> ranked;
  for (const rules::Block& block : mining.GetBlockList().blocks()) {
    const auto kind = static_cast<BLOCK_TYPE>(block.kind);
    const rules::MiningDigInfoRow* row = tables.mining_dig_info_config.Find(block.kind);
    if (row == nullptr || kind == BLOCK_TYPE::empty || !mining.GetBlockList().HasEmptyNeighbour(block.cell))
      continue;
    if (kind == BLOCK_TYPE::golem) {
      if (golems) ranked.emplace_back(2, block);
    } else if (row->YieldsTo(pickaxe) && kind != BLOCK_TYPE::golem_nightmare && kind != BLOCK_TYPE::golem_dark &&
               !rules::IsBoss(kind) && kind != BLOCK_TYPE::rock_purple_gold) {
      ranked.emplace_back(row->can_collect == rules::Collect::ore, block);
    }
  }
  std::ranges::sort(ranked, std::greater{},
                    [](const auto& entry) { return std::pair(entry.first, entry.second.cell.y); });
  int dug = 0;
  for (const auto& [rank, block] : ranked) {
    if (dug == kMostDigsAtOnce || mining.dig_count() == 0) break;
    if (!mining.GetBlockList().HasEmptyNeighbour(block.cell)) continue;
    // A golem's cell asks about the golem rather than dig.
    if (!mining.DigOrCollectBlock(block.cell.x, block.cell.y) && rank != 2) continue;
    player_.world().Settle();
    if (rank == 2) {
      // The golem's box comes first; its battle shows once the box has gone.
      const std::optional<int> golem = mining.cur_event_id();
      if (golem) mining.SolveEvent(*golem);
      player_.world().Settle();
      player_.services().graphic.DispatchEvent(game::event::HideWorldSubPanel{game::screen::EventPanel{}});
      player_.world().Run(kLeaveTry);
      EndHeldBattle(player_);
    } else {
      ++dug;
      player_.world().Skip(std::max(0.0, mining.GetDigTime().left) + 1);
      player_.world().Settle();
      mining.DigOrCollectBlock(block.cell.x, block.cell.y);
      player_.world().Settle();
    }
    TakeRewards(player_);
  }
  player_.TakePrompts();
}

void Journey::SpendMedals() {
  // The king's medals buy golems' cores, which every wake-up but the first asks for, and which nothing else at hand
  // gives but the golems.
  game::Arena& arena = *player_.mirrors().arena;
  if (arena.medal_exchange_config().empty()) {
    arena.QueryExchangeConfig();
    player_.world().Settle();
    player_.services().graphic.DispatchEvent(game::event::HideWorldSubPanel{game::screen::ExchangeRewardMsgbox{}});
    player_.world().Settle();
  }
  const game::Resource& wallet = *player_.mirrors().resource;
  for (const auto& [id, prize] : arena.medal_exchange_config()) {
    if (prize.reward_type != rules::REWARD_TYPE::resource || prize.param1 != NumberOf(RESOURCE_TYPE::golem))
      continue;
    const auto affords = [&, &prize = prize] {
      return std::ranges::all_of(
          prize.price, [&](const rules::Cost& cost) { return Affords(NumberOf(cost.type), cost.amount); });
    };
    // Until the medals run out, or the server takes none.
    for (int64_t medals = -1; affords() && wallet.GetResourceNum(RESOURCE_TYPE::king_medal) != medals;) {
      medals = wallet.GetResourceNum(RESOURCE_TYPE::king_medal);
      arena.MedalPrize(id);
      player_.world().Settle();
      TakeRewards(player_);
    }
  }
  player_.TakePrompts();
}

void Journey::Duel() {
  const int64_t strength = TroopBp();
  game::Arena& arena = *player_.mirrors().arena;
  arena.Query();
  player_.world().Settle();
  for (int position = 1; position <= rules::kArenaRivals && arena.challenge_num() > 0; ++position) {
    const game::RivalInfo* rival = arena.GetSingleRivalInfo(position);
    if (rival == nullptr || rival->state || rival->battle_point > strength) continue;
    arena.ChallengeRival(position);
    EndHeldBattle(player_);
    TakeRewards(player_);
  }
  if (!IsOpen(PERMANENT_MARK::ladder)) return;
  game::Ladder& ladder = *player_.mirrors().ladder;
  ladder.Query();
  player_.world().Settle();
  for (int position = 1; position <= 5 && ladder.challenge_num() > 0; ++position) {
    const game::RivalInfo* rival = ladder.GetSingleRivalInfo(position);
    if (rival == nullptr || rival->battle_point > strength || player_.world().now() < ladder.challenge_cd())
      continue;
    ladder.ChallengeRival(position);
    EndHeldBattle(player_);
    TakeRewards(player_);
  }
}

}  // namespace rig
