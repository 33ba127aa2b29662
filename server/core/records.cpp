/*
 * Keeps protobuf messages in one SQLite table, by type name and key, behind a cache of parsed
 * entries. Reads and edits go through `Load`, which fills the cache from the table. `MarkEdited`
 * lists the entries that `Commit` compares with their stored bytes and writes in one transaction,
 * or that `Rollback` throws away. Between commits the cache runs ahead of the table, so code that
 * reads the table directly either corrects for that, as `Keys` does, or shows only what is
 * committed, as `Dump` does.
 */
#include "server/core/records.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <map>
#include <set>
#include <utility>

#include "server/state/accounts.pb.h"

namespace server {
namespace {

// Records kept parsed between requests: every request reads the same dozen records of its player.
constexpr size_t kRecordsKept = 1024;

// The schema's version is the number of these that have run. Only ever append.
constexpr const char* kMigrations[] = {
    "CREATE TABLE records (type TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL, PRIMARY KEY (type, key))",
};

SQLite::Database Open(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  SQLite::Database database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // One server to a save. A commit survives the death of the process; only a power cut can lose
  // the latest ones, and never a part of one.
  database.exec("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");

  const int known = static_cast<int>(std::size(kMigrations));
  // SQLite reports 0 for a new file, so every migration runs. With one migration known, a file at
  // 1 runs none and a file at 2 is refused.
  const int version = database.execAndGet("PRAGMA user_version").getInt();
  if (version < 0 || version > known) throw std::runtime_error("it was written by a newer version");
  // The steps and the new version number commit together, so a step that fails leaves the old
  // version and is run again at the next start.
  SQLite::Transaction transaction(database);
  for (int step = version; step < known; ++step) database.exec(kMigrations[step]);
  database.exec("PRAGMA user_version = " + std::to_string(known));
  transaction.commit();
  return database;
}

// Readies a prepared statement for its next run.
SQLite::Statement& For(SQLite::Statement& statement, const std::string& type, const std::string& key) {
  // A statement must be reset before it takes new values. The reset of a failed run repeats that
  // run's error, so this uses the form that does not throw.
  statement.tryReset();
  statement.bind(1, type);
  statement.bind(2, key);
  return statement;
}

}  // namespace

// The statements are built from `connection`, so it must stay the first member: it is then made
// before them and closed after them.
struct Records::Database {
  SQLite::Database connection;
  SQLite::Statement select{connection, "SELECT value FROM records WHERE type = ? AND key = ?"};
  SQLite::Statement replace{connection, "REPLACE INTO records VALUES (?, ?, ?)"};
  SQLite::Statement remove{connection, "DELETE FROM records WHERE type = ? AND key = ?"};

