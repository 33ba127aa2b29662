#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/core/dice.h"
#include "server/core/game_data.h"
#include "server/core/records.h"

namespace server {

// Ends a request with a failure word as its reply's `result`. Nothing that the request changed or
// pushed is kept.
struct Refusal {
  std::string result;
  // Whether the reply keeps the fields that were already filled in.
  bool keeps_reply = false;
};

inline void Require(bool condition, const char* result) {
  if (!condition) throw Refusal{result};
}

// The slow hashes of passwords are worked out out of turn, so that a sign-in holds up
// nobody else. A request that needs one ends with this, which only the server catches: it rolls the
// request back, works the hash out, and runs the request again from its start with the answer at hand.
struct NeedsHashing {
  std::string password;
  // The hash to check the password against; none to hash a new password.
  std::optional<std::string> stored;
};

// What the server worked out for the request under way.
struct Hashes {
  // By password and stored hash.
  std::map<std::pair<std::string, std::string>, bool> matches;
  // By password.
  std::map<std::string, std::string> made;
};

// What all requests share.
struct World {
  Records records;
  GameData data;
  Dice dice;
  int password_rounds;
  // What the publisher has put up since the bundle was built: CHANNEL/VERSION/PATH.
  std::filesystem::path published;
  // Of the request under way; none outside one.
  Hashes* hashes = nullptr;
};

// One request's view of the world, on behalf of one player.
class Context {
 public:
  // What a request has to tell, by user id.
  using Outbox = std::map<std::string, std::vector<pb::GS2CS::Element>>;

  Context(World& world, Outbox& outbox, int64_t now, std::string user_id)
      : world_(world), outbox_(outbox), now_(now), user_id_(std::move(user_id)) {}

  // Empty in a request that needs no session.
  const std::string& user_id() const { return user_id_; }
  // Seconds since the epoch; the same throughout the request.
  int64_t now() const { return now_; }
  // The same request, on behalf of another player.
  Context As(std::string user_id) const { return {world_, outbox_, now_, std::move(user_id)}; }

  World& world() const { return world_; }
  Records& records() const { return world_.records; }
  GameData& data() const { return world_.data; }
  Dice& dice() const { return world_.dice; }
  const rules::ConfigManager& tables() const { return world_.data.tables(); }

  // This player's record of that type.
  template <class T>
  const T& Get() const {
    return records().Get<T>(user_id_);
  }
  template <class T>
  T& Edit() const {
    return records().Edit<T>(user_id_);
  }

  // Goes out in this batch if the player is the one who asked, and with their next otherwise.
  void Push(const protocol::Message& message) const {
    protocol::SetContent(outbox_[user_id_].emplace_back(), message);
  }

 private:
  World& world_;
  Outbox& outbox_;
  int64_t now_;
  std::string user_id_;
};

// Whether the password is the one that `stored` was made from. Without a stored hash, no password is.
inline bool PasswordMatches(const Context& context, const std::string& password, const std::string& stored) {
  if (stored.empty()) return false;
  Hashes* hashes = context.world().hashes;
  const auto known = hashes ? hashes->matches.find({password, stored}) : decltype(hashes->matches.end()){};
  if (hashes == nullptr || known == hashes->matches.end()) throw NeedsHashing{password, stored};
  return known->second;
}

// A new salted hash of the password, to store.
inline std::string HashOfNewPassword(const Context& context, const std::string& password) {
  Hashes* hashes = context.world().hashes;
  const auto known = hashes ? hashes->made.find(password) : decltype(hashes->made.end()){};
  if (hashes == nullptr || known == hashes->made.end()) throw NeedsHashing{password, std::nullopt};
  return known->second;
}

}  // namespace server
