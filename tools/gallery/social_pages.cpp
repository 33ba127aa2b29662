/*
 * Adds the pages for quest letters, the board, troop comments, friends and mail to the gallery's
 * list. Each page pairs a name with a function that runs later on a player. The helpers first put
 * data on the server or forge a reply, settle the world so that the client has it, then tap
 * widgets as a user would. The camp must be entered before its buttons are tapped: FillMailbox,
 * MakeFriends, OpenLetters and Board see to that themselves, while OpenFriends counts on
 * MakeFriends having run.
 */
#include <map>

#include "gallery/gallery.h"
#include "logic/bbs.h"
#include "logic/mail.h"
#include "logic/social.h"
#include "logic/troop.h"
#include "protocol/game_config.pb.h"
#include "protocol/mail.pb.h"
#include "protocol/quest.pb.h"
#include "rig/screens.h"
#include "server/computer_players.h"
#include "server/rewards.h"
#include "server/shops/vip.h"
#include "server/social/mail.h"
#include "server/state/player.pb.h"
#include "ui/bbs/bbs_screens.h"

namespace gallery {
namespace {

using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;

// Each page here ends with a run of this length, so that what the last tap or event opened has
// time to come to rest.
constexpr double kCalm = 2;

// Seven letters with ids 1 to 7, built as the reply to a query, so the server itself holds none of
// them.
pb::QueryQuestMailListRet Letters() {
  pb::QueryQuestMailListRet letters;
  for (int id = 1; id <= 7; ++id) {
    pb::QuestMailInfo& letter = *letters.add_random_mail_list();
    letter.set_id(id);
    // 86400 seconds make a day: letter 1 is dated seven days before the world's start and letter 7
    // one day before it, so a higher id means a newer letter.
    letter.set_time(rig::World::kStartTime - int64_t{8 - id} * 86400);
    // True for ids 1 to 5, which leaves 6 and 7, the newest, unread.
    letter.set_is_read(id < 6);
  }
  return letters;
}

// A camp whose mailbox holds a compensation with gifts, a ladder reward and an event's notice; with `all`, also two
// payment notices, one of them read.
void FillMailbox(rig::Player& player, bool all) {
  rig::EnterWorld(player);
  player.SetUp([all](server::Context& context) {
    const std::vector<pb::RewardInfo> gifts = {
        server::MakeReward(RESOURCE_TYPE::gold_coin, 5000),   server::MakeReward(RESOURCE_TYPE::blood_diamond, 120),
        server::MakeReward(REWARD_TYPE::pickaxe_count, 5, 0), server::MakeReward(REWARD_TYPE::camp_capacity, 5, 0),
        server::MakeReward(REWARD_TYPE::leader_bp, 300, 0),
    };
    server::SendMail(context, rules::MAIL_TEMPLATE::compensation, {}, gifts);
    // Without `all` the mailbox gets the compensation alone. The mails below need `all`.
    if (!all) return;
    // gifts[1] is the 120 blood_diamond, so reordering the list above changes what this mail
    // carries.
    server::SendMail(context, rules::MAIL_TEMPLATE::ladder_rank, {{"RANK", "12"}}, {gifts[1]});
    server::SendMail(context, rules::MAIL_TEMPLATE::carnival_rank, {{"RANK", "3"}});
    server::SendMail(context, rules::MAIL_TEMPLATE::payment, {});
    server::SendMail(context, rules::MAIL_TEMPLATE::payment, {});
  });
  // The mails were placed on the server's side, so the client has to ask for them before its
  // mirror can list them.
  player.Send(pb::QueryMailInfo{});
  // back() needs a list with at least one mail in it, which is why the query comes first.
  if (all) player.mirrors().mail->OpenMail(*player.mirrors().mail->GetMailList("system_not_read")->back());
  player.world().Settle();
}

// Friends with computer players, one of whom has had today's gift; and, with `asking`, two people who ask to be
// friends, one with a name that tries to be markup.
void MakeFriends(rig::Player& player, int count, bool asking) {
  rig::EnterWorld(player);
  game::Social& social = *player.mirrors().social;
  // Computer players are numbered from 1. A count of 0 skips the loop and leaves a camp without
  // friends, which the empty and search pages use.
  for (int number = 1; number <= count; ++number) {
    social.Invite(server::ComputerPlayerId(number));
    // Settling inside the loop lets each invitation be answered before the next one goes out.
    player.world().Settle();
  }
  if (count > 0) social.SendGift(server::ComputerPlayerId(2));
  player.world().Settle();
  if (!asking) return;
  // The second name also holds a %s, so a row that used names as a format string would show it in
  // the picture.
  for (const char* name : {"Brannoch", "<c>%s</c>"}) {
    rig::Player& other = player.world().AddPlayer({.lang = player.options().lang});
    other.LogIn();
    other.SetUp([&](server::Context& context) { context.Edit<state::Leader>().set_name(name); });
    // Here the other side invites, so the player receives a request to answer. The name is set
    // beforehand so that it is in place when the request goes out.
    other.mirrors().social->Invite(player.user_id());
    player.world().Settle();
  }
  // Sent after both requests are in, and settled, so that the server's answer has arrived before
  // the friends screen opens.
  player.Send(pb::GameConfig{});
  player.world().Settle();
}

// The player must already stand in the camp, where this button is. MakeFriends brings them there
// even with a count of 0.
void OpenFriends(rig::Player& player) {
  player.Tap("friend_btn");
  player.world().Run(kCalm);
}

// The board as the camp's button opens it, after the taps given.
Page Board(std::string name, const std::vector<const char*>& taps) {
  // The taps are captured by copy because the page runs after Board has returned and its argument
  // is gone.
  return {std::move(name), [taps](rig::Player& player) {
            rig::EnterWorld(player);
            // The topics are asked for and settled before the board opens, so its list has rows to
            // show and to tap.
            player.mirrors().bbs->Query();
            player.world().Settle();
            player.Tap("discuss_btn");
            player.world().Settle();
            // Taking each name as a std::string makes the comparison with "topic_row" compare the
            // text. Two const char pointers would compare addresses.
            for (const std::string widget : taps) {
              // A list's first row, where the top of the list stands.
              widget == "topic_row" ? player.Tap(engine::Vec2{320, 760}) : player.Tap(widget);
              player.world().Settle();
            }
            player.world().Run(kCalm);
          }};
}

// Letters that came over a week, the last two unread, through the camp's button.
void OpenLetters(rig::Player& player) {
  rig::EnterWorld(player);
  // The letters arrive as a reply from the server would, and must have settled before the button
  // is tapped.
  player.wire().Forge(Letters());
  player.world().Settle();
  player.Tap("letters_btn");
  player.world().Run(kCalm);
}

}  // namespace

// Only appends to `pages`, in the order written; none of the page functions is called here.
// Several entries show one screen in different states, such as social_main_panel with friends,
// while deleting and empty.
void AddSocialPages(Pages& pages) {
  pages.push_back({"entrust_panel", OpenLetters});
  pages.push_back({"entrust_read_panel", [](rig::Player& player) {
                     OpenLetters(player);
                     // This touches a point on the screen and names no widget, so it depends on
                     // where the list lays out its letters. A change to that layout may need a new
                     // point.
                     player.Tap(engine::Vec2{320, 560});
                     player.world().Run(kCalm);
                   }});
  pages.push_back(Board("discuss_main_panel", {}));
  pages.push_back(Board("discuss_detail_panel", {"topic_row"}));
  // The camp's own discuss_btn has already been tapped by Board, so this second tap of the name
  // falls on the board itself.
  pages.push_back(Board("discuss_add_panel", {"discuss_btn"}));
  // The order matters: Board opens the board, topic_row touches (320, 760) to open the first
  // topic, and only then is the reply button tapped.
  pages.push_back(Board("discuss_reply_panel", {"topic_row", "reply_btn"}));
  pages.push_back(
      {"comment_panel", [](rig::Player& player) {
         rig::EnterWorld(player);
         // The same template id is used for writing, querying and showing, so the comment turns up
         // in the panel opened at the end.
         const int leader = player.mirrors().troop->GetLeaderTempateId();
         rig::Player& other = player.world().AddPlayer({.lang = player.options().lang});
         other.LogIn();
         other.SetUp([](server::Context& context) { server::AdvancePass(context, rules::kVipTargetValue); });
         other.Send(pb::GameConfig{});
         // Players of a server write in its language, within the board's length.
         const std::map<std::string, std::string> comments{
             {"en", "Steady in the front row, and cheap to raise. Keep him until the third maze at least."},
             {"tw", "前排很穩，升級又便宜。至少留到第三座迷宮吧。"},
             {"th", "ยืนหน้ามั่นคง อัปเลเวลถูก เก็บไว้ถึงเขาวงกตที่สาม"}};
         // at() throws for a language that is not in the map, so a gallery in a further language
         // needs its own text above.
         other.mirrors().bbs->NewComment(rules::COMMENT_TYPE::mercenary, leader,
                                         comments.at(player.options().lang));
         player.world().Settle();
         // The query follows a settle, so the new comment has reached the server before the player
         // asks for the list. The settle after it brings the answer in before the panel opens.
         player.mirrors().bbs->CommentQuery(rules::COMMENT_TYPE::mercenary, leader);
         player.world().Settle();
         // The panel is opened by its event and not by taps, so this page does not depend on the
         // way through the troop screens.
         player.services().graphic.DispatchEvent(
             game::event::ShowWorldSubPanel{game::screen::CommentPanel{rules::COMMENT_TYPE::mercenary, leader}});
         player.world().Run(kCalm);
       }});
  pages.push_back({"social_main_panel", [](rig::Player& player) {
                     MakeFriends(player, 8, true);
                     OpenFriends(player);
                   }});
  pages.push_back({"social_main_panel_delete", [](rig::Player& player) {
                     MakeFriends(player, 3, false);
                     OpenFriends(player);
                     player.Tap("delete_btn");
                     player.world().Run(kCalm);
                   }});
  // No friends are made here, so the id searched for belongs to a computer player who is not yet a
  // friend.
  pages.push_back({"social_msgbox_search", [](rig::Player& player) {
                     MakeFriends(player, 0, false);
                     OpenFriends(player);
                     player.Tap("search_btn");
                     player.Type("user_id", server::ComputerPlayerId(5));
                     // The path picks the button inside the message box, since the button that
                     // opened the box is also called search_btn.
                     player.Tap("search_msgbox/search_btn");
                     player.world().Run(kCalm);
                   }});
  // The status line, white, as a search finds no one.
  pages.push_back({"social_msgbox_search_none", [](rig::Player& player) {
                     MakeFriends(player, 0, false);
                     OpenFriends(player);
                     player.Tap("search_btn");
                     player.Type("user_id", "4");
                     player.Tap("search_msgbox/search_btn");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"social_msgbox_troop", [](rig::Player& player) {
                     MakeFriends(player, 3, false);
                     OpenFriends(player);
                     player.Tap("friend_row/bg");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"social_msgbox_invitations", [](rig::Player& player) {
                     MakeFriends(player, 1, true);
                     OpenFriends(player);
                     player.Tap("invitation_btn");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"mail_panel", [](rig::Player& player) {
                     FillMailbox(player, true);
                     player.Tap("gift_btn");
                     player.world().Run(kCalm);
                   }});
  // Enters the camp without FillMailbox, so no mail is placed before the box is opened.
  pages.push_back({"mail_panel_empty", [](rig::Player& player) {
                     rig::EnterWorld(player);
                     player.Tap("gift_btn");
                     player.world().Run(kCalm);
                   }});
  pages.push_back({"social_main_panel_empty", [](rig::Player& player) {
                     MakeFriends(player, 0, false);
                     OpenFriends(player);
                   }});
  pages.push_back({"social_msgbox_invitations_empty", [](rig::Player& player) {
                     MakeFriends(player, 0, false);
                     OpenFriends(player);
                     player.Tap("invitation_btn");
                     player.world().Run(kCalm);
                   }});
  // With `all` false there is one mail placed, the compensation with its five gifts, so
  // mail_row/take means that mail. The picture is of what follows once its gifts are taken.
  pages.push_back({"new_mail_panel", [](rig::Player& player) {
                     FillMailbox(player, false);
                     player.Tap("gift_btn");
                     // The row has to be there before its button can be tapped, hence the settle
                     // between the two taps.
                     player.world().Settle();
                     player.Tap("mail_row/take");
                     player.world().Run(kCalm);
                   }});
}

}  // namespace gallery
