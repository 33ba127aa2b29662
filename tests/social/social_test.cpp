/*
 * Drives friendship, gift, mail, board and daily letter features from both ends, with two joined
 * players sharing one server world. A step usually acts through a player's client mirror, then
 * lets the world settle and both clients fetch, because the other side sees the result only after
 * that. Rules are also tested by sending requests straight to the server, past the client's own
 * checks, and comparing a snapshot of the server state before and after to show that a refusal
 * changed nothing. Other tests forge server replies to see how the client alone takes odd or
 * repeated data.
 */
#include "logic/social.h"

#include <fmt/format.h>

#include "fixture/leaders.h"
#include "logic/battle_room_event.h"
#include "logic/bbs.h"
#include "logic/carnival.h"
#include "logic/mail.h"
#include "logic/quest.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/bbs.pb.h"
#include "protocol/carnival.pb.h"
#include "protocol/mail.pb.h"
#include "protocol/quest.pb.h"
#include "protocol/social.pb.h"
#include "server/carnival/season.h"
#include "server/computer_players.h"
#include "server/shops/vip.h"
#include "server/social/mail.h"
#include "server/state/adventure.pb.h"
#include "server/state/social.pb.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using fixture::Message;
using rules::COMMENT_TYPE;
using testing::ElementsAre;
using testing::HasSubstr;

// The balance a player holds in this resource is separate from GetFriendshipPoint, which counts
// only what was gained today; the tests check both.
constexpr auto kPoints = rules::RESOURCE_TYPE::friendship_pt;

class Company : public fixture::LeadersTest {
 protected:
  // Lets requests finish, and both players fetch what waits for them.
  void Sync() {
    // Settling comes first so that what one player's request leaves for the other is on the server
    // before either fetches.
    world.Settle();
    // Only ann and bob fetch here. Players that join inside a test have their requests settled,
    // but must query for themselves.
    for (rig::Player* player : {&ann, &bob}) Fetch(*player);
  }
  // Gives the right to post by advancing the player's pass on the server. It is static and takes
  // the player, so it also serves those who join later in a test.
  static void AllowPosting(rig::Player& player) {
    Change(player, [](server::Context& context) { server::AdvancePass(context, rules::kVipTargetValue); });
  }
  // Neither type can be deduced, so callers name both, reply first. Used directly inside an EXPECT
  // macro the call needs its own parentheses, or the comma between the types would split the
  // macro's arguments.
  template <class Reply, class Request>
  std::string AnnAsksAboutBob() {
    // Asking directly skips the client's checks, so the result is the server's own verdict.
    return ann.Ask<Reply>(Message<Request>("user_id: '" + bob.user_id() + "'")).result();
  }

  // Members are initialised in the order they are declared, so both players must stand above the
  // references to their mirrors.
  rig::Player& ann = Join();
  rig::Player& bob = Join();
  Mirrors& anns = ann.mirrors();
  Mirrors& bobs = bob.mirrors();
};

