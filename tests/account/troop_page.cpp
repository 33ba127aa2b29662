/*
 * Supplies the mirror test with random actions on mercenaries, the library, the temple and destiny
 * weapons, and with the text that compares their state. The actions read the client's current
 * lists to find valid arguments, and those that find nothing to choose from do nothing. The
 * description is read from the same mirrors, so it shows what the replies to those actions left
 * there.
 */
#include "logic/destiny_weapon.h"
#include "logic/temple.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "mirror_test.h"

namespace game {

// Growth beyond levels and weapons, the library, the temple and the destiny weapons.
MirrorPage TroopPage() {
  // Returns the key of a random entry in the mercenary list, so the troop must not be empty.
  const auto anyone = [](Mirrors& m, server::Dice& dice) { return dice.Pick(m.troop->GetMercenaryList()).first; };
  MirrorPage page;
  page.actions = {
      [=](Mirrors& m, server::Dice& d) { m.troop->UpgradeMercenaryForcelv(anyone(m, d)); },
      [=](Mirrors& m, server::Dice& d) { m.troop->OpenArtifact(anyone(m, d)); },
      [=](Mirrors& m, server::Dice& d) {
        // The inner lambda is called on the spot and yields the members of formation 1 in shuffled
        // order: the same ids, none added or lost.
        m.troop->AdjustMercenaryPosition(1, [&] {
          std::vector<int> ids;
          for (const Mercenary& member : m.troop->GetFormationMercenaryList(1)) ids.push_back(member->instance_id);
          d.Shuffle(ids);
          return ids;
        }());
      },
      [](Mirrors& m, server::Dice& d) {
        // A kind is entered once for each mercenary of it, so kinds held several times are drawn
        // more often. A missing library count is treated as zero.
        std::vector<int> crystals;
        for (const auto& [id, mercenary] : m.troop->GetMercenaryList()) {
          if (m.troop->GetMercenaryLibraryCount(mercenary->template_id).value_or(0) > 0)
            crystals.push_back(mercenary->template_id);
        }
        if (!crystals.empty()) m.troop->LibraryRecruit(d.Pick(crystals));
      },
      [](Mirrors& m, server::Dice&) { m.temple->MercenaryQuery(); },
      [](Mirrors& m, server::Dice& d) {
        if (!m.temple->GetTempleMercenarys().empty())
          m.temple->RecruitMercenary(d.Pick(m.temple->GetTempleMercenarys()).first);
      },
      [](Mirrors& m, server::Dice&) { m.destiny_weapon->ForgeWeapon(); },
      [](Mirrors& m, server::Dice& d) {
        // Drawn from the full range of ids without a look at what is held, so weapons the player
        // lacks are tried too.
        m.destiny_weapon->Equip(static_cast<int>(d.Between(1, rules::MAX_DESTINY_WEAPON_ID)));
      },
  };
  page.describe = [](Mirrors& m, std::ostream& out) {
    for (const auto& [id, one] : m.troop->GetMercenaryList()) {
      // Here a missing library count is written as -1, which keeps it apart from a count of zero.
      out << id << ' ' << one->force_lv << ' ' << one->is_open_artifact << ' '
          << m.troop->GetMercenaryLibraryCount(one->template_id).value_or(-1) << '\n';
    }
    const DestinyWeapon& destiny = *m.destiny_weapon;
    out << "destiny " << destiny.GetCurWeaponInfo().cur_weapon_id << ' ' << destiny.GetWeaponLevel() << ' '
        << destiny.GetWeaponNum() << ' ' << destiny.GetSkillId() << '\n';
    out << "temple " << m.user->GetDailyTag(rules::DAILY_TAG::temple_recruit) << '\n';
    // Not the troop's battle points: they are those of whichever formation was computed last.
    out << "troop " << m.troop->GetCurFormationId() << ' ' << m.troop->GetCampCapacity() << ' '
        << m.troop->GetFormationCapacity() << '\n';
  };
  return page;
}

}  // namespace game
