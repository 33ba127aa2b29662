#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/input/input.h"
#include "scene/screen_registry.h"

namespace game {

// The world scene's screens of one kind, each made on first use and kept until the scene exits.
template <class Base>
class ScreenShelf {
 public:
  using Entries = std::map<std::string, ScreenRegistry::Entry<Base>>;

  // Screens listen on the dispatcher that is current now, whichever is when they are made.
  ScreenShelf(const ScreenContext& context, const Entries& entries, engine::Node& host)
      : context_(context), entries_(entries), host_(host), dispatcher_(host.engine().input().dispatcher()) {}

  // A new one is attached hidden. A name that is no screen's is logged, and answers null.
  Base* Get(const std::string& name) {
    if (Base* screen = Loaded(name)) return screen;
    if (!entries_.contains(name)) {
      context_.services.logger.nslog("no screen is named " + name);
      return nullptr;
    }

    engine::Input& input = host_.engine().input();
    const auto current = input.dispatcher();
    std::unique_ptr<Base> screen = entries_.at(name).make(context_);
    input.SetDispatcher(dispatcher_);
    const bool made = host_.engine().errors().Guard([&] {
      screen->SetName(name);
      screen->Init();
      screen->GetRootNode()->SetVisible(false);
      host_.AddChild(screen->GetRootNode());
    });
    input.SetDispatcher(current);
    return made ? (screens_[name] = std::move(screen)).get() : nullptr;
  }

  Base* Loaded(const std::string& name) const {
    const auto entry = screens_.find(name);
    return entry == screens_.end() ? nullptr : entry->second.get();
  }

  void Show(Base& screen, const ScreenRequest& request) const {
    entries_.at(screen.GetName()).show(screen, request);
  }
  void ShowWithDefaults(Base& screen) const { entries_.at(screen.GetName()).show_default(screen); }

  // Screens may be loaded while it is walked.
  const std::map<std::string, std::unique_ptr<Base>>& screens() const { return screens_; }
  engine::Dispatcher& dispatcher() const { return *dispatcher_; }

 private:
  ScreenContext context_;
  const Entries& entries_;
  engine::Node& host_;
  std::shared_ptr<engine::Dispatcher> dispatcher_;
  std::map<std::string, std::unique_ptr<Base>> screens_;
};

}  // namespace game