TEST_F(Company, TwoPlayersBecomeFriendsSendAGiftDuelAndPart) {
  // Watching starts before the search, and the reference fills as events arrive; later steps read
  // from the same record.
  const auto& found = ann.Watch<event::SearchPlayerResult>();
  anns.social->SearchFriend(bobs.user->GetUserIdMark());
  Sync();
  ASSERT_EQ(found.at(0).friend_info.value().user_id, bob.user_id());
  anns.social->Invite(bob.user_id());
  Sync();
  // This counts the invitations still left today, not those sent, so the first one leaves 9.
  EXPECT_EQ(anns.social->GetDailyInvitation(), 9);
  EXPECT_TRUE(bobs.social->HasNewInvitation());
  bobs.social->Accept(ann.user_id());
  Sync();
  ASSERT_TRUE(anns.social->HasFriend(bob.user_id()) && bobs.social->HasFriend(ann.user_id()));

  const int64_t points = Held(bob, kPoints);
  anns.social->SendGift(bob.user_id());
  Sync();
  EXPECT_THAT(anns.social->GetSendGiftList(), ElementsAre(bob.user_id()));
  EXPECT_EQ(Social::CheckUserId(anns.social->GetSendGiftList(), bob.user_id()), std::pair(true, 1));
  // Clears earlier prompts and traffic, so that the checks below see only what the second gift
  // causes.
  ann.TakePrompts();
  ann.wire().ForgetTraffic();
  anns.social->SendGift(bob.user_id());
  EXPECT_THAT(ann.TakePrompts(), ElementsAre("already_send_gift"));
  EXPECT_TRUE(ann.wire().Seen<pb::SendGift>().empty());
  Sync();
  const std::string gifted = ServerState();
  // The client has just stopped the second gift by itself, so the server is asked directly to show
  // that it holds the same rule.
  EXPECT_EQ((AnnAsksAboutBob<pb::SendGiftRet, pb::SendGift>()), "failure");
  EXPECT_EQ(ServerState(), gifted) << "one gift a day to each friend";
  const MailPtr gift = bobs.mail->GetMailList("friend_not_read")->at(0);
  EXPECT_THAT(bobs.mail->GetTitle(*gift), HasSubstr(anns.troop->GetLeaderName()));
  // The mail is opened twice with no settling in between, and must still pay once: the balance
  // below rises by 10, not 20.
  bobs.mail->OpenMail(*gift);
  bobs.mail->OpenMail(*gift);
  Sync();
  EXPECT_EQ(Held(bob, kPoints), points + 10);
  EXPECT_EQ(bobs.social->GetFriendshipPoint(), 10);

  anns.social->QueryTroopInfo(bob.user_id());
  Sync();
  ASSERT_NE(anns.social->GetFriendTroopInfo(bob.user_id()), nullptr);
  EXPECT_GT(anns.social->GetFriendTroopInfo(bob.user_id())->battle_point, 0);

  const auto& duels = ann.Watch<event::ShowBattleRoom>();
  anns.social->ChallengeFriend(bob.user_id());
  Sync();
  EXPECT_FALSE(duels.at(0).battle_record.empty());
  EXPECT_EQ(anns.social->GetRivalInfo()->leader_name, bobs.troop->GetLeaderName());

  // One side's removal ends the friendship for both. Neither count can be negative, so a sum of 0
  // means that both lists are empty.
  bobs.social->Remove(ann.user_id());
  Sync();
  EXPECT_EQ(anns.social->GetFriendNum() + bobs.social->GetFriendNum(), 0);
}

TEST_F(Company, AComputerPlayerAcceptsAndSendsAGiftEachDay) {
  // No Accept follows this invitation, as no client plays this friend: the friendship must stand
  // as soon as the requests have settled.
  const std::string id = server::ComputerPlayerId(1);
  anns.social->Invite(id);
  Sync();
  EXPECT_TRUE(anns.social->HasFriend(id));
  world.Skip(Time::kSecondsPerDay);
  const auto& duels = ann.Watch<event::ShowBattleRoom>();
  anns.social->ChallengeFriend(id);
  Sync();
  EXPECT_FALSE(duels.at(0).is_winner);
  EXPECT_EQ(anns.mail->GetNotReadMailNum(rules::MAIL_PANEL_TYPE::friend_), 2);
}

