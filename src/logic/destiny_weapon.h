#pragma once

#include <optional>
#include <vector>

#include "logic/mirror.h"

namespace pb {
class ForgeDestinyWeaponRet;
}

namespace game {

namespace event {

struct UpgradeLeaderWeaponLv {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::upgrade_leader_weapon_lv;

  int cur_weapon_id;
};

struct UpdateLeaderWeapon {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_leader_weapon;

  int cur_weapon_id;
};

}  // namespace event

// The leader's weapons. Their shared level multiplies the leader's battle points; the one worn gives a skill.
// It tells the troop when the leader's figures change, and the troop reads them here: they call each other.
class DestinyWeapon final : public Mirror {
 public:
  struct CurWeaponInfo {
    int cur_weapon_id;
    int weapon_lv;
    int weapon_num;
  };

  DestinyWeapon(Services& services, Achievement& achievement, Resource& resource, Troop& troop)
      : Mirror(services), achievement_(achievement), resource_(resource), troop_(troop) {}

  void Init();

  int GetWeaponLevel() const { return weapon_lv_; }
  int GetWeaponNum() const { return weapon_num_; }
  const std::vector<int>& GetWeaponIds() const { return weapon_ids_; }
  CurWeaponInfo GetCurWeaponInfo() const { return {cur_weapon_id_, weapon_lv_, GetWeaponNum()}; }
  bool GetHasEquipedWeapon() const { return cur_weapon_id_ != 0; }
  // 0 while none is worn.
  int GetSkillId() const;
  // Its place among the owned weapons, from 1.
  std::optional<int> IsWeaponActived(int weapon_id) const;
  bool IsWeaponEquipped(int weapon_id) const { return weapon_id == cur_weapon_id_; }

  void AddNewWeapon(int weapon_id);
  void UpdateLeaderBP();
  bool CheckForgeResource() const;
  void ForgeWeapon();
  void Equip(int weapon_id);

 private:
  void OnForged(const pb::ForgeDestinyWeaponRet& reply);

  int cur_weapon_id_ = 0;
  int weapon_lv_ = 0;
  // The owned count: the last query's list's length, plus each weapon gained since.
  int weapon_num_ = 0;
  std::vector<int> weapon_ids_;

  Achievement& achievement_;
  Resource& resource_;
  Troop& troop_;
};

}  // namespace game
