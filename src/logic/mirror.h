#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logic/mirrors.h"
#include "util/core_events.h"
#include "util/refusal.h"
#include "util/services.h"

namespace game {

// The base of every logic module: the client's copy of one feature's state. A mirror sends the
// feature's requests, applies the replies and raises events; it never sees a widget.
//
// Mirrors call each other through `mirrors_`, but not while they are being made. `Init` runs at each
// entry to the login scene: it forgets the last player and registers the message handlers.
class Mirror {
 public:
  Mirror(Services& services, Mirrors& mirrors)
      : services_(services),
        mirrors_(mirrors),
        network_(*services.network),
        graphic_(services.graphic),
        time_(services.time) {}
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
  Mirrors& mirrors_;
  Network& network_;
  Graphic& graphic_;
  Time& time_;
};

}  // namespace game
