#pragma once

#include <optional>

#include "lib/scene_screens.h"
#include "scene/battle_room.h"
#include "scene/novice/novice.h"
#include "scene/scene.h"
#include "scene/world/panel_host.h"
#include "scene/world/sub_scene_host.h"
#include "ui/common/prompt_panel.h"
#include "ui/common/simple_msgbox.h"
#include "ui/home/world_panel.h"

namespace engine {
class Skeleton;
}

namespace game {

// The game from the end of loading until logout. It hosts every feature's screens, which ask for
// each other only through its events, runs the mirrors' clocks, and watches the connection.
class WorldScene : public Scene {
 public:
  using Scene::Scene;

  void Update(double elapsed) override;
  void DidEnterBackground() override;
  void DidEnterForeground() override;
  void MessageReceive() override { graphic().DispatchEvent(event::NewFeedbackMessage{}); }

  const SubSceneHost& sub_scenes() const { return *sub_scenes_; }
  // Null where the build has none.
  BattleRoom* battle_room() const { return battle_room_.get(); }
  Novice* novice() const { return novice_.get(); }

 protected:
  void Entered() override;
  void Exited() override;

 private:
  void RegisterHostingEvents();
  void RegisterSessionEvents();
  void RegisterBattleEvents();
  void RegisterNoviceEvents();
  bool InBattle() const { return battle_room_ && battle_room_->IsVisible(); }
  void OnShowBattleRoom(const event::ShowBattleRoom& battle);
  void OnHideBattleRoom();
  // Starts the lesson that begins there, if any. Answers whether one did.
  bool TryLesson(client_constants::NOVICE_TRIGGER_TYPE type, int parameter = 0);
  bool ShowsLesson() const { return novice_ && novice_->IsVisible(); }
  void RelayLastMessage();
  // What waits for the player on entering comes one after the other: the notice, the mail, the check-in.
  void OfferMail();
  void OfferCheckIn();
  void SetWaiting(bool waiting, bool masked);
  void OnLostConnection();
  void OnStartPurchase(int product_id);
  void OnBackKey();

  WorldPanel world_panel_{context()};
  PromptPanel prompt_panel_{context()};
  SimpleMsgbox msgbox_{context()};
  std::optional<SubSceneHost> sub_scenes_;
  std::optional<PanelHost> panels_;
  std::unique_ptr<BattleRoom> battle_room_;
  std::unique_ptr<Novice> novice_;
  // A maze event whose lesson waits until its reward panel closes.
  std::optional<int> cached_event_id_;
  std::shared_ptr<engine::Skeleton> waiting_figure_;
  std::shared_ptr<engine::Dispatcher> origin_event_dispatcher_;
  engine::Subscription back_key_;
  engine::Subscription touch_filter_;
  // By the device's clock.
};

}  // namespace game
