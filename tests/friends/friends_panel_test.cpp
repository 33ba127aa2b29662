#include "engine/input/input.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/text_field.h"
#include "friends_test.h"
#include "logic/mail.h"
#include "logic/resource.h"
#include "logic/social.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/carnival.pb.h"
#include "protocol/resource.pb.h"
#include "protocol/social.pb.h"
#include "scene/battle/replay_room.h"
#include "scene/world/world_scene.h"
#include "server/carnival/season.h"
#include "server/computer_players.h"
#include "server/core/context.h"
#include "server/state/player.pb.h"
#include "util/platform.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kGrey = engine::Color::Rgb(0x7f7f7f);
constexpr auto kWhite = engine::Color::Rgb(0xffffff);

class Friends : public FriendsTest {
 protected:
  static ReplayRoom& Room(rig::Player& player) {
    return dynamic_cast<ReplayRoom&>(
        *dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()).battle_room());
  }
  static const std::string& Name(rig::Player& player) { return player.mirrors().troop->GetLeaderName(); }
  static engine::Node& RowOf(rig::Player& player, const std::string& name) {
    for (engine::Node* row : Shown(player, "friend_row")) {
      if (TextOf(*row, "name") == name) return *row;
    }
    throw engine::Error("no row shows " + name);
  }
  // Invites the computer players by the search box, one after the other, as a player would: the id's end is still
  // with the input method when the search button is tapped.
  void Invite(rig::Player& player, const std::string& user_id) {
    Tap(player, "search_btn");
    player.Type("user_id", user_id.substr(0, user_id.size() - 1));
    player.engine().input().Compose(user_id.substr(user_id.size() - 1));
    Tap(player, "search_msgbox/search_btn");
    Tap(player, "search_msgbox/friend_info_bg/invite_btn");
    Tap(player, "search_msgbox/close_btn");
  }
};