TEST_F(Company, GiftsCountDoubleWhileTheFriendshipCampaignRuns) {
  anns.social->Invite(bob.user_id());
  Sync();
  bobs.social->Accept(ann.user_id());
  Sync();
  // Reads the campaign's state from the server itself. The result is written through a captured
  // reference, so it relies on SetUp running the function before it returns.
  const auto doubled = [&] {
    bool running = false;
    ann.SetUp([&](server::Context& context) { running = server::IsFriendshipDoubled(context); });
    return running;
  };
  for (const bool campaign : {false, true}) {
    // Skips days until the campaign is in the wanted state, or none if it already is. After 14
    // days without a change the assertion below fails, rather than the loop running on.
    for (int day = 0; day < 14 && doubled() != campaign; ++day) world.Skip(Time::kSecondsPerDay);
    ASSERT_EQ(doubled(), campaign);
    // The world scene's frame clears each player's own day, and so who may be given a gift again.
    for (rig::Player* player : {&ann, &bob}) player->mirrors().user->Update(0);
    Sync();
    // The client's flag is compared with the server's only after this query has brought the
    // configuration over.
    ann.Send(pb::QueryCarnivalConfig{});
    EXPECT_EQ(anns.carnival->GetFriendShipDouble(), campaign);

    const int64_t anns_points = Held(ann, kPoints);
    const int64_t bobs_points = Held(bob, kPoints);
    anns.social->SendGift(bob.user_id());
    Sync();
    const MailPtr gift = bobs.mail->GetMailList("friend_not_read")->back();
    bobs.mail->OpenMail(*gift);
    Sync();
    // One gift pays the sender and the receiver the same amount, so both balances are checked
    // against this one figure once the mail has been opened. The mail's text must name it too.
    const int64_t gain = campaign ? 2 * rules::SEND_GITF_PT : rules::SEND_GITF_PT;
    EXPECT_EQ(Held(ann, kPoints), anns_points + gain) << campaign;
    EXPECT_EQ(Held(bob, kPoints), bobs_points + gain) << campaign;
    EXPECT_THAT(bobs.mail->GetContent(*gift), HasSubstr(std::to_string(gain)));
  }
}

// A troop or duel reply that is refused, or that names nobody, says that the troop cannot be seen, and keeps
// nothing.
TEST_F(Company, ATroopOrDuelThatCannotBeSeenIsSaidSoAndKeptNowhere) {
  const auto& duels = ann.Watch<event::ShowBattleRoom>();
  ann.TakePrompts();
  for (const std::string& fields :
       {"result: 'failure' user_id: '" + bob.user_id() + "'", std::string("result: 'success'")}) {
    // Both replies are forged together, which is why each round expects the prompt twice, once for
    // the troop and once for the duel.
    ann.wire().Forge(Message<pb::QueryFriendTroopRet>(fields), Message<pb::ChallengeFriendRet>(fields));
    EXPECT_THAT(ann.TakePrompts(), ElementsAre("social_cant_view_troop", "social_cant_view_troop")) << fields;
  }
  EXPECT_EQ(anns.social->GetFriendTroopInfo(bob.user_id()), nullptr);
  EXPECT_FALSE(anns.social->GetRivalInfo().has_value());
  EXPECT_TRUE(duels.empty());
}

TEST_F(Company, StrangersCannotForceAFriendship) {
  // Nothing of a friendship that is not there, or of an invitation never sent.
  const std::pair<std::function<std::string()>, const char*> kStrangers[] = {
      {[&] { return AnnAsksAboutBob<pb::AcceptInvitationRet, pb::AcceptInvitation>(); }, "not_find"},
      {[&] { return AnnAsksAboutBob<pb::RefuseInvitationRet, pb::RefuseInvitation>(); }, "failure"},
      {[&] { return AnnAsksAboutBob<pb::RemoveFriendRet, pb::RemoveFriend>(); }, "failure"},
      {[&] { return AnnAsksAboutBob<pb::SendGiftRet, pb::SendGift>(); }, "failure"},
      {[&] { return AnnAsksAboutBob<pb::QueryFriendTroopRet, pb::QueryFriendTroop>(); }, "failure"},
      {[&] { return AnnAsksAboutBob<pb::ChallengeFriendRet, pb::ChallengeFriend>(); }, "failure"},
  };
  Sync();
  // One snapshot covers all six requests, so a change made by any of them shows in the comparison
  // after the loop.
  const std::string before = ServerState();
  for (const auto& [ask, result] : kStrangers) EXPECT_EQ(ask(), result);
  EXPECT_EQ(ServerState(), before);
  // SetBan switches the ban over at each call. On: "ban". Off: the invitation goes through. On
  // again: "ban", although an invitation is now waiting, so the ban is checked first. Off again:
  // the waiting invitation is found, "already_invite".
  for (const char* word : {"ban", "success", "ban", "already_invite"}) {
    bobs.social->SetBan();
    Sync();
    EXPECT_EQ((AnnAsksAboutBob<pb::InviteFriendRet, pb::InviteFriend>()), word);
  }
}

