#include "scene/world/world_scene.h"

#include <cmath>

#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "logic/check_in.h"
#include "logic/login.h"
#include "logic/mail.h"
#include "logic/notice.h"
#include "logic/payment.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "scene/battle/replay_room.h"
#include "scene/login_scene.h"
#include "scene/scene_manager.h"
#include "scene/world/z_order.h"

namespace game {

using namespace z_order;

void WorldScene::Entered() {
  services().platform_sdk.hideAdBanner();
  services().device.quelt().createBorder("ui/border.png");
  origin_event_dispatcher_ = engine().input().dispatcher();

  Attach(world_panel_, WORLD_PANEL_ZORDER);
  sub_scenes_.emplace(context(), *this, world_panel_);
  panels_.emplace(context(), *this);
  battle_room_ = std::make_unique<ReplayRoom>(context());
  battle_room_->Init();
  AddChild(battle_room_->GetRootNode(), BATTLE_ROOM_ZORDER);
  if (services().platform_manager.GetChannelInfo().enable_appstore_pay) {
    waiting_figure_ = services().skeleton_manager.GetNode("loading");
    waiting_figure_->SetSkin("1");
    waiting_figure_->SetPosition({320, 568});
    waiting_figure_->SetVisible(false);
    AddChild(waiting_figure_, ALERT_PANEL_ZORDER);
  }
  Attach(prompt_panel_, PROMPT_PANEL_ZORDER);
  Attach(msgbox_, ALERT_PANEL_ZORDER);

  services().error_tracer.Init(mirrors().user->GetUserId() + "_" + mirrors().troop->GetLeaderName(), 120);
  InstallTracingErrorHandler(engine(), services().logger, services().error_tracer);
  RegisterHostingEvents();
  RegisterSessionEvents();
  engine().pictures().PurgeUnused();

  // The home screen opens a new notice itself.
  sub_scenes_->ShowMainSubScene();
  if (!mirrors().notice->OpenNotice()) OfferMail();
}

void WorldScene::Exited() {
  // A screen that took all input may still hold it.
  engine().input().SetDispatcher(origin_event_dispatcher_);
  if (panels_) panels_->Clear();
  if (sub_scenes_) sub_scenes_->Clear();
  if (battle_room_) battle_room_->Clear();
}

void WorldScene::RegisterHostingEvents() {
  graphic().RegisterEvent([this](const event::ShowWorldSubScene& request) {
    if (!IsBattleShown()) sub_scenes_->Show(request);
  });
  graphic().RegisterEvent([this](const event::HideWorldSubScene&) { sub_scenes_->GoBack(); });
  graphic().RegisterEvent([this](const event::ShowWorldSubPanel& request) {
    if (!IsBattleShown()) panels_->Show(request.panel);
  });
  graphic().RegisterEvent([this](const event::ShowBattleRoom& battle) { ShowBattleRoom(battle); });
  graphic().RegisterEvent([this](const event::HideBattleRoom&) { HideBattleRoom(); });
  graphic().RegisterEvent([this](const event::HideWorldSubPanel& request) {
    if (!panels_->Hide(request.name)) return;
    if (request.name == "notice_panel") OfferMail();
    if (request.name == "mail_panel") OfferCheckIn();
  });
  graphic().RegisterEvent([this](const event::ShowPromptPanel& prompt) { prompt_panel_.Show(prompt); });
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
  graphic().RegisterEvent(
      [this](const event::UserLogout& logout) { scene_manager().ChangeScene(screen::LoginScene{logout.text}); });
}

void WorldScene::Update(double elapsed) {
  if (!panels_) return;
  services().error_tracer.Update(elapsed);
  mirrors().login->CheckReconnect();
  mirrors().user->Update(elapsed);
  sub_scenes_->Update(elapsed);
  prompt_panel_.Update(elapsed);
  world_panel_.Update(elapsed);
  battle_room_->Update(elapsed);
  panels_->Update(elapsed);
}

void WorldScene::ShowBattleRoom(const event::ShowBattleRoom& battle) {
  // A room that still holds the input has not been left yet.
  if (engine().input().dispatcher() == battle_room_->GetEventDispatcher()) return;
  sub_scenes_->HideQuick();
  panels_->HideAll();
  battle_room_->PushEventDispatcher();
  battle_room_->Show(battle);
  battle_room_->Play(battle.battle_property, battle.battle_record, battle.is_winner);
}

void WorldScene::HideBattleRoom() {
  if (!IsBattleShown()) return;
  sub_scenes_->ShowQuick();
  battle_room_->PopEventDispatcher();
  battle_room_->Hide();
}

void WorldScene::OfferMail() {
  mirrors().mail->HasNewMail() ? OpenPanel(ScreenRequest::Named("mail_panel")) : OfferCheckIn();
}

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
  msgbox_.Show({i18n().Get("network_unable_connect_title"), i18n().Get("network_unable_connect"),
                i18n().Get("network_unable_connect_login"), i18n().Get("network_unable_connect_confirm"),
                [&login] { login.StartLogout(); }, [&login] { login.DoReconnect(); }});
}

void WorldScene::OnStartPurchase(int product_id) {
  Payment& payment = *mirrors().payment;
  const ProductInfo* product = payment.GetProductInfo(product_id);
  msgbox_.Show({i18n().Get("payment_order_title"),
                i18n().Format("payment_order_desc", {product ? product->name : ""}),
                i18n().Get("payment_order_btn1"), i18n().Get("payment_order_btn2"),
                [&payment] { payment.CheckOrder(); }, [&payment] { payment.CancelOrder(); }});
}

void WorldScene::OnBackKey() {
  if (panels_->HideAll()) return;
  if (!sub_scenes_->IsMainSubScene()) return graphic().DispatchEvent(event::HideWorldSubScene{});
  if (!services().platform_sdk.showExit())
    OpenPanel(screen::AlertMsgboxPanel{i18n().Get("exit_title"), i18n().Get("exit_desc")});
}

void WorldScene::DidEnterBackground() { background_time_ = std::floor(engine().DeviceTime()); }

void WorldScene::DidEnterForeground() {
  if (!background_time_) return;
  const double away =
      std::max(0.0, std::floor(engine().DeviceTime()) - *std::exchange(background_time_, std::nullopt));
  services().time.Update(away);
  Update(away);
}

}  // namespace game
