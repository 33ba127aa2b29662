#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "scene/battle_room.h"
#include "scene/novice/novice.h"
#include "scene/scene.h"
#include "scene/sub_scene.h"

namespace game {

// Every screen that can be asked for. Each is added with the struct of its arguments, which names it:
//
//   screens.AddPanel<OreBagPanel, screen::OreBagPanel>();
class ScreenRegistry {
 public:
  template <class Base>
  struct Entry {
    std::function<std::unique_ptr<Base>(const ScreenContext&)> make;
    // Calls the `Show` of a screen that `make` made.
    std::function<void(Base&, const ScreenRequest&)> show;
    // The same with the screen's default arguments, as when the way back returns to it.
    std::function<void(Base&)> show_default;
  };
  using SceneMaker = std::function<std::shared_ptr<Scene>(const ScreenContext&, const ScreenRequest&)>;

  // A scene takes its arguments in its constructor, if it has any.
  template <class T, ScreenArguments Arguments>
  void AddScene() {
    scenes_[std::string(Arguments::kName)] = [](const ScreenContext& context,
                                                [[maybe_unused]] const ScreenRequest& request) {
      if constexpr (std::is_empty_v<Arguments>) {
        return engine::Make<T>(context.services.engine, context);
      } else {
        return engine::Make<T>(context.services.engine, context, request.As<Arguments>());
      }
    };
  }
  template <class T, ScreenArguments Arguments>
  void AddSubScene() {
    sub_scenes_[std::string(Arguments::kName)] = MakeEntry<SubScene, T, Arguments>();
  }
  template <class T, ScreenArguments Arguments>
  void AddPanel() {
    panels_[std::string(Arguments::kName)] = MakeEntry<Panel, T, Arguments>();
  }

  // The world scene has at most one of each; without one it replays no battle and teaches nothing.
  template <class T>
  void SetBattleRoom() {
    battle_room_ = [](const ScreenContext& context) { return std::make_unique<T>(context); };
  }
  void RemoveBattleRoom() { battle_room_ = nullptr; }
  template <class T>
  void SetNovice() {
    novice_ = [](const ScreenContext& context) { return std::make_unique<T>(context); };
  }
  std::unique_ptr<BattleRoom> MakeBattleRoom(const ScreenContext& context) const {
    return battle_room_ ? battle_room_(context) : nullptr;
  }
  std::unique_ptr<Novice> MakeNovice(const ScreenContext& context) const {
    return novice_ ? novice_(context) : nullptr;
  }

  const std::map<std::string, SceneMaker>& scenes() const { return scenes_; }
  const std::map<std::string, Entry<SubScene>>& sub_scenes() const { return sub_scenes_; }
  const std::map<std::string, Entry<Panel>>& panels() const { return panels_; }

 private:
  template <class Base, class T, class Arguments>
  static Entry<Base> MakeEntry() {
    const auto show = [](Base& screen, [[maybe_unused]] const ScreenRequest& request) {
      if constexpr (std::is_empty_v<Arguments>) {
        static_cast<T&>(screen).Show();
      } else {
        static_cast<T&>(screen).Show(request.As<Arguments>());
      }
    };
    return {[](const ScreenContext& context) { return std::make_unique<T>(context); }, show,
            [show](Base& screen) { show(screen, Arguments{}); }};
  }

  std::map<std::string, SceneMaker> scenes_;
  std::map<std::string, Entry<SubScene>> sub_scenes_;
  std::map<std::string, Entry<Panel>> panels_;
  std::function<std::unique_ptr<BattleRoom>(const ScreenContext&)> battle_room_;
  std::function<std::unique_ptr<Novice>(const ScreenContext&)> novice_;
};

// The list of all screens.
void AddScreens(ScreenRegistry& screens);

}  // namespace game
