/*
 * Adds the pages for the shared icon templates, the confirmation box and the reward panel. A
 * confirmation box needs nothing but its screen request, so it goes through OverHome. A reward has
 * to be granted on the server before its panel opens, and the icons are placed straight on the
 * running scene without a request. The functions stored here run later, when a page is shot with a
 * client that has just started.
 */
#include "gallery/gallery.h"
#include "logic/reward.h"
#include "protocol/user.pb.h"
#include "rig/screens.h"
#include "scene/scene_manager.h"
#include "server/rewards.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/icon_template.h"

namespace gallery {
namespace {

using game::client_constants::CONFIRM_MSGBOX_MODE;
using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;
using server::MakeReward;

// The reward panel over the home camp, for what the server has just granted.
Page Rewarded(std::string name, server::Rewards rewards) {
  // The rewards are captured by value, because the page is run long after this call has returned.
  return {std::move(name), [rewards](rig::Player& player) {
            rig::EnterWorld(player);
            player.SetUp([&](server::Context& context) {
              server::Grant(context, rules::REWARD_SOURCE::game_master, rewards);
            });
            // The panel's request carries no rewards, so the client asks the server once the grant
            // is made and before the panel opens.
            player.Send(pb::QueryUserBaseInfo{});
            player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{game::screen::RewardPanel{}});
            player.world().Run(1);
          }};
}

// Both icon templates, in small and big frames, on a plain card over the camp.
void ShowIcons(rig::Player& player) {
  using Thing = game::IconTemplate::Thing;
  rig::EnterWorld(player);
  auto& holder = player.scene_manager().RunningScene()->Add<engine::Node>();
  // Lifts the card and its icons above what the camp draws.
  holder.SetZ(1300);
  auto& card = holder.Add<engine::Image>("kit/panel.png");
  card.SetPosition({320, 600});
  card.SetSize({600, 420});
  const game::ScreenContext& context = player.scene_manager().context();
  std::vector<std::shared_ptr<game::Panel>> icons;
  const auto with_text = [&](Thing thing, int id, double count, bool current, bool big, float x, float y) {
    auto icon = std::make_shared<game::IconTemplateWithTextPanel>(context);
    icon->Init(&holder);
    icon->Show(thing, id, count, current, big);
    icon->SetPosition(x, y);
    icons.push_back(icon);
  };
  with_text(Thing::resource, rules::NumberOf(RESOURCE_TYPE::gold_coin), 95'000'000, true, false, 130, 700);
  with_text(Thing::resource, rules::NumberOf(RESOURCE_TYPE::ruby), 5, true, false, 230, 700);
  with_text(Thing::item, 1000001, 2, false, false, 330, 700);
  with_text(Thing::camp_capacity, 5, 1, false, false, 430, 700);
  with_text(Thing::leader_bp, 1500, 1, false, false, 530, 700);
  // The first pair fixes the element type as int and float; the braces after it convert to that.
  for (const auto& [id, x] : {std::pair(11000002, 190.0F), {11000009, 320}, {13000001, 450}}) {
    auto icon = std::make_shared<game::IconTemplateWithoutTextPanel>(context);
    icon->Init(&holder, true);
    icon->Show(Thing::mercenary, true, id);
    icon->SetPosition(x, 520);
    icons.push_back(icon);
  }
  // The handler does nothing when called. Its copy of `icons` shares ownership of the panels,
  // which would otherwise be destroyed when this function returns, before the picture is taken.
  holder.OnExit([icons] {});
  player.world().Run(0.5);
}

}  // namespace

// A page's name becomes its picture's file name and a NAME on the command line, so it must differ
// from the names that the other features add.
void AddKitPages(Pages& pages) {
  pages.push_back({"icon_templates", ShowIcons});
  pages.push_back(
      OverHome("confirm_msgbox", game::screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::recruit_mercenary,
                                                             .door = rules::RECRUIT_TYPE_NAME::recruiting_door}));
  pages.push_back(
      OverHome("confirm_msgbox_bag", game::screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::upgrade_bag}));
  pages.push_back(
      OverHome("confirm_msgbox_refresh", game::screen::ConfirmMsgbox{.mode = CONFIRM_MSGBOX_MODE::refresh_arena}));
  pages.push_back(
      Rewarded("reward_normal_msgbox",
               {MakeReward(RESOURCE_TYPE::gold_coin, 125'000), MakeReward(RESOURCE_TYPE::blood_diamond, 60),
                MakeReward(RESOURCE_TYPE::ruby, 3), MakeReward(REWARD_TYPE::item, 1000001, 2),
                MakeReward(RESOURCE_TYPE::tnt, 1), MakeReward(RESOURCE_TYPE::exp, 4'800)}));
  pages.push_back(Rewarded("reward_special_msgbox", {MakeReward(REWARD_TYPE::leader_bp, 500)}));
  pages.push_back(Rewarded("reward_special_msgbox_pickaxe", {MakeReward(REWARD_TYPE::pickaxe_level, 5)}));
  pages.push_back(Rewarded("reward_special_msgbox_destiny", {MakeReward(REWARD_TYPE::destiny_weapon, 3)}));
}

}  // namespace gallery
