#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "fixture/game_test.h"
#include "protocol/session.pb.h"

namespace game {
namespace {

using testing::IsEmpty;

// The account form as a player meets it on a store's channel: a tap opens it, a tap switches it to
// registration, a tap on each field brings the keyboard and the keys type into it.
class AccountFormByTouch : public fixture::GameTest {
 protected:
  rig::Player& Start() {
    rig::Player& player = world.AddPlayer({.channel = "GOOGLEPLAY", .lang = "en"});
    player.AwaitScene("login");
    return player;
  }

  // Leaves the keyboard with the password field, as a player does who goes straight for the button; the name's end
  // is still with the input method as the password field takes the keyboard.
  static void SignUp(rig::Player& player, const std::string& name, const std::string& password) {
    player.Tap("login_btn");
    player.Tap("btn1");
    const size_t typed = name.empty() ? 0 : name.size() - 1;
    player.Type("username_bg/textfield", name.substr(0, typed));
    player.engine().input().Compose(name.substr(typed));
    player.Type("password_bg/textfield", password);
    player.Tap("btn2");
    player.world().Settle();
  }

  static std::string ShownPrompt(rig::Player& player) {
    const engine::Node* prompt = player.FindShown("prompt");
    return prompt ? dynamic_cast<const engine::Text&>(*prompt).string() : "";
  }
};

TEST_F(AccountFormByTouch, ANewAccountGoesOnToTheServerAndTheLeader) {
  rig::Player& player = Start();
  // A second try from the same form is answered too.
  SignUp(player, "wren@example.org", "lamp");
  player.Type("password_bg/textfield", "lighter");
  player.Tap("btn2");
  world.Settle();
  EXPECT_EQ(ShownPrompt(player), player.services().i18n.Get("platform_auth_success"));
  EXPECT_FALSE(player.FindShown("register_node"));
  EXPECT_EQ(player.Find<engine::Text>("current_server_bg/name").string(), "S1 Cragfoot");
  EXPECT_EQ(player.services().configuration.GetAccoutAndPwd().account, "wren@example.org");

  player.Tap("enter_btn");
  player.AwaitScene("create_leader");
  EXPECT_EQ(player.wire().Seen<pb::Login>().back().server_id(), 1);
}

TEST_F(AccountFormByTouch, ARefusalIsShownAndTheFormKeepsWhatWasTyped) {
  world.AddPlayer({.account = "taken@example.org"}).LogIn();
  struct Case {
    const char* name;
    const char* password;
    const char* shown;
  };
  const Case cases[] = {
      {"wren@example.org", "short", "Passwords need 6+ characters."},
      {"wren@example.org", "", "Passwords need 6+ characters."},
      {"", "lantern5", "Use only letters, digits and @ _ . - +"},
      {"wren the bold", "lantern5", "Use only letters, digits and @ _ . - +"},
      {"TAKEN@example.org", "lantern5", "That name is already taken."},
  };
  for (const Case& refused : cases) {
    rig::Player& player = Start();
    SignUp(player, refused.name, refused.password);
    EXPECT_EQ(ShownPrompt(player), refused.shown) << refused.name << " / " << refused.password;
    ASSERT_TRUE(player.FindShown("register_node")) << refused.name;
    EXPECT_EQ(player.Find<engine::TextField>("username_bg/textfield").string(), refused.name);
    EXPECT_EQ(player.Find<engine::TextField>("password_bg/textfield").string(), refused.password);
    EXPECT_FALSE(player.FindShown("server_node"));
    EXPECT_THAT(player.wire().Seen<pb::Login>(), IsEmpty());
    world.RemovePlayer(player);
  }
}

}  // namespace
}  // namespace game
