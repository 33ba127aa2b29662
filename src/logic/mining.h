#pragma once

#include <set>

#include "logic/mining_events.h"
#include "logic/mirror.h"
#include "rules/block_codec.h"
#include "rules/tables/mining.h"

namespace pb {
class AddMiningProjectRet;
class CollectMineRet;
class DigBlockRet;
class GetMiningProjectRewardRet;
class Position;
class QueryGolemInfoRet;
class QueryMiningBlockInfoRet;
class QueryMiningInfoRet;
class RefreshMiningAreaRet;
class UpdateMiningInfo;
}  // namespace pb

namespace game {

// The groups of notable blocks, which the mine's screen counts and visits. The number is the group's tag.
enum class BlockTip {
  golem = 1,
  golem_nightmare,
  boss,
  diamond,
  titan_iron,
  gem_red,
  gem_green,
  gem_yellow,
  gem_purple
};
inline constexpr std::array<std::string_view, 9> BLOCK_TIPS_NAMES = {"golem",     "golem_nightmare", "boss",
                                                                     "diamond",   "titan_iron",      "gem_red",
                                                                     "gem_green", "gem_yellow",      "gem_purple"};

struct ProjectInfo {
  int id = 0;
  int64_t endtime = 0;
};

// The player's mine: the known part of its map, the digging in it, and the quarry's projects. A tap is only
// checked here; every change comes with a reply.
// It checks its costs in the wallet, which tells it of each ore gained: they call each other.
class Mining final : public Mirror {
 public:
  struct DigTime {
    // 0 or less when no dig runs.
    double left;
    double full;
  };
  // Of the cells that came in pages.
  struct BlockCounts {
    int block_count = 0;
    int empty_block_count = 0;
    int rock_block_count = 0;
  };

  Mining(Services& services, Achievement& achievement, Adventure& adventure, Resource& resource)
      : Mirror(services), achievement_(achievement), adventure_(adventure), resource_(resource) {}

  void Init();
  // Regains digs.
  void Update(double elapsed_time);

  // Opens the mine's screen, the first time after loading the map.
  void QueryBlockInfo();
  const rules::BlockMap& GetBlockList() const { return area_.block_list; }
  std::optional<rules::BLOCK_TYPE> GetBlockType(int x, int y) const { return area_.block_list.Find({x, y}); }
  // Null for a cell that ignores taps.
  const rules::MiningDigInfoRow* GetBlockInfo(int x, int y) const;
  int GetDepth() const { return area_.block_list.Depth(); }
  // Each group in the order in which its blocks became known.
  const std::map<BlockTip, std::vector<rules::Block>>& block_coordinates() const { return area_.block_coordinates; }

  // Whether a dig was asked for.
  bool DigOrCollectBlock(int x, int y);
  // Whether a tap there concerns the block that was dug last. Says so if that dig still runs.
  bool IsCollect(int x, int y) const;
  // Fights the golem or boss last asked about. Whether the request went out.
  bool SolveEvent(int event_id);
  void UseTNT();
  void UseTool(rules::RESOURCE_TYPE resource_type, int num);
  bool CheckRefreshArea() const;
  void RefreshArea();

  DigTime GetDigTime() const;
  int64_t GetAreaRefreshTime() const { return area_.refresh_time; }
  bool IsResourceFound(rules::RESOURCE_TYPE type) const { return state_.resource_type_found.contains(type); }
  void UpdateFoundResourceType(rules::RESOURCE_TYPE type) { state_.resource_type_found.insert(type); }

  int pickaxe_id() const { return state_.pickaxe_id; }
  int dig_count() const { return state_.dig_count; }
  int dig_max_count() const { return state_.dig_max_count; }
  double dig_recover_time() const { return state_.dig_recover_time; }
  int max_recover_time() const { return Pickaxe().recover_time; }
  rules::Cell cur_position() const { return area_.cur_position; }
  // As it was when dug; empty once collected.
  rules::BLOCK_TYPE cur_block_type() const { return area_.cur_block_type; }
  int golem_num() const { return area_.golem_num; }
  int golem_lv() const { return area_.golem_lv; }
  bool is_discover_golem() const { return area_.is_discover_golem; }
  // The golem or boss last asked about.
  std::optional<int> cur_event_id() const { return state_.cur_event_id; }
  void ClearDiscoverGolem() { area_.is_discover_golem = false; }

