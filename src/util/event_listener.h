#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace game {

// At most one handler to a name; a later one replaces it.
template <class Name, class Payload>
class SingleEventListener {
 public:
  using Handler = std::function<void(const Payload&)>;

  void Register(const Name& name, Handler handler) { handlers_[name] = std::move(handler); }

  void Dispatch(const Name& name, const Payload& payload) const {
    // Through a copy: the handler may register its own successor.
    if (const auto entry = handlers_.find(name); entry != handlers_.end()) Handler(entry->second)(payload);
  }

 private:
  std::map<Name, Handler> handlers_;
};

// Any number of handlers to a name, in slots counted from 1. A dispatch covers the slots that there
// were when it began, and reads each as it reaches it.
template <class Name, class Payload>
class MultiEventListener {
 public:
  using Handler = std::function<void(const Payload&)>;

  // Takes the first empty slot, and answers its number.
  size_t Register(const Name& name, Handler handler) {
    Slots& slots = handlers_[name];
    size_t index = 0;
    while (index < slots.size() && slots[index]) ++index;
    if (index == slots.size()) slots.emplace_back();
    slots[index] = std::make_shared<Handler>(std::move(handler));
    return index + 1;
  }

  void Unregister(const Name& name, size_t slot) {
    Slots& slots = handlers_[name];
    if (slot >= 1 && slot <= slots.size()) slots[slot - 1].reset();
  }

  void Dispatch(const Name& name, const Payload& payload) const {
    const auto entry = handlers_.find(name);
    if (entry == handlers_.end()) return;
    for (size_t index = 0, count = entry->second.size(); index < count; ++index) {
      if (const std::shared_ptr<Handler> handler = entry->second[index]) (*handler)(payload);
    }
  }

 private:
  using Slots = std::vector<std::shared_ptr<Handler>>;

  std::map<Name, Slots> handlers_;
};

namespace detail {
template <class Class, class Argument>
Argument ArgumentOfCall(void (Class::*)(const Argument&) const);
}

// The T of a lambda that takes one `const T&`. Handlers name their event by their parameter.
template <class Lambda>
using HandledBy = decltype(detail::ArgumentOfCall(&Lambda::operator()));

}  // namespace game
