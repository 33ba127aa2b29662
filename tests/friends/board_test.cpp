#include <fmt/format.h>

#include <cmath>

#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text_field.h"
#include "friends_test.h"
#include "logic/bbs.h"
#include "logic/troop.h"
#include "protocol/bbs.pb.h"
#include "server/core/context.h"
#include "server/shops/vip.h"
#include "ui/bbs/bbs_screens.h"

namespace game {
namespace {

using rules::COMMENT_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;

class Board : public FriendsTest {
 protected:
  static void AllowPosting(rig::Player& player) {
    Change(player, [](server::Context& context) { server::AdvancePass(context, rules::kVipTargetValue); });
  }
  // The rows from the top of the list down, as the player sees them.
  static engine::Node* TopicBy(rig::Player& player, const std::string& author) {
    for (engine::Node* row : Shown(player, "topic_row")) {
      if (TextOf(*row, "user_name") == author) return row;
    }
    return nullptr;
  }
  // Pulls the list down from its top and lets go.
  void PullToRefresh(rig::Player& player) {
    const engine::Rect view = player.Find("discuss_list").WorldBounds();
    const engine::Vec2 from{view.center().x, view.top() - 40};
    player.Drag(from, from - engine::Vec2{0, 400}, 0.4);
    world.Run(1);
  }
  static std::string Field(rig::Player& player) { return player.Find<engine::TextField>("textfield").string(); }
  static std::string Title(rig::Player& player, std::string_view button) {
    return player.Find<engine::Button>(button).title().string();
  }
};

TEST_F(Board, TwoPlayersPostReplyReportAndRefreshByTouch) {
  Tap(ann, "discuss_btn");
  Tap(ann, "discuss_btn");
  ann.Type("textfield", "Who wants to trade boots?");
  EXPECT_EQ(ann.Find<engine::Text>("surplus_word").string(), "75");
  ann.TakePrompts();
  Tap(ann, "add_discuss_btn");
  EXPECT_THAT(ann.TakePrompts(), ElementsAre("feature_unlock"));
  EXPECT_FALSE(ann.FindShown("add_discuss_btn")) << "refused, the screen still closes";
  EXPECT_TRUE(ann.wire().Seen<pb::BbsNew>().empty());

  AllowPosting(ann);
  AllowPosting(bob);
  Tap(ann, "discuss_btn");
  EXPECT_EQ(Field(ann), "") << "the refused text went with the screen";
  // The last word still with the input method: one tap posts the whole text.
  ann.Type("textfield", "Who wants to trade ");
  ann.engine().input().Compose("boots?");
  Tap(ann, "add_discuss_btn");
  EXPECT_FALSE(ann.FindShown("add_discuss_btn")) << "back on the board";
  const std::string author = ann.mirrors().troop->GetLeaderName();
  ASSERT_TRUE(TopicBy(ann, author));
  EXPECT_EQ(TextOf(*TopicBy(ann, author), "discuss_detail"), "Who wants to trade boots?");

  // Bob's board was read before Ann wrote; a pull brings her topic.
  Tap(bob, "discuss_btn");
  EXPECT_FALSE(TopicBy(bob, author));
  EXPECT_FALSE(bob.FindShown("back_top_btn"));
  bob.wire().ForgetTraffic();
  PullToRefresh(bob);
  EXPECT_EQ(bob.wire().Seen<pb::BbsQuery>().size(), 1);
  ASSERT_TRUE(TopicBy(bob, author));
  // The refresh rebuilt the list from its top and hid the way back; any move shows it again, unless it leaves
  // the list pulled half a view below its top.
  EXPECT_FALSE(bob.FindShown("back_top_btn"));
  const engine::Rect view = bob.Find("discuss_list").WorldBounds();
  bob.Drag(view.center(), view.center() + engine::Vec2{0, 60}, 0.3);
  world.Run(1);
  EXPECT_TRUE(bob.FindShown("back_top_btn"));
  Tap(bob, "back_top_btn");
  const auto& list = bob.Find<engine::ScrollView>("discuss_list");
  EXPECT_EQ(list.inner_position().y, list.size().height - list.inner_size().height) << "back at the top";

  Tap(bob, *TopicBy(bob, author));
  EXPECT_EQ(TextOf(*Shown(bob, "topic_block").at(0), "discuss_num"), "0");
  Tap(bob, "reply_btn");
  bob.Type("textfield", "   ");
  Tap(bob, "add_reply_btn");
  EXPECT_TRUE(bob.FindShown("add_reply_btn")) << "nothing but spaces is not sent";
  bob.Type("textfield", "I have two!");
  Tap(bob, "add_reply_btn");
  EXPECT_FALSE(bob.FindShown("add_reply_btn"));
  EXPECT_THAT(Column(bob, "reply_row", "desc"), ElementsAre("   I have two!"));
  EXPECT_EQ(bob.Find<engine::Text>("reply_row").string(), "1#");

  Tap(bob, "report_btn");
  Tap(bob, "msgbox/confirm_btn");
  EXPECT_EQ(Title(bob, "report_btn"), "Reported");
  bob.TakePrompts();
  Tap(bob, "report_btn");
  EXPECT_THAT(bob.TakePrompts(), ElementsAre("discuss_reported"));

  // Ann sees the news on her Mine tab, and the badge goes out once she looks.
  Tap(ann, "back_btn");
  Tap(ann, "discuss_btn");
  PullToRefresh(ann);
  EXPECT_EQ(ann.Find<engine::Text>("new_tips/num").string(), "1");
  Tap(ann, "tab_mine");
  EXPECT_FALSE(ann.FindShown("new_tips"));
  EXPECT_NEAR(ann.services().configuration.GetFlushBBSTime(), ann.services().time.Now(), 1);
  EXPECT_THAT(Column(ann, "topic_row", "user_name"), ElementsAre(author));
  EXPECT_EQ(TextOf(*TopicBy(ann, author), "discuss_num"), "1");
}

// A board that comes while the list is away is drawn at the next rebuild; until then each row still opens the
// topic that it shows, not the one that has taken its place in the board.
TEST_F(Board, ARowOpensTheTopicItShowsAfterABoardThatCameWhileAway) {
  AllowPosting(ann);
  Tap(bob, "discuss_btn");
  ASSERT_FALSE(Shown(bob, "topic_row").empty());
  Tap(bob, "back_btn");

  const std::string text = "Fresh news from the pass";
  Tap(ann, "discuss_btn");
  Tap(ann, "discuss_btn");
  ann.Type("textfield", text);
  Tap(ann, "add_discuss_btn");
  // The camp's tab asks for the board in the background.
  bob.Tap({55, 53});
  world.Settle();
  const auto& board = bob.mirrors().bbs->bbs_list();
  const auto fresh = std::ranges::find(board, text, [](const auto& topic) { return topic->discuss.discuss; });
  ASSERT_NE(fresh, board.end());
  const auto place = static_cast<size_t>(fresh - board.begin());

  Tap(bob, "discuss_btn");
  const std::vector<engine::Node*> rows = Shown(bob, "topic_row");
  ASSERT_LT(place, rows.size());
  const std::string shown = TextOf(*rows[place], "discuss_detail");
  EXPECT_NE(shown, text) << "the list is as it was built";
  Tap(bob, *rows[place]);
  // The topic screen breaks English lines by count.
  std::string opened = TextOf(*Shown(bob, "topic_block").at(0), "discuss_detail");
  std::erase(opened, '\n');
  EXPECT_EQ(opened, shown);
}

// A character beyond ASCII counts twice against the hundred, and the count never goes below nothing.
TEST_F(Board, TheCountOfCharactersLeftWeighsWideOnesDouble) {
  Tap(ann, "discuss_btn");
  Tap(ann, "discuss_btn");
  std::string wide;
  for (int i = 0; i < 10; ++i) wide += "龍";
  std::string many;
  for (int i = 0; i < 60; ++i) many += "龍";
  const std::vector<std::pair<std::string, std::string>> cases = {{"abcdefghij", "90"}, {wide, "80"}, {many, "0"}};
  for (const auto& [text, left] : cases) {
    ann.Find<engine::TextField>("textfield").SetString("");
    ann.Type("textfield", text);
    EXPECT_EQ(ann.Find<engine::Text>("surplus_word").string(), left) << text;
  }
}

// A reply of many lines stands taller than one row, so that the reply below it starts under its last line.
TEST_F(Board, ALongReplyPushesTheNextOneDown) {
  Tap(ann, "discuss_btn");
  ann.wire().Forge(fixture::Message<pb::BbsQueryRet>(
      "topics: [{id: 7 userId: 'x' userName: 'B' content: 'hi' replys: [{userName: 'C' content: '" +
      std::string(200, 'a') + "'}, {userName: 'D' content: 'short'}, {userName: 'E' content: 'last'}]}]"));
  world.Settle();
  Tap(ann, *Shown(ann, "topic_row").at(0));
  std::vector<engine::Node*> rows = Shown(ann, "reply_row");
  ASSERT_EQ(rows.size(), 3);
  std::ranges::sort(rows, [](engine::Node* a, engine::Node* b) { return a->position().y > b->position().y; });
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_GE(rows[i]->Find("desc").WorldBounds().y, rows[i + 1]->WorldBounds().top()) << i;
  }
}

TEST_F(Board, AServerPictureNameNeverReachesTheFiles) {
  Tap(ann, "discuss_btn");
  ann.wire().Forge(fixture::Message<pb::BbsQueryRet>(
      "topics: [{id: 7 userId: 'x' userName: '../x' userIcon: '../../../../etc/passwd' content: '<c>%s'},"
      " {id: 8 userId: 'y' userName: 'B' userIcon: 'farm_boy_pitchfork' content: 'plain'}]"));
  world.Settle();
  ASSERT_THAT(Column(ann, "topic_row", "discuss_detail"), ElementsAre("<c>%s", "plain"));
  EXPECT_FALSE(Shown(ann, "topic_row").at(0)->Find("user_icon").visible());
  EXPECT_TRUE(Shown(ann, "topic_row").at(1)->Find("user_icon").visible());
  EXPECT_THAT(world.TakeErrors(), IsEmpty());

  // A shorter list that replaces it leaves no row of the old one behind.
  ann.wire().Forge(
      fixture::Message<pb::BbsQueryRet>("topics: [{id: 9 userId: 'z' userName: 'C' content: 'only'}]"));
  world.Settle();
  EXPECT_THAT(Column(ann, "topic_row", "discuss_detail"), ElementsAre("only"));
}

// English and Thai break their lines by count: a topic after every 37 characters and a reply after every 41.
// Chinese is shown as it stands.
TEST_F(Board, EnglishAndThaiTopicsBreakTheirLinesByCount) {
  const std::string topic = std::string(37, 'a') + std::string(37, 'b');
  const std::string reply = std::string(41, 'c') + std::string(41, 'd') + "e";
  const auto topics =
      fixture::Message<pb::BbsQueryRet>("topics: [{id: 5 userId: 'x' userName: 'A' content: '" + topic +
                                        "' replys: [{userName: 'B' content: '" + reply + "'}]}]");
  for (const char* lang : {"en", "th", "tw"}) {
    rig::Player& player = world.AddPlayer({.lang = lang});
    rig::EnterWorld(player);
    Tap(player, "discuss_btn");
    player.wire().Forge(topics);
    world.Settle();
    Tap(player, *Shown(player, "topic_row").at(0));
    const bool broken = std::string_view(lang) != "tw";
    EXPECT_EQ(TextOf(*Shown(player, "topic_block").at(0), "discuss_detail"),
              broken ? std::string(37, 'a') + "\n" + std::string(37, 'b') + "\n" : topic)
        << lang;
    EXPECT_THAT(Column(player, "reply_row", "desc"),
                ElementsAre(broken ? std::string(41, 'c') + "\n" + std::string(41, 'd') + "\ne" : reply))
        << lang;
  }
}

// Without the right to post, the reply box sends nothing but still empties and closes, as after a send; on a
// comment it goes back to the comment panel.
TEST_F(Board, ARefusedReplyOrCommentEmptiesAndClosesTheBox) {
  const int leader = ann.mirrors().troop->GetLeaderTempateId();
  Tap(ann, "discuss_btn");
  ann.wire().Forge(fixture::Message<pb::BbsQueryRet>("topics: [{id: 7 userId: 'x' userName: 'B' content: 'hi'}]"));
  world.Settle();
  Tap(ann, *Shown(ann, "topic_row").at(0));
  Tap(ann, "reply_btn");
  ann.Type("textfield", "Me too");
  ann.TakePrompts();
  Tap(ann, "add_reply_btn");
  EXPECT_THAT(ann.TakePrompts(), ElementsAre("feature_unlock"));
  EXPECT_FALSE(ann.FindShown("add_reply_btn"));
  EXPECT_FALSE(ann.FindShown("comment_btn")) << "a topic's reply opens no comment panel";
  EXPECT_TRUE(ann.wire().Seen<pb::BbsReply>().empty());

  ann.services().graphic.DispatchEvent(
      event::ShowWorldSubPanel{screen::BbsReplyPanel{leader, COMMENT_TYPE::mercenary}});
  world.Settle();
  EXPECT_THAT(world.TakeErrors(), IsEmpty());
  EXPECT_EQ(Field(ann), "");
  ann.Type("textfield", "Steady.");
  Tap(ann, "add_reply_btn");
  EXPECT_THAT(ann.TakePrompts(), ElementsAre("feature_unlock"));
  EXPECT_FALSE(ann.FindShown("add_reply_btn"));
  EXPECT_TRUE(ann.FindShown("comment_btn")) << "back on the comment panel";
  EXPECT_TRUE(ann.wire().Seen<pb::NewComment>().empty());
}

// A row grows by the comment's width on one line, in steps of 390 points (broken lines count as one), and the like
// plays from the row's place in the scrolled list.
TEST_F(Board, CommentRowsGrowByTheirWidthAndTheLikePlaysFromTheRow) {
  const int leader = ann.mirrors().troop->GetLeaderTempateId();
  std::string comments;
  comments += "{id: 1 userName: 'A' content: 'one\\ntwo\\nthree' likeNum: 0}, ";
  comments += "{id: 2 userName: 'B' content: '" + std::string(90, 'w') + "' likeNum: 0}, ";
  for (int i = 3; i <= 9; ++i)
    comments += fmt::format("{}{{id: {} userName: 'C' content: 'ok'}}", i > 3 ? ", " : "", i);
  ann.wire().Forge(fixture::Message<pb::CommentQueryRet>("type: 1 id: " + std::to_string(leader) + " comments: [" +
                                                         comments + "]"));
  world.Settle();
  ann.services().graphic.DispatchEvent(
      event::ShowWorldSubPanel{screen::CommentPanel{COMMENT_TYPE::mercenary, leader}});
  world.Settle();
  const std::vector<engine::Node*> rows = Shown(ann, "comment_row");
  ASSERT_EQ(rows.size(), 9);
  engine::Node& broken = *rows.at(0);
  EXPECT_EQ(broken.Find<engine::Text>("desc").string(), "one\ntwo\nthree");
  EXPECT_EQ(broken.size().height, 96) << "three short lines are narrower than one line's width";
  const float long_height = rows.at(1)->size().height;
  EXPECT_GT(long_height, 96);
  EXPECT_EQ(std::fmod(long_height - 96, 26), 0);

  auto& view = ann.Find<engine::ScrollView>("list_scrollview");
  ASSERT_LT(view.inner_position().y, 0) << "the list is scrolled";
  engine::Skeleton* like = nullptr;
  for (const auto& child : ann.Find("comment_box").parent()->children()) {
    if (auto* skeleton = dynamic_cast<engine::Skeleton*>(child.get())) like = skeleton;
  }
  ASSERT_TRUE(like);
  Tap(ann, broken.Find("bg/click"));
  EXPECT_EQ(like->CurrentAnimation(), "animation");
  EXPECT_EQ(like->position(), (engine::Vec2{460, broken.position().y - std::abs(view.inner_position().y) + 445}));
}

TEST_F(Board, CommentsAreWrittenAndLikedByTouch) {
  AllowPosting(ann);
  const int leader = ann.mirrors().troop->GetLeaderTempateId();
  const auto open = [&](rig::Player& player) {
    player.mirrors().bbs->CommentQuery(COMMENT_TYPE::mercenary, leader);
    world.Settle();
    player.services().graphic.DispatchEvent(
        event::ShowWorldSubPanel{screen::CommentPanel{COMMENT_TYPE::mercenary, leader}});
    world.Settle();
  };
  open(ann);
  EXPECT_TRUE(ann.FindShown("default_txt/default_txt"));
  Tap(ann, "comment_btn");
  ann.Type("textfield", "Steady in the front row.");
  Tap(ann, "add_reply_btn");
  EXPECT_THAT(Column(ann, "comment_row", "desc"), ElementsAre("Steady in the front row."));
  EXPECT_FALSE(ann.FindShown("default_txt/default_txt"));

  open(bob);
  ASSERT_THAT(Column(bob, "comment_row", "desc"), ElementsAre("Steady in the front row."));
  engine::Node& row = *Shown(bob, "comment_row").at(0);
  Tap(bob, row.Find("bg/click"));
  EXPECT_EQ(TextOf(row, "bg/value"), "1");
  EXPECT_EQ(row.Find("bg/likeicon").color(), engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
  Tap(bob, row.Find("bg/click"));
  EXPECT_EQ(TextOf(row, "bg/value"), "0");
  EXPECT_EQ(row.Find("bg/likeicon").color(), engine::Color::Rgb(client_constants::DARK_BLEND_COLOR));
}

}  // namespace
}  // namespace game