// Each full list and a day's full points are refused by the server too, and change nothing there.
TEST_F(Company, FullListsAndADaysFullPointsAreRefused) {
  // Writes thirty friends straight into one player's list, which is enough to make it full,
  // without going through invitations.
  const auto fill_friends = [](server::Context& context) {
    for (int number = 1; number <= 30; ++number)
      context.Edit<state::Friends>().add_friends(server::ComputerPlayerId(number));
  };
  const auto fill_points = [](server::Context& context) {
    context.Edit<state::Friends>().mutable_today()->set_points(rules::MAX_DAILY_FRIENDSHIP_PT);
  };
  // Settles before the snapshot, so that no earlier request can finish between the two readings
  // and look like a change made by the refused one. The result is returned for the caller to
  // compare.
  const auto refused = [&](const std::function<std::string()>& ask) {
    Sync();
    const std::string before = ServerState();
    std::string result = ask();
    EXPECT_EQ(ServerState(), before) << result;
    return result;
  };
  // Out of her maze, so that time brings her nothing meanwhile.
  ann.SetUp([](server::Context& context) {
    context.Edit<state::Mazes>().clear_cur_maze_id();
    context.Edit<state::Friends>().mutable_today()->set_invitations_sent(rules::MAX_INVITATION);
  });
  EXPECT_EQ(refused([&] { return AnnAsksAboutBob<pb::InviteFriendRet, pb::InviteFriend>(); }), "failure");
  ann.SetUp(
      [](server::Context& context) { context.Edit<state::Friends>().mutable_today()->clear_invitations_sent(); });
  // This invitation stays waiting until bob accepts it further down. The two refusals in between
  // therefore also show that a full list is reported ahead of "already_invite".
  anns.social->Invite(bob.user_id());
  Sync();
  ann.SetUp(fill_friends);
  EXPECT_EQ(refused([&] { return AnnAsksAboutBob<pb::InviteFriendRet, pb::InviteFriend>(); }), "full_friends");
  // Now only bob's list is full: ann's is emptied, so the answer must change from her own limit to
  // the invited player's.
  bob.SetUp(fill_friends);
  ann.SetUp([](server::Context& context) { context.Edit<state::Friends>().clear_friends(); });
  EXPECT_EQ(refused([&] { return AnnAsksAboutBob<pb::InviteFriendRet, pb::InviteFriend>(); }), "dest_full_friends");
  bob.SetUp([](server::Context& context) { context.Edit<state::Friends>().clear_friends(); });
  bobs.social->Accept(ann.user_id());
  Sync();
  ASSERT_TRUE(anns.social->HasFriend(bob.user_id()));

  // The sender gains points from a gift as well, so a sender who has reached the day's limit is
  // refused.
  ann.SetUp(fill_points);
  EXPECT_EQ(refused([&] { return AnnAsksAboutBob<pb::SendGiftRet, pb::SendGift>(); }), "full_friendship");
  // Empties bob's record of today's gifts, so that his gift to ann cannot be refused as a second
  // one. It is sent although her points are full: the receiver's limit applies when the mail is
  // opened.
  bob.SetUp([](server::Context& context) { context.Edit<state::Friends>().mutable_today()->clear_gifted(); });
  bobs.social->SendGift(ann.user_id());
  Sync();
  const MailPtr gift = anns.mail->GetMailList("friend_not_read")->at(0);
  const std::string open = "id: " + std::to_string(gift->id);
  EXPECT_EQ(refused([&] { return ann.Ask<pb::OpenMailRet>(Message<pb::OpenMail>(open)).result(); }),
            "full_friendship_pt");
}

