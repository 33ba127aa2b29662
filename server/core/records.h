#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/codec.h"
#include "server/core/hashed_view.h"

namespace server {

// All state, as protobuf messages in SQLite, each under its type and a key. Changes are made in
// memory and reach the file together, in `Commit`, or not at all.
//
// A reference stays good until the next `Commit` or `Rollback`, and sees every edit meanwhile. Records
// stay parsed between commits; a rollback drops only the edited ones.
class Records {
 public:
  // Throws if the file is in use, damaged, or from a newer version.
  explicit Records(const std::filesystem::path& file);
  ~Records();

  // A record that was never stored reads as the empty message.
  template <class T>
  const T& Get(const std::string& key) {
    return static_cast<const T&>(*Load(T::default_instance(), key)->second.message);
  }
  template <class T>
  T& Edit(const std::string& key) {
    const auto entry = Load(T::default_instance(), key);
    MarkEdited(entry);
    entry->second.exists = true;
    return static_cast<T&>(*entry->second.message);
  }
  template <class T>
  bool Has(const std::string& key) {
    return Load(T::default_instance(), key)->second.exists;
  }
  template <class T>
  void Remove(const std::string& key) {
    Edit<T>(key).Clear();
    Load(T::default_instance(), key)->second.exists = false;
  }
  // Of every record of the type, sorted.
  template <class T>
  std::vector<std::string> Keys() {
    return Keys(*T::descriptor());
  }

  // Whether anything was edited since the last commit.
  bool HasEdits() const { return !edited_.empty(); }

  // 1, 2, 3, ... for each counter name.
  int64_t NextId(const std::string& counter);

  // A failed commit rolls back and throws.
  void Commit();
  // Drops every edit since the last commit.
  void Rollback();

  // Everything that is committed, as text. For tests and for looking into a save.
  std::string Dump();

 private:
  struct Database;
  struct Entry {
    std::unique_ptr<protocol::Message> message;
    std::optional<std::string> stored;
    bool exists = false;
    bool edited = false;
  };

  // By type and key. A type is known by its descriptor, which alone has its name. A request looks up
  // a few dozen records among the many kept parsed, so they are hashed. Each keeps its hash, which the
  // table would otherwise work out again for its neighbours at every lookup.
  struct Id {
    const protocol::MessageType* type;
    std::string key;
    size_t hash;
  };
  struct IdView {
    IdView(const protocol::MessageType* type, std::string_view key)
        : type(type), key(key), hash(std::hash<std::string_view>()(key) * 31 + std::hash<const void*>()(type)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): to look an id up as its view.
    IdView(const Id& id) : type(id.type), key(id.key), hash(id.hash) {}

    bool operator==(const IdView& other) const { return type == other.type && key == other.key; }

    const protocol::MessageType* type;
    std::string_view key;
    size_t hash;
  };
  using Entries = HashedByView<Id, IdView, Entry>;

  Entries::iterator Load(const protocol::Message& prototype, const std::string& key);
  void MarkEdited(Entries::iterator entry);
  // Bounds what stays parsed, so that strangers' records do not pile up.
  void Forget();
  std::vector<std::string> Keys(const protocol::MessageType& type);

  std::unique_ptr<Database> database_;
  Entries entries_;
  // Those of `entries_` edited since the last commit: a request touches a few of the many kept parsed.
  // Their addresses, which outlast the table's growth.
  std::vector<Entries::value_type*> edited_;
};

}  // namespace server