TEST_F(Friends, TwoPlayersMeetGiveDuelAndPartByTouch) {
  Tap(ann, "friend_btn");
  EXPECT_EQ(ann.Find<engine::Text>("title_text").string(), "Friends 0/30");
  EXPECT_EQ(ann.Find<engine::Text>("id_bg/id").string(), ann.mirrors().user->GetUserIdMark());
  EXPECT_TRUE(ann.FindShown("no_friend")) << "an empty list says how to find a friend";

  // Ann finds Bob by the id that his own screen shows, and invites him.
  Tap(ann, "search_btn");
  EXPECT_EQ(ann.Find<engine::Text>("search_status").string(), "Search for a friend by player ID");
  EXPECT_TRUE(ann.FindShown("status_plate")) << "the white status line stands on its plate";
  ann.Type("user_id", bob.mirrors().user->GetUserIdMark());
  Tap(ann, "search_msgbox/search_btn");
  EXPECT_EQ(ann.Find<engine::Text>("friend_info_bg/name").string(), Name(bob));
  EXPECT_FALSE(ann.FindShown("status_plate")) << "and leaves with it";
  Tap(ann, "search_msgbox/friend_info_bg/invite_btn");
  EXPECT_FALSE(ann.FindShown("search_msgbox/friend_info_bg")) << "the pane starts over after the invitation";
  EXPECT_EQ(ann.Find<engine::TextField>("user_id").string(), "");
  Tap(ann, "search_msgbox/close_btn");
  EXPECT_FALSE(ann.FindShown("search_msgbox"));

  // Bob sees the badge, and accepts.
  Fetch(bob);
  Tap(bob, "friend_btn");
  EXPECT_EQ(bob.Find<engine::Text>("invitation_btn/num").string(), "1");
  Tap(bob, "invitation_btn");
  EXPECT_THAT(Column(bob, "invitation_row", "name"), ElementsAre(Name(ann)));
  EXPECT_FALSE(bob.FindShown("no_invitation"));
  Tap(bob, "invitation_row/accept_btn");
  EXPECT_THAT(Shown(bob, "invitation_row"), IsEmpty());
  EXPECT_TRUE(bob.FindShown("no_invitation"));
  EXPECT_FALSE(bob.FindShown("invitation_btn/num"));
  Tap(bob, "deal_invitation_msgbox/close_btn");
  EXPECT_THAT(Column(bob, "friend_row", "name"), ElementsAre(Name(ann)));
  EXPECT_EQ(bob.Find<engine::Text>("title_text").string(), "Friends 1/30");
  EXPECT_FALSE(bob.FindShown("no_friend"));

  // Ann's open screen gains Bob; her gift greys his button and reaches his mailbox.
  Fetch(ann);
  ASSERT_THAT(Column(ann, "friend_row", "name"), ElementsAre(Name(bob)));
  EXPECT_EQ(RowOf(ann, Name(bob)).Find("add_friendship_pt_btn").color(), kWhite);
  Tap(ann, RowOf(ann, Name(bob)).Find("add_friendship_pt_btn"));
  EXPECT_EQ(RowOf(ann, Name(bob)).Find("add_friendship_pt_btn").color(), kGrey);
  ann.TakePrompts();
  Tap(ann, RowOf(ann, Name(bob)).Find("add_friendship_pt_btn"));
  EXPECT_THAT(ann.TakePrompts(), ElementsAre("already_send_gift")) << "a grey button still answers";

  Fetch(bob);
  Tap(bob, "back_btn");
  Tap(bob, "gift_btn");
  EXPECT_EQ(bob.Find<engine::Text>("tab_friend/txt").string(), "Friends (1)") << "the gift tab opens first";
  EXPECT_THAT(Column(bob, "mail_row", "desc"), ElementsAre("Your friend sends you 10 friendship points."));
  const int64_t points = bob.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::friendship_pt);
  Tap(bob, "mail_row/take");
  EXPECT_EQ(bob.mirrors().resource->GetResourceNum(rules::RESOURCE_TYPE::friendship_pt), points + 10);
  EXPECT_EQ(bob.Find<engine::Text>("id_desc").string(), "390 more today");
  Tap(bob, "close_btn");

  // Ann looks at Bob's troop, then fights him.
  Tap(ann, RowOf(ann, Name(bob)).Find("bg"));
  EXPECT_EQ(ann.Find<engine::Text>("friend_troop_msgbox/title_bg/title").string(), Name(bob));
  const size_t members = bob.mirrors().troop->GetFormationMercenaryList().size();
  EXPECT_EQ(Shown(ann, "mercenary_bg").size(), 25);
  size_t walking = 0;
  for (engine::Node* slot : Shown(ann, "mercenary_bg")) walking += slot->color() == kWhite;
  EXPECT_EQ(walking, members);
  Tap(ann, "friend_troop_msgbox/close_btn");

  Tap(ann, RowOf(ann, Name(bob)).Find("fight_btn"));
  ASSERT_TRUE(Room(ann).IsVisible());
  world.RunUntil([&] { return Room(ann).ui_root().can_leave_battle(); }, 600);
  ann.Tap(engine::Vec2{320, 568});
  world.Settle();
  ASSERT_FALSE(Room(ann).IsVisible());
  EXPECT_THAT(Column(ann, "friend_row", "name"), ElementsAre(Name(bob))) << "the screen is as it was left";

  // Ann removes Bob; her screen stays in delete mode, and his rebuilds without her.
  Tap(ann, "delete_btn");
  EXPECT_EQ(ann.Find<engine::Text>("delete_btn/desc").string(), "Done");
  Tap(bob, "friend_btn");
  Tap(ann, RowOf(ann, Name(bob)).Find("add_friendship_pt_btn"));
  EXPECT_THAT(Shown(ann, "friend_row"), IsEmpty());
  EXPECT_EQ(ann.Find<engine::Text>("title_text").string(), "Friends 0/30");
  EXPECT_TRUE(ann.FindShown("no_friend"));
  EXPECT_EQ(ann.Find<engine::Text>("delete_btn/desc").string(), "Done");
  Fetch(bob);
  EXPECT_THAT(Shown(bob, "friend_row"), IsEmpty());
  EXPECT_EQ(bob.Find<engine::Text>("delete_btn/desc").string(), "Remove");
}