  // Slots count from 1. Null for a free one.
  const ProjectInfo* GetProjectInfo(int slot) const;
  int GetMaxProjectCount() const { return state_.max_project_count; }
  bool IsProjectCompleted() const;
  // Whether the request went out.
  bool AddProject(int project_id);
  void UnlockProjectSlot();
  void GetProjectReward();

 private:
  // What a new mine replaces.
  struct Area {
    rules::BlockMap block_list;
    std::map<BlockTip, std::vector<rules::Block>> block_coordinates;
    rules::Cell cur_position;
    rules::BLOCK_TYPE cur_block_type = rules::BLOCK_TYPE::empty;
    double dig_endtime = 0;
    int64_t refresh_time = 0;
    int golem_num = 0;
    int golem_lv = 1;
    bool is_discover_golem = false;
  };
  struct State {
    bool has_queried_block_info = false;
    int cur_query_packet_count = 0;
    int max_query_packet_count = 0;
    BlockCounts counts;

    int pickaxe_id = 1;
    int dig_max_count = 15;
    int dig_count = 0;
    double dig_recover_time = 0;
    double last_dig_time = 0;
    std::optional<int> cur_event_id;
    rules::Cell cur_event_position;
    std::set<rules::RESOURCE_TYPE> resource_type_found;

    std::vector<ProjectInfo> project_list;
    int max_project_count = 0;
    int need_layer = 0;
  };

  void InitMap();
  void OnPage(const pb::QueryMiningBlockInfoRet& page);
  void ParseBlockInfo(std::string_view text);
  void ParseBlockInfoEx(int y_offset, std::string_view bytes, bool is_negative, bool is_ext);
  bool Store(const rules::Block& block);
  void AddCoordinate(rules::BLOCK_TYPE kind, rules::Cell cell);
  void RemoveCoordinate(rules::BLOCK_TYPE kind, rules::Cell cell);
  rules::BLOCK_TYPE KindAtPosition() const;
  // Sets `cell` to a position from the server, unless it lies beyond the mine.
  void Place(rules::Cell& cell, const pb::Position& position) const;

  void OnInfo(const pb::QueryMiningInfoRet& reply);
  void OnUpdate(const pb::UpdateMiningInfo& push);
  void OnAreaRefreshed(const pb::RefreshMiningAreaRet& reply);
  void ResetArea() { area_ = {}; }
  void SetPickaxe(int id);
  const rules::MiningPickaxeRow& Pickaxe() const;
  bool HasAllDigs() const { return dig_count() >= dig_max_count(); }
  bool IsDigging() const { return area_.dig_endtime > time_.Now(); }
  void PromptResult(const std::string& result) const;

  void InitDigging();
  // The text key that says why the cell cannot be dug now, or null.
  const char* DigObstacle(rules::Cell cell, const rules::MiningDigInfoRow& row) const;
  template <class Request>
  void SendGuarded(rules::Cell cell);
  bool AwaitsReply() const;
  void OnDug(const pb::DigBlockRet& reply);
  void FinishFight(rules::BLOCK_TYPE kind, const pb::DigBlockRet& reply);
  void StartDig(rules::BLOCK_TYPE kind, const pb::DigBlockRet& reply);
  void OnCollected(const pb::CollectMineRet& reply);
  void OnGolemInfo(const pb::QueryGolemInfoRet& reply);

  void InitProjects();
  void TakeProjects(const pb::QueryMiningInfoRet& reply);
  template <class Reply>
  void SetProjectList(const Reply& reply);
  void OnProjectAdded(const pb::AddMiningProjectRet& reply);
  void OnProjectClaimed(const pb::GetMiningProjectRewardRet& reply);

  Area area_;
  State state_;

  Achievement& achievement_;
  Adventure& adventure_;
  Resource& resource_;
};

}  // namespace game