TEST_F(Company, TwoPlayersAnswerEachOtherOnTheBoardWithinItsRules) {
  // The text is set on the message directly, not written into a quoted text form, so that control
  // characters and broken bytes reach the server unchanged.
  const auto post = [&](const std::string& text) {
    pb::BbsNew request;
    request.set_content(text);
    return ann.Ask<pb::BbsNewRet>(request).result();
  };
  anns.bbs->NewDiscuss("Hello");
  EXPECT_THAT(ann.TakePrompts(), ElementsAre("feature_unlock"));
  Sync();
  const std::string unallowed = ServerState();
  EXPECT_EQ(post("Hello"), "failure");
  EXPECT_EQ(ServerState(), unallowed) << "posting needs the right to post";
  AllowPosting(ann);
  AllowPosting(bob);
  Sync();
  const std::string unposted = ServerState();
  // The texts are one of 101 characters, one of nothing but white space, and one with bytes that
  // cannot occur in UTF-8. None of these refusals starts the wait between posts, since "Hello"
  // succeeds straight after them while "Again" is then held back by it.
  for (const auto& [text, result] : {std::pair{std::string(101, 'x'), "max_length"},
                                     {std::string(" \t\n "), "failure"},
                                     {std::string("Hi \xff\xfe"), "failure"}}) {
    EXPECT_EQ(post(text), result) << text;
    EXPECT_EQ(ServerState(), unposted) << text;
  }
  EXPECT_EQ(post("Hello"), "success");
  EXPECT_EQ(post("Again"), "time_limit");
  // A topic or a commented thing that is not there, before any other check.
  Sync();
  const std::string before = ServerState();
  EXPECT_EQ(ann.Ask<pb::BbsReplyRet>(Message<pb::BbsReply>("id: 999999 content: 'Hi'")).result(), "id_not_exist");
  for (const auto& [type, id] : {std::pair{COMMENT_TYPE::mercenary, 1}, {COMMENT_TYPE::maze, 99}}) {
    const std::string comment =
        fmt::format("type: {} id: '{}' content: 'Hi'", static_cast<int>(rules::NumberOf(type)), id);
    EXPECT_EQ(ann.Ask<pb::NewCommentRet>(Message<pb::NewComment>(comment)).result(), "id_not_exist") << id;
  }
  EXPECT_EQ(ServerState(), before);

  bobs.bbs->Query();
  Sync();
  EXPECT_EQ(bobs.bbs->bbs_list().at(0)->discuss.uid, "gm");
  // The pointer is copied, so the topic's id can still be used after later queries refresh the
  // list. The checks on replies look the topic up in the list again to see the new content.
  const auto topic = bobs.bbs->bbs_list().at(1);
  EXPECT_EQ(topic->discuss.discuss, "Hello");
  bobs.bbs->Reply(topic->discuss.id, "Hi");
  // Ann has only just posted and would still be held to the wait between posts; eleven seconds
  // later her reply is taken.
  world.Skip(11);
  anns.bbs->Reply(topic->discuss.id, "Welcome");
  Sync();
  bobs.bbs->Query();
  Sync();
  // Replies stand newest first: "Welcome" came after "Hi" and is at place 0.
  EXPECT_EQ(bobs.bbs->bbs_list().at(1)->reply.at(0).reply, "Welcome");
  EXPECT_EQ(bobs.bbs->bbs_list().at(1)->replyCount(), 2);
  // Bob did not start this topic. It counts as news for him because he replied in it and another
  // reply followed his.
  EXPECT_THAT(bobs.bbs->new_mine(), ElementsAre(topic->discuss.id));
}