// Seven rows show any number of friends; the ones that may still have the day's gift stand first.
TEST_F(Friends, ALongListRecyclesItsRowsAndAGiftMovesTheFriendToTheEnd) {
  Tap(ann, "friend_btn");
  std::vector<std::string> names;
  for (int number = 1; number <= 9; ++number) {
    Invite(ann, server::ComputerPlayerId(number));
    names.push_back(ann.mirrors().social->GetFriendInfo(server::ComputerPlayerId(number))->name);
  }
  ASSERT_EQ(ann.mirrors().social->GetFriendNum(), 9);
  EXPECT_EQ(Shown(ann, "friend_row").size(), 7);
  Tap(ann, RowOf(ann, names[0]).Find("add_friendship_pt_btn"));
  EXPECT_EQ(TextOf(*Shown(ann, "friend_row").front(), "name"), names[1]);

  const engine::Vec2 middle = ann.Find("scroll_view").WorldBounds().center();
  for (int i = 0; i < 3; ++i) {
    ann.Drag(middle, middle + engine::Vec2{0, 300}, 0.3);
    world.Run(1);
  }
  const engine::Node& last = *Shown(ann, "friend_row").back();
  EXPECT_EQ(TextOf(last, "name"), names[0]);
  EXPECT_EQ(last.Find("add_friendship_pt_btn").color(), kGrey);

  for (int i = 0; i < 3; ++i) {
    ann.Drag(middle, middle - engine::Vec2{0, 300}, 0.3);
    world.Run(1);
  }
  EXPECT_EQ(TextOf(*Shown(ann, "friend_row").front(), "name"), names[1]);
}

// An invitation lights the friends button and the home tab, whether it comes while the camp shows or not,
// and both go out once it is answered.
TEST_F(Friends, AnInvitationLightsTheCampAndItsTabUntilItIsAnswered) {
  EXPECT_FALSE(bob.FindShown("maze_btn")) << "the adventure tab is the way to the mazes";
  EXPECT_FALSE(bob.FindShown("friend_btn/remind_icon"));
  EXPECT_FALSE(bob.FindShown("remind_icon1"));

  ann.mirrors().social->Invite(bob.user_id());
  world.Settle();
  Fetch(bob);
  EXPECT_TRUE(bob.FindShown("friend_btn/remind_icon"));
  EXPECT_TRUE(bob.FindShown("remind_icon1"));

  Tap(bob, "friend_btn");
  Tap(bob, "invitation_btn");
  Tap(bob, "invitation_row/accept_btn");
  Tap(bob, "deal_invitation_msgbox/close_btn");
  // The home tab.
  bob.Tap({55, 53});
  world.Settle();
  EXPECT_FALSE(bob.FindShown("friend_btn/remind_icon"));
  EXPECT_FALSE(bob.FindShown("remind_icon1"));
}

// An invitation that arrives while the pane is open gets a row of its own at once.
TEST_F(Friends, AnInvitationThatArrivesWhileThePaneIsOpenIsShownAtOnce) {
  bob.mirrors().social->Invite(ann.user_id());
  world.Settle();
  Fetch(ann);
  Tap(ann, "friend_btn");
  Tap(ann, "invitation_btn");
  EXPECT_THAT(Column(ann, "invitation_row", "name"), ElementsAre(Name(bob)));

  rig::Player& carol = world.AddPlayer();
  rig::EnterWorld(carol);
  carol.mirrors().social->Invite(ann.user_id());
  world.Settle();
  Fetch(ann);
  EXPECT_THAT(Column(ann, "invitation_row", "name"), testing::UnorderedElementsAre(Name(bob), Name(carol)));
}

