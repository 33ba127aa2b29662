/*
 * Takes one save file through commit, rollback, removal and reopening, to show that edits outlive
 * the object only once committed and that a file marked as newer is turned away.
 */
#include "server/core/records.h"

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include "server/state/accounts.pb.h"
#include "support/folders.h"

namespace server {
namespace {

using state::Counter;
using testing::ElementsAre;

TEST(Records, KeepWhatWasCommittedAndNothingElse) {
  const support::ScratchFolder folder;
  const auto file = folder.path() / "world.sqlite";
  {
    Records records(file);
    // The quote and the SQL in this key must stay plain data: the key comes back whole after the
    // reopening below.
    records.Edit<Counter>("a'; DROP TABLE records; --");
    records.Edit<Counter>("b").set_last(2);
    records.Edit<Counter>("c").set_last(3);
    records.Commit();
    EXPECT_EQ(records.Get<Counter>("c").last(), 3);
    records.Edit<Counter>("b").set_last(20);
    records.Rollback();
    EXPECT_EQ(records.Get<Counter>("b").last(), 2) << "a kept record forgets a rolled-back edit";
    records.Remove<Counter>("c");
    EXPECT_THAT(records.Keys<Counter>(), testing::SizeIs(2));
    records.Commit();
    records.Edit<Counter>("never committed");
    EXPECT_ANY_THROW(Records{file}) << "one server to a save";
  }
  {
    Records records(file);
    EXPECT_THAT(records.Keys<Counter>(), ElementsAre("a'; DROP TABLE records; --", "b"));
    // The last value committed for b is 2, since the 20 was rolled back, so the next id is 3.
    EXPECT_EQ(records.NextId("b"), 3);
  }
  SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec("PRAGMA user_version = 999");
  EXPECT_THAT([&] { Records{file}; },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("newer version")));
}

}  // namespace
}  // namespace server
