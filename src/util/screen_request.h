#pragma once

#include <any>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/base/error.h"

namespace game {

// A screen's arguments are a struct in namespace `screen` that names the screen:
//
//   struct OreBagPanel {
//     static constexpr std::string_view kName = "ore_bag_panel";
//     int tab = 1;
//   };
template <class T>
concept ScreenArguments = std::convertible_to<decltype(T::kName), std::string_view>;

// Carries any screen's arguments from whoever asks for the screen to the screen itself. A screen is asked
// for by its struct, so a wrong name or argument does not compile; only the tutorial's script, which names
// its screens in a data file, asks by name, and its reader checks each name against the registry when the
// script loads.
class ScreenRequest {
 public:
  template <ScreenArguments Arguments>
  ScreenRequest(Arguments arguments)  // NOLINT(google-explicit-constructor)
      : name_(Arguments::kName), arguments_(std::move(arguments)) {}

  const std::string& name() const { return name_; }

  template <ScreenArguments Arguments>
  Arguments As() const {
    if (!arguments_.has_value()) return {};
    if (const auto* arguments = std::any_cast<Arguments>(&arguments_)) return *arguments;
    throw engine::Error(std::string(Arguments::kName) + " was given the arguments of " + name_);
  }

 private:
  friend class NoviceScriptReader;

  // By name alone: the screen gets its default arguments.
  static ScreenRequest Named(std::string name) { return ScreenRequest(std::move(name)); }
  explicit ScreenRequest(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::any arguments_;
};

// A screen's name as its struct spells it, for what names a screen without asking for it (hiding a panel), so
// that a misspelt name does not compile either: `screen::MailPanel{}`, or `ScreenName::Of<screen::MailPanel>()`
// where making the struct would be waste. A screen names itself by the name that it was made under, through
// the kit's screen base, which alone makes one from a text.
class ScreenName {
 public:
  template <ScreenArguments Arguments>
  ScreenName(const Arguments& /*arguments*/)  // NOLINT(google-explicit-constructor)
      : name_(Arguments::kName) {}
  template <ScreenArguments Arguments>
  static ScreenName Of() {
    return ScreenName(std::string(Arguments::kName));
  }

  const std::string& str() const { return name_; }
  bool operator==(std::string_view name) const { return name_ == name; }

 protected:
  explicit ScreenName(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

}  // namespace game
