#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/core_events.h"
#include "util/refusal.h"
#include "util/services.h"

namespace game {

class Achievement;
class Adventure;
class Arena;
class Bag;
class Bbs;
class Carnival;
class CheckIn;
class DestinyWeapon;
class GameConfig;
class Ladder;
class Login;
class Mail;
class Merchant;
class Mining;
class Notice;
class Payment;
class Quest;
class Resource;
class Reward;
class Social;
class Store;
class Temple;
class Troop;
class User;
class Vip;

// A mirror that `Mirrors` makes after the one that names it: its slot there, filled once all are made.
template <class Module>
using Later = const std::unique_ptr<Module>&;

// The base of every logic module: the client's copy of one feature's state. A mirror sends the
// feature's requests, applies the replies and raises events; it never sees a widget.
//
// A mirror names in its constructor each mirror that it uses, and keeps it: by reference when `Mirrors`
// makes that one first, as `Later` when it makes it after. A constructor calls no other mirror, but for the
// carnival's, which hands the achievements the listener that they tell of each statistic.
// `Init` runs at each entry to the login scene: it forgets the last player and registers the message handlers.
class Mirror {
 public:
  explicit Mirror(Services& services)
      : services_(services), network_(*services.network), graphic_(services.graphic), time_(services.time) {}
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

 protected:
  ~Mirror() = default;

  const rules::ConfigManager& tables() const { return services_.config_manager(); }

  void Prompt(std::string text_key, std::vector<FormatArg> arguments = {}) const {
    graphic_.DispatchEvent(event::ShowPromptPanel{std::move(text_key), std::move(arguments)});
  }
  // The one way a reply's word becomes a prompt: the text that `refusals` pairs with it. Answers whether
  // there was one; a word outside the table shows nothing.
  bool PromptFor(std::string_view word, std::span<const Refusal> refusals) const {
    const std::optional<std::string_view> key = KeyFor(word, refusals);
    if (key) Prompt(std::string(*key));
    return key.has_value();
  }
  // For what a reply names and the client does not know: log it, skip it, go on.
  void Log(const std::string& line) const { services_.logger.nslog(line); }

  Services& services_;
  Network& network_;
  Graphic& graphic_;
  Time& time_;
};

}  // namespace game