  std::optional<std::string> Read(const Id& id) {
    std::optional<std::string> value;
    if (For(select, id.type->full_name(), id.key).executeStep()) value = select.getColumn(0).getString();
    // The value has been copied out by now. A select left standing on its row would keep its read
    // open.
    select.reset();
    return value;
  }
};

Records::Records(const std::filesystem::path& file) {
  try {
    database_ = std::make_unique<Database>(Database{Open(file)});
  } catch (const std::exception& error) {
    throw std::runtime_error("cannot open " + file.string() + ": " + error.what());
  }
}

Records::~Records() = default;

// An absent record is cached too, as an empty message with `exists` false, so asking for it again
// costs no query.
Records::Entries::iterator Records::Load(const protocol::Message& prototype, const std::string& key) {
  const protocol::MessageType* type = prototype.GetDescriptor();
  const IdView view(type, key);
  if (const auto known = entries_.find(view); known != entries_.end()) return known;

  Id id{type, key, view.hash};

  Entry entry{std::unique_ptr<protocol::Message>(prototype.New())};
  entry.stored = database_->Read(id);
  entry.exists = entry.stored.has_value();
  // Thrown before the entry joins the cache, so a damaged record is never handed out as a
  // half-parsed message.
  if (entry.exists && !entry.message->ParseFromString(*entry.stored))
    throw std::runtime_error("damaged record " + type->full_name());
  return entries_.emplace(std::move(id), std::move(entry)).first;
}

// The flag keeps an entry from being listed twice. `Rollback` frees each listed entry, and a
// second listing would then point at freed memory.
void Records::MarkEdited(Entries::iterator entry) {
  if (entry->second.edited) return;
  entry->second.edited = true;
  edited_.push_back(&*entry);
}

std::vector<std::string> Records::Keys(const protocol::MessageType& type) {
  std::set<std::string> keys;
  SQLite::Statement select(database_->connection, "SELECT key FROM records WHERE type = ?");
  select.bind(1, type.full_name());
  while (select.executeStep()) keys.insert(select.getColumn(0).getString());
  // Corrects the committed keys by what is cached. If the table holds a and b, and since the
  // commit b was removed and c created, the answer is a and c.
  for (const auto& [id, entry] : entries_) {
    if (id.type == &type) entry.exists ? void(keys.insert(id.key)) : void(keys.erase(id.key));
  }
  return {keys.begin(), keys.end()};
}

// The counter is a record like the others, so a rollback also takes back the numbers given out
// since the last commit.
int64_t Records::NextId(const std::string& counter) {
  auto& record = Edit<state::Counter>(counter);
  record.set_last(record.last() + 1);
  return record.last();
}

void Records::Commit() {
  std::vector<std::pair<Entry*, std::optional<std::string>>> written;
  try {
    std::optional<SQLite::Transaction> transaction;
    for (Entries::value_type* edited : edited_) {
      const auto& id = edited->first;
      Entry& entry = edited->second;
      auto value = entry.exists ? std::optional(entry.message->SerializeAsString()) : std::nullopt;
      // No value stands for a record that does not exist. An edit that ends in the same bytes, or
      // a record created and removed again before the commit, is therefore not written.
      if (value == entry.stored) continue;
      // Opened at the first real change, so a commit with nothing to write begins no transaction.
      if (!transaction) transaction.emplace(database_->connection);
      SQLite::Statement& statement =
          For(value ? database_->replace : database_->remove, id.type->full_name(), id.key);
      if (value) statement.bind(3, value->data(), static_cast<int>(value->size()));
      statement.exec();
      written.emplace_back(&entry, std::move(value));
    }
    if (transaction) transaction->commit();
  } catch (...) {
    // Leaving the try block has already destroyed the open transaction and so undone it in the
    // file. This drops the same edits from memory.
    Rollback();
    throw;
  }
  // What was written is now what is stored, and stays parsed for the next request.
  for (auto& [entry, value] : written) entry->stored = std::move(value);
  // Must come before `Forget`, which may free the entries that these addresses point to.
  for (Entries::value_type* edited : edited_) edited->second.edited = false;
  edited_.clear();
  Forget();
}

void Records::Rollback() {
  // The messages were changed in place, so the committed state is only in the table, and `Load`
  // reads it again when asked.
  for (Entries::value_type* edited : edited_) entries_.erase(entries_.find(edited->first));
  edited_.clear();
  Forget();
}

// Empties the whole cache once it passes its bound. `edited_` must be empty by then, since it
// holds addresses of entries. This is also why references end at a commit or rollback.
void Records::Forget() {
  if (entries_.size() > kRecordsKept) entries_.clear();
}

std::string Records::Dump() {
  std::string text;
  SQLite::Statement select(database_->connection, "SELECT type, key, value FROM records ORDER BY type, key");
  while (select.executeStep()) {
    const std::string name = select.getColumn(0);
    text += name + " " + select.getColumn(1).getString() + ": ";
    // A type that this program does not know, or a value that does not parse, still gets its line,
    // with the name and key alone.
    if (const auto* type = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name)) {
      const std::unique_ptr<protocol::Message> message(
          google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
      if (message->ParseFromString(select.getColumn(2).getString())) text += message->ShortDebugString();
    }
    text += '\n';
  }
  return text;
}

}  // namespace server
