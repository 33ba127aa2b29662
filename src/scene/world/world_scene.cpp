/*
 * Runs the world between loading and logout, mostly by answering events. Entered builds the hosts
 * and fixed panels, registers the handlers and opens the home screen; Update drives them and
 * Exited clears them. A visible battle room turns away requests to show sub-scenes and panels,
 * while a visible lesson stops the back key and may take all touches. The input dispatcher found
 * on entering is kept, because a battle pushes its own, and is put back on logout and exit.
 */
#include "scene/world/world_scene.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "logic/adventure.h"
#include "logic/check_in.h"
#include "logic/login.h"
#include "logic/mail.h"
#include "logic/notice.h"
#include "logic/payment.h"
#include "logic/reward.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "scene/login_scene.h"
#include "scene/scene_manager.h"
#include "scene/world/z_order.h"
#include "ui/home/notice_panel.h"
#include "ui/mail/mail_panel.h"
#include "util/network.h"

namespace game {

using namespace z_order;

// Later steps rely on this order: the dispatcher is kept before a battle can replace it, the
// sub-scene host takes a reference to the world panel attached just before, and handlers are
// registered once the members they use are set.
void WorldScene::Entered() {
  services().platform_sdk.hideAdBanner();
  services().device.quelt().createBorder("ui/border.png");
  origin_event_dispatcher_ = engine().input().dispatcher();

  Attach(world_panel_, WORLD_PANEL_ZORDER);
  sub_scenes_.emplace(context(), *this, world_panel_);
  if ((battle_room_ = SceneManager::Of(context()).screens().MakeBattleRoom(context()))) {
    Attach(*battle_room_, BATTLE_ROOM_ZORDER);
    battle_room_->GetRootNode()->SetVisible(false);
  }
  panels_.emplace(context(), *this);
  // Other channels get no waiting figure: the pointer stays null, and SetWaiting then stops after
  // it has dealt with the panels and the input.
  if (services().platform_manager.GetChannelInfo().enable_appstore_pay) {
    waiting_figure_ = services().skeleton_manager.GetNode("loading");
    waiting_figure_->SetSkin("1");
    waiting_figure_->SetPosition({320, 568});
    waiting_figure_->SetVisible(false);
    AddChild(waiting_figure_, ALERT_PANEL_ZORDER);
  }
  Attach(prompt_panel_, PROMPT_PANEL_ZORDER);
  if ((novice_ = SceneManager::Of(context()).screens().MakeNovice(context()))) {
    Attach(*novice_, NOVICE_ZORDER);
    novice_->GetRootNode()->SetVisible(false);
  }
  Attach(msgbox_, ALERT_PANEL_ZORDER);

  services().error_tracer.Init(mirrors().user->GetUserId() + "_" + mirrors().troop->GetLeaderName(), 120);
  InstallTracingErrorHandler(engine(), services().logger, services().error_tracer);
  RegisterHostingEvents();
  RegisterSessionEvents();
  RegisterBattleEvents();
  RegisterNoviceEvents();
  engine().pictures().PurgeUnused();

  // The home screen opens a new notice itself.
  sub_scenes_->ShowMainSubScene();
  if (mirrors().user->IsJustCreateLeader() && TryLesson(client_constants::NOVICE_TRIGGER_TYPE::create_leader)) {
    // What was published before the leader existed is no news to them; left new, it would open over the home
    // screen the first time a lesson presses the main tab, and take the lesson's next press.
    mirrors().notice->SetNewNotice(false);
    return;
  }
  // If OpenNotice answers false, the mail is offered at once; otherwise it waits until the
  // HideWorldSubPanel handler sees the notice panel go.
  if (!mirrors().notice->OpenNotice()) OfferMail();
}

void WorldScene::Exited() {
  // A battle room that a logout cut short may still hold all input.
  engine().input().SetDispatcher(origin_event_dispatcher_);
  if (panels_) panels_->Clear();
  if (sub_scenes_) sub_scenes_->Clear();
  if (battle_room_) battle_room_->Clear();
  // The session's screens and messages go with this scene; left to itself, the allocator would keep
  // their memory, and each session would add to what the game holds.
  engine().ReturnFreeMemoryAfterNextFrame();
}

void WorldScene::RegisterHostingEvents() {
  // A battle drops what is asked for while it plays, rather than keep it for later.
  graphic().RegisterEvent([this](const event::ShowWorldSubScene& request) {
    if (!InBattle()) sub_scenes_->Show(request);
  });
  graphic().RegisterEvent([this](const event::HideWorldSubScene&) { sub_scenes_->GoBack(); });
  graphic().RegisterEvent([this](const event::ShowWorldSubPanel& request) {
    if (!InBattle()) panels_->Show(request.panel);
  });
  graphic().RegisterEvent([this](const event::HideWorldSubPanel& request) {
    if (!panels_->Hide(request.name.str())) return;
    if (request.name == screen::NoticePanel::kName) OfferMail();
    if (request.name == screen::MailPanel::kName) OfferCheckIn();
    if (request.name == screen::RewardPanel::kName && cached_event_id_) {
      // The id is cleared before TryLesson runs, so closing a later reward panel does not start
      // the same lesson again.
      TryLesson(client_constants::NOVICE_TRIGGER_TYPE::solve_event, *std::exchange(cached_event_id_, std::nullopt));
    }
  });
  graphic().RegisterEvent([this](const event::ShowPromptPanel& prompt) {
    if (scene_manager().GetCurrentSceneName() == screen::WorldScene::kName) prompt_panel_.Show(prompt);
  });
  back_key_ = origin_event_dispatcher_->AddBackKeyListener([this] { OnBackKey(); });
}

void WorldScene::RegisterSessionEvents() {
  graphic().RegisterEvent([this](const event::StartWaiting&) { SetWaiting(true, true); });
  graphic().RegisterEvent([this](const event::FinishWaiting& finish) {
    SetWaiting(false, finish.tag == event::FinishWaiting::Tag::adventure);
  });
  graphic().RegisterEvent([this](const event::LostConnection&) { OnLostConnection(); });
  graphic().RegisterEvent([this](const event::StartPurchase& purchase) { OnStartPurchase(purchase.product_id); });
  graphic().RegisterEvent([this](const event::FinishPurchase&) { msgbox_.Hide(); });
  graphic().RegisterEvent([this](const event::ShowAuthResult& result) {
    if (result.text_key == "platform_auth_success" && !mirrors().login->IsGuestMode())
      mirrors().login->StartLogout();
  });
  // The lesson's touch listener captures this scene, so it is dropped before the scene changes,
  // and input goes back to the kept dispatcher in case a battle held it.
  graphic().RegisterEvent([this](const event::UserLogout& logout) {
    engine().input().SetDispatcher(origin_event_dispatcher_);
    touch_filter_ = {};
    scene_manager().ChangeScene(screen::LoginScene{logout.text});
  });
}

void WorldScene::RegisterBattleEvents() {
  graphic().RegisterEvent([this](const event::ShowBattleRoom& battle) { OnShowBattleRoom(battle); });
  graphic().RegisterEvent([this](const event::HideBattleRoom&) { OnHideBattleRoom(); });
}

// Clears the view and starts the replay. Only without a battle room is the callback called here;
// otherwise the whole request, callback included, goes to the room's Show.
void WorldScene::OnShowBattleRoom(const event::ShowBattleRoom& battle) {
  if (!battle_room_) {
    // The server has fought the battle already: without a replay the game goes on from its end.
    services().logger.nslog(
        fmt::format("no battle room to replay a battle of type {}", rules::NumberOf(battle.battle_type)));
    if (battle.callback) battle.callback();
    return;
  }
  sub_scenes_->HideQuick();
  panels_->HideAll();
  // A second battle while one plays is a fault of whoever asked; the running one goes on.
  if (battle_room_->HasPushedEventDispatcher()) {
    throw engine::Error(fmt::format("battle_room is show {} {} {}", battle_room_->IsVisible(),
                                    rules::NumberOf(battle_room_->battle_type()),
                                    rules::NumberOf(battle.battle_type)));
  }
  // The pushed dispatcher doubles as the mark of a running battle: the test above refuses a second
  // one by it, and OnHideBattleRoom pops only if it is there.
  battle_room_->PushEventDispatcher();
  battle_room_->Show(battle);
  battle_room_->Play(battle.battle_property, battle.battle_record, battle.is_winner);
}

// A repeated request finds the room hidden and does nothing. The outcome is read before the room
// is hidden, and the lesson is tried last, once the sub-scene and the input are back.
void WorldScene::OnHideBattleRoom() {
  if (!InBattle()) return;
  sub_scenes_->ShowQuick();
  if (battle_room_->HasPushedEventDispatcher()) battle_room_->PopEventDispatcher();
  const bool lost_to_monsters =
      !battle_room_->is_winner() && battle_room_->battle_type() == rules::BATTLE_TYPE::vs_monster;
  battle_room_->Hide();
  if (lost_to_monsters) TryLesson(client_constants::NOVICE_TRIGGER_TYPE::first_battle_failure);
}

void WorldScene::RegisterNoviceEvents() {
  using client_constants::NOVICE_TRIGGER_TYPE;
  // Event 12 finished without a battle tries its lesson now. After a battle, 12 is stored until
  // the reward panel is hidden, and another battle's event finished before then replaces it.
  graphic().RegisterEvent([this](const event::SolveEventResult& result) {
    if (!result.is_finish) return;
    // A battle's lesson waits for the reward panel that follows the replay.
    if (result.have_battle) {
      cached_event_id_ = result.event_id;
    } else {
      TryLesson(NOVICE_TRIGGER_TYPE::solve_event, result.event_id);
    }
  });
  graphic().RegisterEvent(
      [this](const event::TriggerNoviceGuide& trigger) { TryLesson(trigger.type, trigger.parameter); });
  if (!novice_) return;
  // Ahead of every screen, so that a lesson can keep the touches that it does not want pressed.
  touch_filter_ = origin_event_dispatcher_->AddTouchListener(
      engine::Priority(-1), {.on_touch = [this](const engine::Touch& touch) {
        // While no lesson takes touches, the start of a touch is shared and its later phases are
        // passed on. Otherwise every phase is swallowed, but the lesson hears only of the end, so
        // one press counts once.
        if (!ShowsLesson() || !novice_->CanSwallowTouchEvent())
          return touch.phase == engine::TouchPhase::kBegan ? engine::Claim::kShare : engine::Claim::kPass;
        if (touch.phase == engine::TouchPhase::kEnded) novice_->OnTouch();
        return engine::Claim::kSwallow;
      }});
}

// The guide's Trigger decides whether a lesson starts. The answer lets Entered hold back the
// notice and the mail.
bool WorldScene::TryLesson(client_constants::NOVICE_TRIGGER_TYPE type, int parameter) {
  if (!novice_ || !novice_->Trigger(type, parameter)) return false;
  novice_->Show();
  return true;
}

// A lesson that waits for a message gets the last one, once it shows; a newer one replaces it.
void WorldScene::RelayLastMessage() {
  Network& network = *services().network;
  if (!ShowsLesson() || network.cur_msg_name().empty() || !network.cur_msg_content()) return;
  // Name and content are held in locals because the network forgets them before the lesson sees
  // them. In this order the message is relayed once, and one that arrives while the lesson handles
  // it is not wiped.
  const std::string name = network.cur_msg_name();
  const std::shared_ptr<const protocol::Message> content = network.cur_msg_content();
  network.ForgetCurrentMessage();
  novice_->OnRecvMsg(name, *content);
}

// Does nothing until Entered has created panels_, which comes after sub_scenes_, so one test
// covers both. The message is relayed before the guide's own update, which can then act on it in
// the same pass.
void WorldScene::Update(double elapsed) {
  if (!panels_) return;
  services().error_tracer.Update(elapsed);
  mirrors().login->CheckReconnect();
  mirrors().user->Update(elapsed);
  sub_scenes_->Update(elapsed);
  prompt_panel_.Update(elapsed);
  world_panel_.Update(elapsed);
  RelayLastMessage();
  if (novice_) novice_->Update(elapsed);
  if (battle_room_) battle_room_->Update(elapsed);
  panels_->Update(elapsed);
}

void WorldScene::OfferMail() { mirrors().mail->HasNewMail() ? OpenPanel(screen::MailPanel{}) : OfferCheckIn(); }

void WorldScene::OfferCheckIn() {
  CheckIn& check_in = *mirrors().check_in;
  if (!check_in.AlreadyCheckin() && mirrors().user->GetPermanentMark(rules::PERMANENT_MARK::explore_box))
    check_in.RequestDaily();
}

void WorldScene::SetWaiting(bool waiting, bool masked) {
  panels_->SetWaiting(masked);
  engine().input().dispatcher()->SetEnabled(!waiting);
  if (!waiting_figure_) return;
  waiting_figure_->SetVisible(waiting);
  waiting ? waiting_figure_->SetAnimation(0, "animation", true) : waiting_figure_->ClearTrack(0);
}

void WorldScene::OnLostConnection() {
  panels_->HideAll();
  Login& login = *mirrors().login;
  // The handlers refer to the login object itself, not to the local name, so they can still run
  // after this function has returned.
  msgbox_.Show({i18n().Get("network_unable_connect_title"), i18n().Get("network_unable_connect"),
                i18n().Get("network_unable_connect_login"), i18n().Get("network_unable_connect_confirm"),
                [&login] { login.StartLogout(); }, [&login] { login.DoReconnect(); }});
}

void WorldScene::OnStartPurchase(int product_id) {
  msgbox_.Show(PendingOrderQuestion(i18n(), *mirrors().payment, product_id));
}

// The first case that applies takes the press: a lesson ignores it, open panels close, a sub-scene
// other than the main one is left, and on the main one the game asks its own exit question only if
// showExit answers false.
void WorldScene::OnBackKey() {
  if (ShowsLesson()) return;
  if (panels_->HideAll()) return;
  if (!sub_scenes_->IsMainSubScene()) return graphic().DispatchEvent(event::HideWorldSubScene{});
  if (!services().platform_sdk.showExit())
    OpenPanel(screen::AlertMsgboxPanel{i18n().Get("exit_title"), i18n().Get("exit_desc")});
}

void WorldScene::DidEnterBackground() { services().process.background_time = std::floor(engine().DeviceTime()); }

// Hands the whole absence to Update as one step. Leaving at 100.9 and returning at 160.2 gives 160
// - 100 = 60 seconds; a clock that went backwards gives 0. The stored time is cleared, so a second
// call without a new departure does nothing.
void WorldScene::DidEnterForeground() {
  std::optional<double>& background_time = services().process.background_time;
  if (!background_time) return;
  const double away =
      std::max(0.0, std::floor(engine().DeviceTime()) - *std::exchange(background_time, std::nullopt));
  services().time.Update(away);
  Update(away);
}

}  // namespace game
