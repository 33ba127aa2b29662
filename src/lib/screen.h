#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/widget/widget.h"
#include "lib/scene_host.h"
#include "logic/mirrors.h"
#include "util/core_events.h"
#include "util/refusal.h"
#include "util/services.h"

namespace game {

// What every screen is made with.
struct ScreenContext {
  Services& services;
  Mirrors& mirrors;
  SceneHost& scene_manager;
};

// The way from a scene, a sub-scene or a panel to the rest of the client.
class ScreenBase {
 public:
  // The UI event bus as one screen sees it: its handlers fall silent when the screen is gone.
  class Bus {
   public:
    Bus(Graphic& graphic, std::weak_ptr<void> owner) : graphic_(graphic), owner_(std::move(owner)) {}

    template <class Handler>
    void RegisterEvent(Handler handler) const {
      graphic_.RegisterEvent([handler, owner = owner_](const HandledBy<Handler>& event) {
        if (!owner.expired()) handler(event);
      });
    }
    template <class Event>
    void DispatchEvent(const Event& event) const {
      graphic_.DispatchEvent(event);
    }

   private:
    Graphic& graphic_;
    std::weak_ptr<void> owner_;
  };

  explicit ScreenBase(const ScreenContext& context) : context_(context) {}
  virtual ~ScreenBase() = default;
  ScreenBase(const ScreenBase&) = delete;
  ScreenBase& operator=(const ScreenBase&) = delete;

 protected:
  const ScreenContext& context() const { return context_; }
  Services& services() const { return context_.services; }
  Mirrors& mirrors() const { return context_.mirrors; }
  SceneHost& scene_manager() const { return context_.scene_manager; }
  const rules::ConfigManager& tables() const { return services().config_manager(); }
  const I18n& i18n() const { return services().i18n; }
  AudioManager& audio() const { return services().audio_manager; }
  Bus graphic() const { return {services().graphic, lifetime_}; }
  // Expires with the screen: for callbacks that something longer-lived holds.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

  void Prompt(std::string text_key, std::vector<FormatArg> arguments = {}) const {
    graphic().DispatchEvent(event::ShowPromptPanel{std::move(text_key), std::move(arguments)});
  }
  // As a mirror does: the text that `refusals` pairs with a word that an event brought, and whether there was one.
  bool PromptFor(std::string_view word, std::span<const Refusal> refusals) const {
    const std::optional<std::string_view> key = KeyFor(word, refusals);
    if (key) Prompt(std::string(*key));
    return key.has_value();
  }
  // Both ask the world scene.
  void OpenPanel(ScreenRequest panel) const { graphic().DispatchEvent(event::ShowWorldSubPanel{std::move(panel)}); }
  void OpenSubScene(ScreenRequest sub_scene) const {
    graphic().DispatchEvent(event::ShowWorldSubScene{std::move(sub_scene)});
  }

 private:
  ScreenContext context_;
  std::shared_ptr<void> lifetime_ = std::make_shared<char>();
};

// What panels and sub-scenes share: a root node, which their `Init` makes, and a name.
class Screen : public ScreenBase {
 public:
  using ScreenBase::ScreenBase;

  virtual void Init() {}
  virtual void Update(double /*elapsed*/) {}
  // Empties the root; it takes another `Init` to use the screen again.
  virtual void Clear() { root().RemoveAllChildren(); }

  const std::shared_ptr<engine::Node>& GetRootNode() const { return root_node_; }
  bool IsVisible() const { return root().visible(); }
  // Empty unless the world scene opened it by name.
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The same, to hide the screen by.
  ScreenName OwnName() const { return Own(name_); }

  // For a screen that takes all input while it shows. Pushing twice, or popping first, throws.
  const std::shared_ptr<engine::Dispatcher>& GetEventDispatcher() const { return event_dispatcher_; }
  void PushEventDispatcher();
  void PopEventDispatcher();
  bool HasPushedEventDispatcher() const { return origin_event_dispatcher_ != nullptr; }

 protected:
  engine::Engine& engine() const { return services().engine; }
  engine::Node& root() const;
  void SetRootNode(std::shared_ptr<engine::Node> node) { root_node_ = std::move(node); }
  void LoadLayout(const std::string& file);
  void MakeEventDispatcher();

  // Throws an error that names the layout, unless it has such a widget.
  template <class T = engine::Widget>
  T& Find(std::string_view path) const {
    return root().Find<T>(path);
  }
  // Of a label, or a button's title.
  void SetText(std::string_view path, std::string text) const;
  // On release: the click sound, then `action`.
  void OnClick(engine::Widget& widget, std::function<void()> action) const;
  void OnClick(std::string_view path, std::function<void()> action) const {
    OnClick(Find(path), std::move(action));
  }

 private:
  // The one way from a text to a `ScreenName`: the text is the name that the screen was made under.
  struct Own : ScreenName {
    explicit Own(std::string name) : ScreenName(std::move(name)) {}
  };

  std::shared_ptr<engine::Node> root_node_;
  std::string name_;
  std::shared_ptr<engine::Dispatcher> event_dispatcher_;
  std::shared_ptr<engine::Dispatcher> origin_event_dispatcher_;
};

}  // namespace game