// The refuse-all box shows a touch at once, the server decides, and the next opening shows its answer.
TEST_F(Friends, TheRefuseAllBoxTurnsInvitationsAway) {
  Tap(ann, "friend_btn");
  Tap(ann, "invitation_btn");
  auto& refuse_all = ann.Find<engine::CheckBox>("deal_invitation_msgbox/select");
  EXPECT_FALSE(refuse_all.checked());
  Tap(ann, refuse_all);
  EXPECT_TRUE(refuse_all.checked());
  EXPECT_TRUE(ann.mirrors().social->ban_invite());
  Tap(ann, "deal_invitation_msgbox/close_btn");

  bob.TakePrompts();
  bob.mirrors().social->Invite(ann.user_id());
  bob.world().Settle();
  EXPECT_THAT(bob.TakePrompts(), ElementsAre("dest_friend_ban_invite"));

  Tap(ann, "invitation_btn");
  EXPECT_TRUE(refuse_all.checked()) << "the answer of the server, at the next opening";
  Tap(ann, refuse_all);
  EXPECT_FALSE(ann.mirrors().social->ban_invite());
  bob.mirrors().social->Invite(ann.user_id());
  bob.world().Settle();
  EXPECT_THAT(bob.TakePrompts(), ElementsAre("invite_friend"));
}

// While the friendship campaign runs every gift button wears the double badge, but never in delete mode.
TEST_F(Friends, GiftsWearTheDoubleBadgeWhileTheCampaignRuns) {
  Tap(ann, "friend_btn");
  for (int number = 1; number <= 2; ++number) Invite(ann, server::ComputerPlayerId(number));
  const auto badges = [&] { return Shown(ann, "double").size(); };
  EXPECT_EQ(badges(), 0);

  const auto doubled = [&] {
    bool running = false;
    ann.SetUp([&](server::Context& context) { running = server::IsFriendshipDoubled(context); });
    return running;
  };
  for (int day = 0; day < 14 && !doubled(); ++day) world.Skip(Time::kSecondsPerDay);
  ASSERT_TRUE(doubled());
  ann.Send(pb::QueryCarnivalConfig{});
  world.Settle();
  Tap(ann, "back_btn");
  Tap(ann, "friend_btn");
  EXPECT_EQ(badges(), 2);
  Tap(ann, "delete_btn");
  EXPECT_EQ(badges(), 0);
  Tap(ann, "delete_btn");
  EXPECT_EQ(badges(), 2);
}

// The balance of friendship points is the amount itself, in every digit, beside what may still come today.
TEST_F(Friends, TheFriendshipBalanceStandsInFull) {
  ann.wire().Forge(fixture::Message<pb::UpdateResourceList>(
      "update_resource_list { resource_type: 'friendship_pt' resource_value: 12345 }"));
  Tap(ann, "friend_btn");
  EXPECT_EQ(ann.Find<engine::Text>("friendship_pt_bg/value").string(), "12345");
  EXPECT_EQ(ann.Find<engine::Text>("friendship_pt_bg/value2").string(),
            ann.services().i18n.Format("daily_left_gift", {400 - ann.mirrors().social->GetFriendshipPoint()}));
}

// Ten friends at a showing of the screen reach the phone's game service, once for the account.
TEST_F(Friends, TenFriendsReachTheGameService) {
  // A channel with the game service, signed in with a Google account through the account kit's own view.
  rig::Player& carol = world.AddPlayer({.channel = "GOOGLEPLAY_KR", .account = "carol"});
  carol.AwaitScene("login");
  carol.Tap("tap_layer");
  carol.Tap("sdk_google");
  world.Settle();
  carol.Tap("enter_btn");
  carol.AwaitScene("create_leader");
  carol.Type("name_textfield", "Carol");
  carol.engine().input().PressKey(engine::EditKey::kReturn);
  carol.Tap("confirm_btn");
  rig::SkipFirstLesson(carol);
  carol.AwaitScene("world");
  world.Settle();
  if (carol.FindShown("mask") != nullptr) carol.engine().input().PressBack();
  ASSERT_TRUE(carol.services().process.isGoogle);
  Platform& platform = carol.services().platform;
  const std::string& achievement = carol.services().build_settings.achievement_ids.at(
      static_cast<size_t>(PlayAchievement::ACHIEVE_FIRST_10FRIENDS));
  Tap(carol, "friend_btn");
  for (int number = 1; number <= 9; ++number) Invite(carol, server::ComputerPlayerId(number));
  EXPECT_TRUE(platform.isAchieveFirst(achievement)) << "nine friends are not enough";
  Invite(carol, server::ComputerPlayerId(10));
  ASSERT_EQ(carol.mirrors().social->GetFriendNum(), 10);
  EXPECT_FALSE(platform.isAchieveFirst(achievement));
}

