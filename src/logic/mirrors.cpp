/*
 * Builds the logic modules and wires them to one another, and the order of the lines carries the
 * wiring. An argument written with a star needs its mirror to exist already, while a plain one
 * hands over a slot that is still empty and is read later. Cycles are broken this way: the mirror
 * made first holds the slot, the other a reference. Before a line is moved, check each starred
 * argument in it, and each later use of it, against the new place.
 */
#include "logic/mirrors.h"

#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/bbs.h"
#include "logic/carnival.h"
#include "logic/check_in.h"
#include "logic/destiny_weapon.h"
#include "logic/game_config.h"
#include "logic/ladder.h"
#include "logic/login.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/mining.h"
#include "logic/notice.h"
#include "logic/payment.h"
#include "logic/quest.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "logic/social.h"
#include "logic/store.h"
#include "logic/temple.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "logic/vip.h"

namespace game {

// Each mirror is made after those that it holds by reference; one that it names as `Later` is made after it.
Mirrors::Mirrors(Services& services) {
  // The adventure and bag slots are still null here. Reading through them in the constructor would
  // dereference null.
  achievement = std::make_unique<Achievement>(services, adventure, bag);
  game_config = std::make_unique<GameConfig>(services);
  social = std::make_unique<Social>(services, *achievement, user);
  resource = std::make_unique<Resource>(services, *achievement, *social, mining, user);
  // Troop and DestinyWeapon use each other. Troop comes first and gets the slot, so DestinyWeapon
  // can take *troop on the next line.
  troop = std::make_unique<Troop>(services, *achievement, *game_config, *resource, destiny_weapon, user);
  destiny_weapon = std::make_unique<DestinyWeapon>(services, *achievement, *resource, *troop);
  bag = std::make_unique<Bag>(services, *resource, *troop);
  arena = std::make_unique<Arena>(services, *achievement, *resource, user);
  vip = std::make_unique<Vip>(services, *arena, *troop);
  adventure = std::make_unique<Adventure>(services, *achievement, *bag, *resource, *troop, *vip);
  // Closes a cycle too: Resource was given the mining slot, and Mining takes *resource.
  mining = std::make_unique<Mining>(services, *achievement, *adventure, *resource);
  ladder = std::make_unique<Ladder>(services, user);
  carnival = std::make_unique<Carnival>(services, *achievement, *bag, *ladder, *troop, user);
  bbs = std::make_unique<Bbs>(services, *adventure, *troop, *vip);
  reward = std::make_unique<Reward>(services, *destiny_weapon, *resource, *troop, user);
  merchant = std::make_unique<Merchant>(services, *resource, *reward);
  store = std::make_unique<Store>(services, *resource);
  temple = std::make_unique<Temple>(services, *resource, *troop, user);
  payment = std::make_unique<Payment>(services, *achievement, *vip, user);
  check_in = std::make_unique<CheckIn>(services, user);
  quest = std::make_unique<Quest>(services, user);
  mail = std::make_unique<Mail>(services);
  notice = std::make_unique<Notice>(services);
  // User refers to the 23 mirrors above, so it comes after them, and those that need it hold its
  // slot. Designated initialisers must follow the order in which Features declares its members, so
  // a new feature goes in at its declared place.
  user = std::make_unique<User>(services, User::Features{.achievement = *achievement,
                                                         .adventure = *adventure,
                                                         .arena = *arena,
                                                         .bag = *bag,
                                                         .bbs = *bbs,
                                                         .carnival = *carnival,
                                                         .check_in = *check_in,
                                                         .destiny_weapon = *destiny_weapon,
                                                         .game_config = *game_config,
                                                         .ladder = *ladder,
                                                         .mail = *mail,
                                                         .merchant = *merchant,
                                                         .mining = *mining,
                                                         .notice = *notice,
                                                         .payment = *payment,
                                                         .quest = *quest,
                                                         .resource = *resource,
                                                         .reward = *reward,
                                                         .social = *social,
                                                         .store = *store,
                                                         .temple = *temple,
                                                         .troop = *troop,
                                                         .vip = *vip});
  login = std::make_unique<Login>(services, *user);
}

// Defaulted here because unique_ptr needs the complete mirror types to delete them, and the header
// only declares them. Members die in reverse order of declaration, not of the making above, so a
// mirror's destructor must not call another mirror.
Mirrors::~Mirrors() = default;

}  // namespace game
