#pragma once

#include <map>
#include <optional>

#include "logic/mirror.h"
#include "rules/tables/mercenaries.h"

namespace pb {
class QueryTempleMercenaryRet;
class RecruitTempleMercenaryRet;
}  // namespace pb

namespace game {

namespace event {

struct RemindRecruitTemple {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::remind_recruit_temple;

  bool flag;
};

struct TempleRecruitSuccess {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::temple_recruit_success;
};

}  // namespace event

namespace screen {

struct TempleSubScene {
  static constexpr std::string_view kName = "temple_sub_scene";
};

}  // namespace screen

struct TempleOffer {
  const rules::MercenaryRow* template_info = nullptr;
  int64_t new_price = 0;
  int new_quality = 0;
};

// The day's offers of mercenaries for soul chips, of which the player may take one.
// The user starts it and clears its day, and keeps whether the day's one is taken: they call each other.
class Temple final : public Mirror {
 public:
  Temple(Services& services, Resource& resource, Troop& troop, Later<User> user)
      : Mirror(services), resource_(resource), troop_(troop), user_(user) {}

  void Init();
  void DailyClear() { has_query_ = false; }

  // By template id.
  const std::map<int, TempleOffer>& GetTempleMercenarys() const { return temple_mercenarys_; }
  std::optional<int64_t> GetTempleMercenaryPrice(int template_id) const;

  // Opens the temple, after fetching the offers if it has not today.
  void MercenaryQuery();
  void RecruitMercenary(int template_id);

 private:
  template <class Message>
  void Load(const Message& message);
  void OnOffers(const pb::QueryTempleMercenaryRet& reply);
  void OnRecruited(const pb::RecruitTempleMercenaryRet& reply);

  bool has_query_ = false;
  std::map<int, TempleOffer> temple_mercenarys_;

  Resource& resource_;
  Troop& troop_;
  Later<User> user_;
};

}  // namespace game
