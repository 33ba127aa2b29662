#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class QueryResourceListRet;
class UpdateResourceList;
}  // namespace pb

namespace game {

namespace event {

struct UpdateResourceList {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_resource_list;
};

}  // namespace event

namespace screen {

struct OreBagPanel {
  static constexpr std::string_view kName = "ore_bag_panel";

  int tab = 1;
};

}  // namespace screen

// The wallet, and the checks that every feature makes before it asks to spend.
// It tells the mine of each ore gained, and the mine checks its costs here: they call each other.
class Resource final : public Mirror {
 public:
  using Type = rules::RESOURCE_TYPE;
  Resource(Services& services, Achievement& achievement, Social& social, Later<Mining> mining, Later<User> user)
      : Mirror(services), achievement_(achievement), social_(social), mining_(mining), user_(user) {}

  void Init();

  const std::map<Type, int64_t>& GetResourceList() const { return resource_list_; }
  int64_t GetResourceNum(Type type) const;
  // Whether the last change touched it.
  bool IsResourceUpdated(Type type) const { return dirty_flags_.contains(type); }
  void ClearDirtyFlags() { dirty_flags_.clear(); }

  // These add, and raise no event.
  void UpdateResource(Type type, int64_t amount);
  void IncreaseGoldCoinAndExp(int64_t coins, int64_t exp);

  bool CheckResourceNum(Type type, int64_t need, bool is_show_prompt = false, bool is_jumpToBuy = false) const;
  // The same for each cost in turn, up to the first that is short.
  bool CheckPrice(std::span<const rules::Cost> price, bool is_show_prompt = false, bool is_jumpToBuy = false) const;
  void ShowLackResourcePrompt(std::optional<Type> type = std::nullopt) const;

 private:
  void OnList(const pb::QueryResourceListRet& reply);
  void OnUpdate(const pb::UpdateResourceList& push);
  static int64_t Amount(int64_t given);
  void Store(Type type, int64_t amount);
  void ReportSpend(const pb::UpdateResourceList& push, int64_t spent);

  std::map<Type, int64_t> resource_list_;
  std::set<Type> dirty_flags_;

  Achievement& achievement_;
  Social& social_;
  Later<Mining> mining_;
  Later<User> user_;
};

}  // namespace game