// A troop longer than a formation holds shows its first 25 members, member i in slot i; a template that the tables
// lack keeps its slot lit but empty, and a shorter troop afterwards leaves no figure behind.
TEST_F(Friends, ATroopShowsItsFirst25KnownMembers) {
  Tap(ann, "friend_btn");
  const std::string id = server::ComputerPlayerId(1);
  Invite(ann, id);
  const auto show = [&](const std::vector<int>& members) {
    pb::QueryFriendTroopRet troop;
    troop.set_result("success");
    troop.set_user_id(id);
    for (const int member : members) troop.add_template_id_list(member);
    ann.wire().Forge(troop);
    world.Settle();
    // Each slot as lit or grey, and with a figure or empty.
    // In slot order: the rows from the top, each from the left.
    std::vector<engine::Node*> places = Shown(ann, "mercenary_bg");
    std::ranges::sort(places, [](engine::Node* a, engine::Node* b) {
      return std::pair(-a->position().y, a->position().x) < std::pair(-b->position().y, b->position().x);
    });
    std::string slots;
    for (engine::Node* slot : places) {
      bool figure = false;
      for (const auto& child : slot->children())
        figure = figure || (child->name().empty() && child->visible() && dynamic_cast<engine::Image*>(child.get()));
      slots += std::string(slot->color() == kWhite ? "W" : "g") + (figure ? "+" : "-");
    }
    Tap(ann, "friend_troop_msgbox/close_btn");
    return slots;
  };
  const int known = ann.mirrors().troop->GetLeaderTempateId();
  std::vector<int> long_troop = {12345};
  long_troop.insert(long_troop.end(), 30, known);
  std::string expected = "W-";
  for (int i = 1; i < 25; ++i) expected += "W+";
  EXPECT_EQ(show(long_troop), expected);
  expected = "W+W-W+";
  for (int i = 3; i < 25; ++i) expected += "g-";
  EXPECT_EQ(show({known, 12345, known}), expected);
}

// What a player calls themselves is shown as it stands, inside its row: never a format, markup or a path.
TEST_F(Friends, HostileNamesShowAsPlainTextInsideTheirRows) {
  const std::vector<std::string> names = {
      "%s%d%%", "<c>red</c>", "../../x", "\xF0\x9F\x90\x89\xF0\x9F\x94\xA5", "bad\xff\xfe", std::string(300, '\0')};
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xE9\xBE\x8D";
  for (std::string name : names) {
    if (name.front() == '\0') name = wide;
    bob.SetUp([&](server::Context& context) { context.Edit<state::Leader>().set_name(name); });
    ann.mirrors().social->Invite(bob.user_id());
    world.Settle();
    Fetch(bob);
    bob.mirrors().social->Accept(ann.user_id());
    world.Settle();
    Fetch(ann);
    Tap(ann, "friend_btn");
    const engine::Node& row = *Shown(ann, "friend_row").at(0);
    const auto& text = row.Find<engine::Text>("name");
    EXPECT_EQ(text.string(), name);
    EXPECT_FALSE(text.overflows()) << name;
    const engine::Rect ink = text.ToWorld().Apply(text.TextRect());
    const engine::Rect bounds = row.WorldBounds();
    EXPECT_TRUE(bounds.Contains({ink.x, ink.y}) && bounds.Contains({ink.right(), ink.top()})) << name;
    EXPECT_THAT(world.TakeErrors(), IsEmpty()) << name;

    ann.mirrors().social->Remove(bob.user_id());
    Tap(ann, "back_btn");
    Fetch(bob);
  }
}

}  // namespace
}  // namespace game
