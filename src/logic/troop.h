#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/mirror.h"
#include "logic/troop_events.h"
#include "rules/growth.h"
#include "rules/skill_manager.h"

namespace pb {
class AdjustMercenaryPositionRet;
class AllocMercenaryExpRet;
class ChangeFormationRet;
class ExchangeFormationPosRet;
class FireMercenaryRet;
class ForgeMercenaryWeaponRet;
class InsertFormationRet;
class LibraryRecruitRet;
class MercenaryInfo;
class NewMercenaryRet;
class OpenMercenaryArtifactRet;
class QueryTroopInfoRet;
class RecruitMercenaryRet;
class RestMercenaryRet;
class TransmigrateMercenaryRet;
class UpgradeMercenaryForceRet;
class UpgradeMercenaryWakeupRet;
}  // namespace pb

namespace game {

struct MercenaryInfo : rules::Growth {
  int instance_id = 0;
  int template_id = 0;
  // Bit f - 1 for each formation f that it stands in.
  uint32_t formation_info = 0;
  int64_t join_time = 0;
  const rules::MercenaryRow* template_info = nullptr;
  int64_t battle_point = 0;
  rules::Properties properties;
  int64_t upgrade_need_exp = 0;
  // It arrived as the first of its template.
  bool is_new = false;
};

// Shared, so that a screen may hold one that is then dismissed.
using Mercenary = std::shared_ptr<MercenaryInfo>;
using Formation = std::vector<Mercenary>;

// The player's mercenaries: the roster and its figures (troop.cpp), the formations (troop_formations.cpp), growing
// (troop_growth.cpp), and coming and going (troop_recruiting.cpp). Formations and their slots count from 1.
// The leader's figures come from the destiny weapon, which tells the troop when they change: they call each other.
// The user starts it and gives it the leader's name, and keeps its costs and marks: they call each other too.
class Troop final : public Mirror {
 public:
  using Door = rules::RECRUIT_TYPE_NAME;
  // In the place of a formation's id.
  static constexpr int kCurrent = 0;

  Troop(Services& services, Achievement& achievement, GameConfig& game_config, Resource& resource,
        Later<DestinyWeapon> destiny_weapon, Later<User> user)
      : Mirror(services),
        achievement_(achievement),
        game_config_(game_config),
        resource_(resource),
        destiny_weapon_(destiny_weapon),
        user_(user) {}

  void Init();

  const std::map<int, Mercenary>& GetMercenaryList() const { return state_.mercenary_list; }
  // Null for one that is not owned.
  Mercenary GetMercenaryInfo(int instance_id) const;
  int GetCurMercenaryNum() const { return static_cast<int>(state_.mercenary_list.size()); }
  bool MercenaryIsInMercenaryList(int template_id) const;
  int GetCampCapacity() const { return state_.camp_capacity; }
  void SetCampCapacity(int capacity);

  // Null, or 0, until the snapshot has come.
  const Mercenary& GetLeader() const { return state_.leader; }
  int GetLeaderTempateId() const { return state_.leader ? state_.leader->template_id : 0; }
  const rules::MercenaryRow* GetLeaderTemplateInfo() const {
    return state_.leader ? state_.leader->template_info : nullptr;
  }
  const std::string& GetLeaderName() const { return state_.leader_name; }
  void SetLeaderName(std::string name, int64_t leader_bp);
  int64_t leader_bp() const { return state_.leader_bp; }
  void SetLeaderBP(int64_t leader_bp);

  // Soul crystals; nothing for a template never owned.
  std::optional<int> GetMercenaryLibraryCount(int template_id) const;
  int GetLibraryNum() const { return state_.library_num; }
  void AddLibraryCrystal(int template_id);
  void setNewMercenaryIds(std::deque<int> ids) { state_.mercenaryIds = std::move(ids); }
  std::optional<int> popNewMercenaryId();

  void CalcMercenaryBP(MercenaryInfo& mercenary, const rules::MercenaryRow* row = nullptr) const;
  void CalcMercenaryLevel(MercenaryInfo& mercenary) const;
  static void CalcMercenaryProperty(MercenaryInfo& mercenary);
  void CalcTroopBP(int formation_id = kCurrent, bool announce = false);
  // Both are of the formation computed last; the properties are computed again only after `SetPropertyFlag`.
  int64_t GetTroopBP() const { return state_.battle_point; }
  rules::Properties GetTroopProperty(int formation_id = kCurrent);
  const rules::TroopPropertyHolder& property_holder() const { return state_.holder; }
  void SetPropertyFlag() { state_.troop_property_changed = true; }

  // Empty for an id that names no formation.
  const Formation& GetFormationMercenaryList(int formation_id = kCurrent) const;
  int GetExploringMercenaryNum(int formation_id = kCurrent) const {
    return static_cast<int>(GetFormationMercenaryList(formation_id).size());
  }
  static bool MercenaryIsInFormation(const MercenaryInfo& mercenary, int formation_id);
  int GetCurFormationId() const { return state_.cur_formation_id; }
  void SetCurFormationId(int formation_id) { state_.cur_formation_id = formation_id; }
  // The one on screen in the editor.
  int GetClientFormationId() const { return state_.client_formation_id; }
  void SetClientFormationId(int formation_id);
  int GetFormationCapacity() const { return state_.formation_capacity; }
  void SetFormationCapacity(int capacity);
  void CheckFormationReminder() const;
  void InsertMercenaryToFormation(int formation_id, int instance_id, int position = 0);
  void AdjustMercenaryPosition(int formation_id, const std::vector<int>& instance_ids);
  void ReplaceDownMercenaryFromFormation(int formation_id, int leaving_id, int incoming_id);
  void RestMercenary(int formation_id, int instance_id);
  void ChangeFormation(int formation_id);

