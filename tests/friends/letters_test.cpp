/*
 * Plays the camp's letters by touch as ann, with letters brought by a forged list or by the
 * passing of time. Touching a row opens its letter in a reading view over the list, and the checks
 * compare what the widgets show with the client's quest mirror. Time matters here: the view's back
 * button comes after a second and the view needs another to go, so reading and leaving take set
 * runs of the world's clock.
 */
#include <algorithm>

#include "friends_test.h"
#include "logic/quest.h"
#include "logic/troop.h"
#include "protocol/quest.pb.h"
#include "scene/scene_manager.h"
#include "ui/quest/quest_panel.h"

namespace game {
namespace {

using fixture::Message;

class Letters : public FriendsTest {
 protected:
  // Read but the last.
  void Receive() {
    // Times rise with the ids, so the unread letter, id 3, is the newest and stands at row 0 of
    // the shown list.
    ann.wire().Forge(Message<pb::QueryQuestMailListRet>(
        "random_mail_list: [{id: 1 time: 20 is_read: true}, {id: 2 time: 30 is_read: true},"
        " {id: 3 time: 40}]"));
    world.Settle();
  }
  std::vector<std::string> Titles() { return Column(ann, "letter_row", "title"); }
  std::string Reading(std::string_view text) {
    return ann.Find<engine::Text>("reading/" + std::string(text)).string();
  }
  // Rows count from 0 at the top. The 1.1 seconds outlast the hidden back button, and the last
  // second lets the view go before the next touch.
  void ReadAndLeave(size_t row) {
    Tap(ann, *Shown(ann, "letter_row").at(row));
    world.Run(1.1);
    Tap(ann, "reading/back_btn");
    world.Run(1);
  }
};

TEST_F(Letters, ALetterIsReadFromTheCampAndTheListFollows) {
  Receive();
  const Quest::List& letters = ann.mirrors().quest->GetMailList();
  ASSERT_EQ(letters.size(), 3);
  Tap(ann, "letters_btn");
  std::vector<std::string> newest_first;
  for (const auto& letter : letters) newest_first.push_back(letter->title);
  // The mirror keeps the newest letter last and the panel shows it first, so row 0 answers to
  // letters.back() below.
  std::reverse(newest_first.begin(), newest_first.end());
  ASSERT_EQ(Titles(), newest_first);
  engine::Node& unread = *Shown(ann, "letter_row").at(0);
  EXPECT_TRUE(unread.Find("tab_mail_tip").visible());

  Tap(ann, unread);
  EXPECT_FALSE(unread.Find("tab_mail_tip").visible()) << "the mark goes at the touch";
  EXPECT_EQ(Reading("txt1_recipient"), "Dear " + ann.mirrors().troop->GetLeaderName());
  EXPECT_EQ(Reading("txt2_normal"), letters.back()->content);
  // 0.5 and 0.6 seconds make 1.1: the button is looked for before the full second and touched just
  // after it.
  world.Run(0.5);
  EXPECT_FALSE(ann.FindShown("reading/back_btn")) << "not before a second";
  world.Run(0.6);
  Tap(ann, "reading/back_btn");
  world.Run(1);
  EXPECT_FALSE(ann.FindShown("reading"));
  EXPECT_FALSE(ann.FindShown("mask")) << "nothing is left over the list";
  EXPECT_FALSE(ann.mirrors().quest->HasUnreadMail());
}

// A fixed and a random letter with one id are two letters: the second shows its own words, and a field that it
// lacks keeps what was written there before.
TEST_F(Letters, LettersOfBothKindsWithOneIdShowTheirOwnText) {
  Tap(ann, "letters_btn");
  const auto letter = [](bool random, std::string content, std::string writer) {
    auto made = std::make_shared<Letter>();
    made->ID = 1;
    made->is_random_mail = random;
    made->is_read = true;
    made->content = std::move(content);
    made->writer = std::move(writer);
    return made;
  };
  // Shows a letter by event, without a row in the list, and takes its texts before the view is
  // left.
  const auto read = [&](const std::shared_ptr<Letter>& shown) {
    ann.services().graphic.DispatchEvent(event::ShowWorldSubPanel{screen::ReadingMailPanel{shown, "Ann"}});
    world.Run(1.1);
    EXPECT_FALSE(ann.FindShown("mask")) << "not modal";
    EXPECT_EQ(Reading("txt1_recipient"), "Dear Ann");
    std::pair<std::string, std::string> texts{Reading("txt2_normal"), Reading("txt3_writer")};
    Tap(ann, "reading/back_btn");
    world.Run(1);
    EXPECT_FALSE(ann.FindShown("reading"));
    return texts;
  };
  using Texts = std::pair<std::string, std::string>;
  // The three reads build on each other and must keep this order: the second expects the first
  // one's writer, the third the second one's content.
  EXPECT_EQ(read(letter(false, "From the fixed table", "Elder")), Texts("From the fixed table", "Elder"));
  EXPECT_EQ(read(letter(true, "From the random table", "")), Texts("From the random table", "Elder"));
  EXPECT_EQ(read(letter(false, "", "Miller")), Texts("From the random table", "Miller"));
}

// A letter that comes while the player is in the camp lights the letters button until the last unread letter is
// read. The camp keeps no mailbox figure: the letters' mailbox news changes nothing there.
TEST_F(Letters, AWaitingLetterLightsTheLettersButtonAndTheCampHasNoMailbox) {
  const auto dot = [&] { return ann.Find<engine::Node>("letters_btn").Find("remind_icon").visible(); };
  ASSERT_FALSE(dot()) << "no letter yet";
  world.Skip(1);
  world.Skip(15 * 60);
  world.Settle();
  ASSERT_TRUE(ann.mirrors().quest->HasUnreadMail()) << "one letter a day comes within a quarter of an hour";
  EXPECT_TRUE(dot());
  bool mailbox = false;
  // Hidden nodes count too, since nothing here asks whether the node is shown.
  ann.scene_manager().RunningScene()->ForEachNode([&](engine::Node& node) { mailbox |= node.name() == "mailbox"; });
  EXPECT_FALSE(mailbox);

  Tap(ann, "letters_btn");
  ReadAndLeave(0);
  Tap(ann, "back_btn");
  EXPECT_FALSE(dot()) << "read";
}

}  // namespace
}  // namespace game