// The topic view breaks an English topic after every 37 characters and a reply after every 41, whatever falls
// there, so the English topics a new world starts with are written to have a space at each break.
TEST_F(Company, TheEnglishTopicsOfANewWorldBreakBetweenWords) {
  // Breaks the text as the view does and collects each break that does not follow a space. A find
  // is reported with the three characters on either side of the break, 7 in all with the break
  // itself.
  const auto cut_words = [](const std::string& text, int every) {
    const std::string lines = panel_util::autoNewLine(text, every, "\n");
    std::vector<std::string> cuts;
    // A break at the very end of the text divides nothing, so the loop stops before it.
    for (size_t at = lines.find('\n'); at != std::string::npos && at + 1 < lines.size();
         at = lines.find('\n', at + 1))
      if (lines[at - 1] != ' ') cuts.push_back(lines.substr(at - 3, 7));
    return cuts;
  };
  int texts = 0;
  ann.SetUp([&](server::Context& context) {
    for (const state::Post& topic : context.data().Get<state::Posts>("board").posts()) {
      EXPECT_THAT(cut_words(topic.en(), 37), testing::IsEmpty()) << topic.en();
      for (const state::Post& reply : topic.replies())
        EXPECT_THAT(cut_words(reply.en(), 41), testing::IsEmpty()) << reply.en();
      texts += 1 + topic.replies_size();
    }
  });
  // Guards against passing on an empty board, where the loops above would check nothing. Topics
  // and replies both count.
  EXPECT_GE(texts, 9);
}

TEST_F(Company, ATopicThatThreePlayersReportIsHiddenAndTakesNoReplies) {
  // Returns null when the topic is not in the player's list. The pointer belongs to the list as it
  // stands, so it is looked up afresh after each query instead of being kept.
  const auto shown = [](rig::Player& player, int64_t id) {
    const auto& topics = player.mirrors().bbs->bbs_list();
    const auto topic = std::ranges::find(topics, id, [](const auto& each) { return each->discuss.id; });
    return topic == topics.end() ? nullptr : topic->get();
  };
  AllowPosting(ann);
  anns.bbs->NewDiscuss("Selling gold, cheap");
  Sync();
  const int64_t id = anns.bbs->bbs_list().at(0)->discuss.id;
  const std::string report = "id: " + std::to_string(id);

  const std::string before = ServerState();
  bob.Send(Message<pb::BbsReport>(report));
  EXPECT_EQ(ServerState(), before) << "reporting needs the right to post";

  // Three different players are needed, so two more join here. Ann wrote the topic and is not
  // among them.
  std::vector<rig::Player*> reporters = {&bob, &Join(), &Join()};
  for (rig::Player* reporter : reporters) {
    AllowPosting(*reporter);
    // The reporter's client must hold the topic before it can mark it.
    reporter->mirrors().bbs->Query();
    Sync();
    reporter->mirrors().bbs->DiscussReport(id);
    // Checked before the requests settle: the client marks the topic as reported at once, without
    // waiting for the server's answer.
    EXPECT_TRUE(shown(*reporter, id)->discuss.has_reported);
    Sync();
    anns.bbs->Query();
    Sync();
    // Compares two truths: the topic must be gone for ann after the third report, and still be
    // there after the first and the second.
    EXPECT_EQ(shown(ann, id) == nullptr, reporter == reporters.back());
  }
  bobs.bbs->Query();
  Sync();
  EXPECT_EQ(shown(bob, id), nullptr);
  // Hiding a topic closes it even to its author, who is told the reason.
  EXPECT_EQ(ann.Ask<pb::BbsReplyRet>(Message<pb::BbsReply>(report + " content: 'Still here'")).result(),
            "is_reported");
}

