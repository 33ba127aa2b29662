#pragma once

#include <string>
#include <vector>

#include "logic/mirrors.h"
#include "util/core_events.h"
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
  // Prompts the text key that is paired with a reply's word, and answers whether there was one.
  bool PromptFor(std::string_view word,
                 std::initializer_list<std::pair<std::string_view, const char*>> keys) const {
    for (const auto& [known, key] : keys) {
      if (known != word) continue;
      Prompt(key);
      return true;
    }
    return false;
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
