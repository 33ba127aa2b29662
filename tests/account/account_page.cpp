/*
 * Supplies a page of random moves on the troop, bag, store and achievements, with a function that
 * writes the state they touch as text. The moves act through the client's mirrors and draw their
 * arguments from the dice they are handed, so the same rolls on the same state give the same
 * arguments. Many draws can be refused by the rules.
 */
#include "logic/achievement.h"
#include "logic/bag.h"
#include "logic/resource.h"
#include "logic/store.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "mirror_test.h"

namespace game {

MirrorPage AccountPage() {
  using rules::AllOf;
  // Draws from the list as it stands when the action runs, since earlier actions may have
  // recruited or fired. The list is keyed by instance id, which is what the troop's methods take.
  const auto anyone = [](Mirrors& m, server::Dice& dice) { return dice.Pick(m.troop->GetMercenaryList()).first; };
  MirrorPage page;
  page.actions = {
      [](Mirrors& m, server::Dice& d) { m.troop->RecruitMercenary(d.Pick(AllOf<Troop::Door>())); },
      [=](Mirrors& m, server::Dice& d) { m.troop->FireMercenary(anyone(m, d)); },
      [=](Mirrors& m, server::Dice& d) {
        // The first argument is a formation id, here one of 1 to 4, and need not be the formation
        // in use.
        m.troop->InsertMercenaryToFormation(static_cast<int>(d.Between(1, 4)), anyone(m, d));
      },
      [=](Mirrors& m, server::Dice& d) { m.troop->RestMercenary(static_cast<int>(d.Between(1, 4)), anyone(m, d)); },
      [=](Mirrors& m, server::Dice& d) {
        // The position stays at 1, so this replaces at one place while the formation and the
        // newcomer vary.
        m.troop->ReplaceDownMercenaryFromFormation(static_cast<int>(d.Between(1, 4)), 1, anyone(m, d));
      },
      [](Mirrors& m, server::Dice& d) { m.troop->ChangeFormation(static_cast<int>(d.Between(1, 4))); },
      [=](Mirrors& m, server::Dice& d) { m.troop->AllocMercenaryExp(anyone(m, d), 30); },
      [=](Mirrors& m, server::Dice& d) { m.troop->UpgradeMercenaryWakeup(anyone(m, d)); },
      [=](Mirrors& m, server::Dice& d) { m.troop->ForgeWeapon(anyone(m, d)); },
      [=](Mirrors& m, server::Dice& d) { m.troop->TransmigrateMercenary(anyone(m, d), anyone(m, d)); },
      [](Mirrors& m, server::Dice&) { m.bag->UpgradeBag(); },
      [](Mirrors& m, server::Dice& d) {
        m.store->BuyGoods(static_cast<int>(d.Between(1, 5)), static_cast<int>(d.Between(1, 3)));
      },
      [](Mirrors& m, server::Dice& d) { m.achievement->Complete(d.Pick(AllOf<Achievement::Type>())); },
  };
  page.describe = [](Mirrors& m, std::ostream& out) {
    for (const auto& [type, amount] : m.resource->GetResourceList()) {
      // Income moves these two by the second; the test compares them with a tolerance.
      if (type != Resource::Type::gold_coin && type != Resource::Type::exp)
        out << NameOf(type) << ' ' << amount << '\n';
    }
    // One line for each mercenary, led by its id, so a difference between two descriptions points
    // at the mercenary and the value.
    for (const auto& [id, one] : m.troop->GetMercenaryList())
      out << id << ' ' << one->level << ' ' << one->exp << ' ' << one->wakeup << ' ' << one->weapon_lv << ' '
          << one->formation_info << ' ' << one->battle_point << '\n';
    // Members are written in list order, so the same members in another order read as a
    // difference.
    for (const Mercenary& member : m.troop->GetFormationMercenaryList())
      out << "member " << member->instance_id << '\n';
    using enum rules::ACHIEVEMENT_TYPE;
    // The current step is written beside the statistic, so either one going astray shows by
    // itself.
    for (const auto type : {soul_chip, recruit, wakeup, forge_pt, all_consume})
      out << NameOf(type) << ' ' << m.achievement->GetCurStep(type) << ' ' << m.achievement->GetStatisticValue(type)
          << '\n';
    out << m.bag->GetCapacity() << ' ' << m.user->GetRecruitCost() << ' ' << m.user->GetTenMercenaryDoorTimes()
        << '\n';
  };
  return page;
}

}  // namespace game