TEST_F(Company, CommentsAreLikedAndALostReplyIsAskedForAgain) {
  constexpr int kMaze = rules::kFirstMazeId;
  AllowPosting(ann);
  anns.bbs->NewComment(COMMENT_TYPE::maze, kMaze, "Easy");
  Sync();
  anns.bbs->CommentLike(COMMENT_TYPE::maze, kMaze, anns.bbs->comment_list(COMMENT_TYPE::maze, kMaze).at(0).id);
  Sync();

  // Bob's next two requests are made to fail in different ways. Three attempts outlast both
  // failures, so a client that treated a lost request as still under way would end with nothing.
  bob.wire().FailNext(0);
  bob.wire().FailNext(500);
  for (int attempt = 0; attempt < 3; ++attempt) {
    bobs.bbs->Query();
    bobs.bbs->CommentQuery(COMMENT_TYPE::maze, kMaze);
    world.Settle();
  }
  EXPECT_FALSE(bobs.bbs->bbs_list().empty());
  // One reply over three attempts, not one for each: the client asks again after a loss, but not
  // after an answer.
  EXPECT_EQ(bob.wire().Seen<pb::CommentQueryRet>().size(), 1U);
  const CommentModel comment = bobs.bbs->comment_list(COMMENT_TYPE::maze, kMaze).at(0);
  // The like was ann's, so bob sees it in the count but not as his own.
  EXPECT_EQ(std::tuple(comment.comment, comment.likeNum, comment.likeTick), std::tuple("Easy", 1, false));
}

