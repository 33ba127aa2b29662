#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pb {
class RivalInfo;
}

namespace game {

struct Services;
class User;

// An opponent in the arena or on the ladder.
struct RivalInfo {
  // Empty for a computer player.
  std::string user_id;
  std::string leader_name;
  std::vector<int> template_id_list;
  // The first of the list, whose face stands for the troop.
  int template_id = 0;
  int64_t battle_point = 0;
  // On the ladder.
  std::optional<int> rank;
  // In the arena: already beaten.
  bool state = false;
};

// Names a computer player, and leaves out the templates that the tables lack. Nothing if none is left.
std::optional<RivalInfo> ReadRival(Services& services, const User& user, const pb::RivalInfo& info);

// Rivals by their position, from 1.
class RivalList {
 public:
  // Positions that the new list does not reach keep their rivals.
  template <class List>
  void Store(Services& services, const User& user, const List& list) {
    int position = 0;
    for (const pb::RivalInfo& info : list) {
      rivals_.erase(++position);
      if (auto rival = ReadRival(services, user, info)) rivals_[position] = std::move(*rival);
    }
  }

  const RivalInfo* Find(int position) const { return rivals_.contains(position) ? &rivals_.at(position) : nullptr; }
  void MarkBeaten(int position) {
    if (rivals_.contains(position)) rivals_[position].state = true;
  }

  size_t size() const { return rivals_.size(); }
  auto begin() const { return rivals_.begin(); }
  auto end() const { return rivals_.end(); }

 private:
  std::map<int, RivalInfo> rivals_;
};

}  // namespace game
