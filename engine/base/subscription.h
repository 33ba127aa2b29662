#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Keeps a callback registered. Dropping it ends the registration, also from inside the callback.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<void> token) : token_(std::move(token)) {}
  Subscription(Subscription&&) = default;
  Subscription& operator=(Subscription&&) = default;

  void Cancel() { token_.reset(); }
  explicit operator bool() const { return token_ != nullptr; }

 private:
  std::shared_ptr<void> token_;
};

// Entries that stay while their subscriptions do. Safe to add to and cancel from while it is walked.
template <class Entry>
class SubscriberList {
 public:
  struct Slot {
    std::weak_ptr<void> token;
    Entry entry;

    bool alive() const { return !token.expired(); }
  };

  Subscription Add(Entry entry) {
    if (slots_.size() == slots_.capacity()) Prune();
    auto token = std::make_shared<char>();
    slots_.push_back(std::make_shared<Slot>(Slot{token, std::move(entry)}));
    return Subscription(std::move(token));
  }

  // The entries of this moment, oldest first. Test `alive` before using one: it may go meanwhile.
  std::vector<std::shared_ptr<Slot>> Snapshot() {
    Prune();
    return slots_;
  }

  template <class Visit>
  void ForEach(Visit&& visit) {
    for (const auto& slot : Snapshot()) {
      if (slot->alive()) visit(slot->entry);
    }
  }

 private:
  void Prune() {
    std::erase_if(slots_, [](const auto& slot) { return !slot->alive(); });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
};

// Calls a handler, if it is set, through a copy: a handler may replace itself while it runs.
template <class... Parameters, class... Arguments>
void Notify(const std::function<void(Parameters...)>& handler, Arguments&&... arguments) {
  if (const auto copy = handler) copy(std::forward<Arguments>(arguments)...);
}

}  // namespace engine