TEST_F(Company, MailIsFilledInOnePassAndExpiresAfterSevenDays) {
  // The first value contains what looks like the second placeholder. Filled in one pass, the text
  // keeps "100% [X]"; a further pass over the result would turn it into "100% no".
  Change(ann, [](server::Context& context) {
    server::SendMail(context, rules::MAIL_TEMPLATE::carnival_rank, {{"RANK", "100% [X]"}, {"X", "no"}});
  });
  ann.Send(pb::QueryMailInfo{});
  ASSERT_EQ(anns.mail->GetSumMailNum(rules::MAIL_PANEL_TYPE::system), 1);
  const MailPtr mail = anns.mail->GetMailList("system_not_read")->at(0);
  EXPECT_THAT(anns.mail->GetContent(*mail), HasSubstr("100% [X]"));
  // With this template id the title must come from the mail itself.
  EXPECT_EQ(anns.mail->GetTitle({.tpl_id = 99, .title = "As sent"}), "As sent");
  EXPECT_EQ(anns.mail->GetCountDown(*mail), 7);

  world.Skip(7 * Time::kSecondsPerDay);
  anns.mail->OpenMail(*mail);
  world.Settle();
  EXPECT_THAT(ann.TakePrompts(), ElementsAre("read_mail_failure"));
  // Neither an expired mail nor one never sent is opened.
  Sync();
  const std::string before = ServerState();
  // Both ids go straight to the server, so the refusal does not depend on what the client still
  // holds.
  for (const int64_t id : {mail->id, int64_t{999'999}}) {
    pb::OpenMail open;
    open.set_id(id);
    EXPECT_EQ(ann.Ask<pb::OpenMailRet>(open).result(), "failure") << id;
  }
  EXPECT_EQ(ServerState(), before);
}

// A mail both listed at login and pushed, or pushed twice, is one mail: held once and read once.
TEST_F(Company, AMailArrivingTwiceIsHeldOnce) {
  const auto sum = [&] { return anns.mail->GetSumMailNum(rules::MAIL_PANEL_TYPE::system); };
  // The same id stands twice in one list and is then pushed again, which leaves the sum at 1; only
  // the new id 6 raises it to 2.
  ann.wire().Forge(Message<pb::QueryMailInfoRet>("mail_list: [{id: 5 title: 'Hi'}, {id: 5 title: 'Hi'}]"));
  EXPECT_EQ(sum(), 1);
  ann.wire().Forge(Message<pb::NewMailInfoRet>("id: 5 title: 'Hi'"));
  ann.wire().Forge(Message<pb::NewMailInfoRet>("id: 6 title: 'Other'"));
  EXPECT_EQ(sum(), 2);
  EXPECT_EQ(anns.mail->GetNotReadMailNum(rules::MAIL_PANEL_TYPE::system), 2);
}

TEST_F(Company, OneLetterComesEachDayAfterAWhile) {
  Quest& quest = *anns.quest;
  quest.Update(1);
  // The time of the letter is random, so a window is checked: 600 give or take 302 allows 298 to
  // 902 seconds from now.
  EXPECT_NEAR(quest.GetRandomMailTime().value() - world.now(), 600, 302);
  world.Skip(901);
  // The first Update only set the time. This one finds that it has passed and fetches the letter,
  // which arrives once the world settles.
  quest.Update(1);
  world.Settle();
  ASSERT_TRUE(quest.HasUnreadMail());
  // Asked again on the same day, the server names no further letter.
  EXPECT_FALSE(ann.Ask<pb::GetNewQuestMailRet>(pb::GetNewQuestMail{}).has_mail_id());

  quest.ReadMail(0);
  world.Settle();
  EXPECT_FALSE(quest.HasUnreadMail());
  EXPECT_TRUE(ann.Ask<pb::QueryQuestMailListRet>(pb::QueryQuestMailList{}).random_mail_list().at(0).is_read());
}

TEST_F(Company, ReadLettersStandOldestFirstBeforeTheUnread) {
  ann.wire().Forge(
      Message<pb::QueryQuestMailListRet>("random_mail_list: [{id: 1 time: 20 is_read: true}, {id: 2 time: 15}, "
                                         "{id: 999}, {id: 3 time: 10 is_read: true}, {id: 4 time: 30}]"));
  // The argument is a place in the list counted from 0, not an id: letter 3 was already read.
  // Place 3 holds letter 2, which then joins the read ones by its time, 10, 15, 20, giving 3, 2, 1
  // with the unread 4 last. The entry with id 999 is not listed.
  anns.quest->ReadMail(3);
  std::vector<int> ids;
  for (const auto& letter : anns.quest->GetMailList()) ids.push_back(letter->ID);
  EXPECT_THAT(ids, ElementsAre(3, 2, 1, 4));
}

TEST_F(Company, TodaysGiftsNeverCountBelowNone) {
  // The lowest value that 32 bits can hold, so that any negative figure is shown to read as 0.
  ann.wire().Forge(Message<pb::QuerySocialInfoRet>("daily_friendship_pt: -2147483648"));
  EXPECT_EQ(anns.social->GetFriendshipPoint(), 0);
}

// A gift the server took counts as sent, even to a player the unsent list did not hold.
TEST_F(Company, AGiftTakenIsRecordedAsSentWhateverTheUnsentList) {
  ann.wire().Forge(Message<pb::SendGiftRet>("result: 'success' user_id: 'stranger'"));
  EXPECT_THAT(anns.social->GetSendGiftList(), testing::Contains("stranger"));
  EXPECT_THAT(anns.social->GetUnsendGiftList(), testing::Not(testing::Contains("stranger")));
}

// Today's figures are the server's own, beyond the client's usual daily amounts too.
TEST_F(Company, TodaysFiguresAreTakenAsTheServerSendsThem) {
  ann.wire().Forge(Message<pb::QuerySocialInfoRet>("daily_friendship_pt: 450 daily_max_invitation: 15"));
  EXPECT_EQ(anns.social->GetFriendshipPoint(), 450);
  EXPECT_EQ(anns.social->GetDailyInvitation(), 15);
  ann.wire().Forge(Message<pb::InviteFriendRet>("result: 'success' user_id: '5'"));
  // A successful invitation takes one from the server's figure, 15 to 14, and does not fall back
  // to the usual daily amount.
  EXPECT_EQ(anns.social->GetDailyInvitation(), 14);
}

}  // namespace
}  // namespace game