  // Whether the request left.
  bool AllocMercenaryExp(int instance_id, int level_delta);
  bool isUpgrading() const;
  void UpgradeMercenaryWakeup(int instance_id);
  void UpgradeMercenaryForcelv(int instance_id);
  bool CheckForgeWeaponResource(int weapon_lv, bool prompt) const;
  void ForgeWeapon(int instance_id, int extra_chance = 0);
  bool CheckOpenArtifactResource(bool prompt) const;
  rules::MERCENARY_AETIFACT_STATUS GetArtifactStatus(int instance_id) const;
  void OpenArtifact(int instance_id);
  int GetTransmigrationPrice(int material_id, int acceptor_id) const;
  void TransmigrateMercenary(int material_id, int acceptor_id);

  // Whether the camp has a free place; prompts if not.
  bool CheckMercenaryNum() const;
  void ShowCampFullPrompt() const;
  rules::Cost GetDoorCost(Door door) const;
  // The running campaign sets it.
  void SetMagicDoorCost(int64_t cost) { state_.magic_door_cost = cost; }
  void RecruitMercenary(Door door);
  std::optional<Door> GetCurRecruitType() const { return state_.cur_recruit_type; }
  void SetCurRecruitType(std::optional<Door> door) { state_.cur_recruit_type = door; }
  void LibraryRecruit(int template_id);
  void FireMercenary(const std::vector<int>& instance_ids);
  void FireMercenary(int instance_id) { FireMercenary(std::vector{instance_id}); }

 private:
  struct State {
    std::map<int, Mercenary> mercenary_list;
    Mercenary leader;
    std::string leader_name;
    int64_t leader_bp = 0;
    // The one at 0 stays empty.
    std::array<Formation, rules::MAX_FORMATION_NUM + 1> formations;
    int cur_formation_id = 0;
    int client_formation_id = 0;
    int formation_capacity = 0;
    int camp_capacity = 0;
    std::map<int, int> mercenary_library;
    int library_num = 0;
    std::deque<int> mercenaryIds;
    std::optional<Door> cur_recruit_type;
    int64_t magic_door_cost = 0;
    int64_t battle_point = 0;
    rules::TroopPropertyHolder holder;
    bool troop_property_changed = false;
    double lastSendAllocExp = 0;
  };

  static bool IsFormationId(int id) { return id >= 1 && id <= rules::MAX_FORMATION_NUM; }

  void OnSnapshot(const pb::QueryTroopInfoRet& reply);
  Mercenary InitMercenaryInfo(const pb::MercenaryInfo& record);
  void InitLibraryInfo(const std::string& text);
  // For an id in a reply: logs one that is not owned.
  Mercenary Named(int instance_id) const;
  void PromptResult(const std::string& result) const;

  void RegisterFormationEvents();
  bool IsMember(int instance_id, int formation_id) const;
  bool IsPermutation(int formation_id, const std::vector<int>& instance_ids) const;
  // Whether that slot holds that mercenary; logs if not.
  bool StandsAt(int instance_id, int formation_id, int position) const;
  void SetMercenaryInFormation(int instance_id, int formation_id);
  void SetMercenaryOutFormation(int instance_id, int formation_id);
  void MembersChanged(int formation_id);
  void OnInserted(const pb::InsertFormationRet& reply);
  void OnAdjusted(const pb::AdjustMercenaryPositionRet& reply);
  void OnExchanged(const pb::ExchangeFormationPosRet& reply);
  void OnRested(const pb::RestMercenaryRet& reply);
  void OnFormationChanged(const pb::ChangeFormationRet& reply);

  void RegisterGrowthEvents();
  // The mercenary that a successful reply names. A failure prompts, and gives null.
  Mercenary Grown(const std::string& result, int instance_id) const;
  void Recompute(std::initializer_list<Mercenary> mercenaries);
  void OnExp(const pb::AllocMercenaryExpRet& reply);
  void OnWakeup(const pb::UpgradeMercenaryWakeupRet& reply);
  void OnForce(const pb::UpgradeMercenaryForceRet& reply);
  void OnForged(const pb::ForgeMercenaryWeaponRet& reply);
  void OnArtifact(const pb::OpenMercenaryArtifactRet& reply);
  void OnTransmigrated(const pb::TransmigrateMercenaryRet& reply);

  void RegisterRecruitingEvents();
  void OnRecruited(const pb::RecruitMercenaryRet& reply);
  void OnRecalled(const pb::LibraryRecruitRet& reply);
  void OnFired(const pb::FireMercenaryRet& reply);
  void OnNewMercenaries(const pb::NewMercenaryRet& push);

  State state_;

  Achievement& achievement_;
  GameConfig& game_config_;
  Resource& resource_;
  Later<DestinyWeapon> destiny_weapon_;
  Later<User> user_;
};

}  // namespace game
