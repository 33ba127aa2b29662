/*
 * Follows mail from the server to the player's resources through the mailbox panel. Send changes
 * the server's side, a query or a fetch brings the mail to the client, and a touch on a row's
 * button takes it. The checks then read rows, attachment slots and tab counters, and compare them
 * with the client's mail and resource mirrors. Rows move when a mail is read, so they are looked
 * up again after each touch that can reorder them.
 */
#include "logic/mail.h"

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "friends_test.h"
#include "logic/resource.h"
#include "protocol/mail.pb.h"
#include "server/rewards.h"
#include "server/social/mail.h"

namespace game {
namespace {

using fixture::Message;
namespace MAIL_TEMPLATE = rules::MAIL_TEMPLATE;
using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;
using testing::ElementsAre;

class Mailbox : public FriendsTest {
 protected:
  // The values fill the template's named places, such as RANK with 12. Nothing is fetched here, so
  // several mails can wait for one opening; callers go on with OpenMailbox or Fetch.
  void Send(int tpl_id, std::map<std::string, std::string> values, std::vector<pb::RewardInfo> attachments = {}) {
    ann.SetUp([&](server::Context& context) { server::SendMail(context, tpl_id, values, attachments); });
  }
  void OpenMailbox() {
    ann.Send(pb::QueryMailInfo{});
    Tap(ann, "gift_btn");
  }
  // Slots count from 1, unlike rows: Slot(2, "num") reads attachment2_bg/num.
  std::string Slot(int n, std::string_view what) {
    return ann.Find<engine::Text>("attachment" + std::to_string(n) + "_bg/" + std::string(what)).string();
  }
  int64_t Held(RESOURCE_TYPE type) { return ann.mirrors().resource->GetResourceNum(type); }
};

TEST_F(Mailbox, OpeningAMailTakesItsAttachmentsAndShowsTheFirstFour) {
  Send(MAIL_TEMPLATE::ladder_rank, {{"RANK", "12"}});
  // Six attachments for four slots: the 7 and 9 gold at the end have no slot to be seen in, but
  // must still reach the player.
  Send(MAIL_TEMPLATE::compensation, {},
       {server::MakeReward(RESOURCE_TYPE::gold_coin, 5000), server::MakeReward(RESOURCE_TYPE::blood_diamond, 120),
        server::MakeReward(REWARD_TYPE::camp_capacity, 5), server::MakeReward(REWARD_TYPE::leader_bp, 300),
        server::MakeReward(RESOURCE_TYPE::gold_coin, 7), server::MakeReward(RESOURCE_TYPE::gold_coin, 9)});
  Send(MAIL_TEMPLATE::payment, {});
  const int64_t gold = Held(RESOURCE_TYPE::gold_coin);
  OpenMailbox();
  EXPECT_THAT(Column(ann, "mail_row", "name"),
              ElementsAre("Ladder reward", "Thank you for waiting", "Your purchase has arrived"));
  // A description is cut to ten characters and three dots: "You placed" is ten long.
  EXPECT_THAT(Column(ann, "mail_row", "desc"), ElementsAre("You placed...", "The mounta...", ""));
  EXPECT_THAT(Column(ann, "mail_row", "count_down"), testing::Each(std::to_string(rules::kMailDays)))
      << "the days left, the number alone";
  // The ladder mail brings no attachments and still says Claim, so the label does not hang on
  // them.
  std::vector<std::string> buttons;
  for (engine::Node* row : Shown(ann, "mail_row"))
    buttons.push_back(row->Find<engine::Button>("take").title().string());
  EXPECT_THAT(buttons, ElementsAre("Claim", "Claim", "OK"));
  EXPECT_EQ(ann.Find<engine::Text>("tab_system/txt").string(), "System (3)");

  Tap(ann, Shown(ann, "mail_row").at(1)->Find("take"));
  EXPECT_EQ(ann.Find<engine::Text>("title_bg/title").string(), "Thank you for waiting");
  EXPECT_EQ(Slot(1, "num"), "5K");
  EXPECT_EQ(Slot(2, "num"), "120");
  EXPECT_FALSE(ann.FindShown("attachment5_bg"));
  // 5000 + 7 + 9 = 5016, counted from the gold held before the mailbox was opened.
  EXPECT_EQ(Held(RESOURCE_TYPE::gold_coin), gold + 5016) << "the two unseen ones are taken too";

  Tap(ann, "finish_btn");
  // The opened mail goes to the end, read and grey; the payment notice takes its place.
  EXPECT_THAT(Column(ann, "mail_row", "name"),
              ElementsAre("Ladder reward", "Your purchase has arrived", "Thank you for waiting"));
  const engine::Node& opened = *Shown(ann, "mail_row").back();
  EXPECT_EQ(TextOf(opened, "already_take"), "Claimed");
  EXPECT_FALSE(opened.Find("take").visible());
  // 8355711 is 0x7F7F7F, 127 in each channel.
  EXPECT_EQ(opened.color(), engine::Color::Rgb(8355711));
  EXPECT_EQ(ann.Find<engine::Text>("tab_system/txt").string(), "System (2)");

  // Row 1 is the payment notice now. Once read it goes behind the claimed mail, so back() finds it
  // below.
  Tap(ann, Shown(ann, "mail_row").at(1)->Find("take"));
  EXPECT_FALSE(ann.FindShown("finish_btn")) << "a payment notice opens no view";
  EXPECT_EQ(TextOf(*Shown(ann, "mail_row").back(), "already_take"), "Read");
}

// An attachment of a kind that the client does not know keeps its place with a plain gift, and never shows what an
// earlier mail brought; an empty entry takes no place.
TEST_F(Mailbox, AnAttachmentOfAnUnknownKindWearsThePlainGift) {
  Send(MAIL_TEMPLATE::compensation, {}, {server::MakeReward(RESOURCE_TYPE::blood_diamond, 120)});
  OpenMailbox();
  Tap(ann, "mail_row/take");
  ASSERT_EQ(Slot(1, "num"), "120");
  Tap(ann, "close_btn");

  // Semicolons part the entries and commas their fields. Kind 99 is the unknown one and takes slot
  // 1, the empty entry is passed over, so 300 lands in slot 2, and the closing semicolon makes no
  // third. The mail must come before the reply that opens it by its id.
  ann.wire().Forge(
      Message<pb::NewMailInfoRet>("id: 900 tpl_id: 3 title: '{}' content: '{}' attachment: '99,7,7;;2,1,300;'"));
  ann.wire().Forge(Message<pb::OpenMailRet>("result: 'success' id: 900"));
  world.Settle();
  const auto& icon = ann.Find<engine::Image>("attachment1_bg/icon");
  EXPECT_EQ(icon.picture(), client_constants::GIFT_ICON_PATH);
  EXPECT_FALSE(ann.FindShown("attachment1_bg/num"));
  EXPECT_EQ(Slot(2, "num"), "300");
  EXPECT_FALSE(ann.FindShown("attachment3_bg"));
}

// The mailbox turns to the tab that still holds unread mail once the shown one has none left, whichever it was.
TEST_F(Mailbox, TakingTheLastUnreadMailOfATabTurnsToTheOther) {
  // The chosen tab is white. Any other colour on the system tab is read as the friend tab, which
  // holds for two tabs.
  const auto shown_tab = [&] { return ann.Find("tab_system").color() == engine::Color::Rgb(0xffffff) ? 1 : 2; };
  Send(MAIL_TEMPLATE::friend_gift, {{"NAME", "Bob"}, {"NUM", "10"}});
  OpenMailbox();
  EXPECT_EQ(shown_tab(), 2) << "only friend mail is unread";
  Tap(ann, "close_btn");

  Send(MAIL_TEMPLATE::compensation, {});
  // The mail sent after the first opening comes as a waiting push, so a fetch does here without
  // another query.
  Fetch(ann);
  Tap(ann, "gift_btn");
  ASSERT_EQ(shown_tab(), 1) << "unread mail on both tabs opens the system tab";
  Tap(ann, "mail_row/take");
  Tap(ann, "finish_btn");
  EXPECT_EQ(shown_tab(), 2);
  EXPECT_EQ(ann.Find<engine::Text>("tab_system/txt").string(), "System (0)");
  EXPECT_EQ(Column(ann, "mail_row", "desc").size(), 1);

  // A gift taken while system mail waits turns back to the system tab.
  Send(MAIL_TEMPLATE::ladder_rank, {{"RANK", "3"}});
  Fetch(ann);
  Tap(ann, "tab_friend");
  // A friend's gift opens no view to finish, so the tab turns at this touch, while the
  // compensation above needed finish_btn first.
  Tap(ann, "mail_row/take");
  EXPECT_EQ(shown_tab(), 1);
  EXPECT_THAT(Column(ann, "mail_row", "name"), ElementsAre("Ladder reward", "Thank you for waiting"));
}

TEST_F(Mailbox, ALongMailboxRecyclesSixRowsToItsEnd) {
  for (int rank = 1; rank <= 9; ++rank) Send(MAIL_TEMPLATE::ladder_rank, {{"RANK", std::to_string(rank)}});
  OpenMailbox();
  EXPECT_EQ(Shown(ann, "mail_row").size(), 6);
  const engine::Node& view = ann.Find("scroll_view");
  const engine::Vec2 middle = view.WorldBounds().center();
  // Each drag moves the list up by 300 points, 1200 in all, and the second after it lets the list
  // come to rest.
  for (int i = 0; i < 4; ++i) {
    ann.Drag(middle, middle + engine::Vec2{0, 300}, 0.3);
    world.Run(1);
  }
  const Mail& mail = *ann.mirrors().mail;
  // The id is noted before the touch, because taking the mail moves it to the list of read ones.
  const int64_t ninth = mail.GetMailList("system_not_read")->back()->id;
  std::vector<engine::Node*> rows = Shown(ann, "mail_row");
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(TextOf(*rows.back(), "name"), "Ladder reward");
  Tap(ann, rows.back()->Find("take"));
  ASSERT_EQ(mail.GetMailList("system_already_read")->size(), 1);
  EXPECT_EQ(mail.GetMailList("system_already_read")->at(0)->id, ninth) << "the last row holds the last mail";
}

}  // namespace
}  // namespace game
