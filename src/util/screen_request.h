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

// Carries any screen's arguments from whoever asks for the screen to the screen itself.
class ScreenRequest {
 public:
  template <ScreenArguments Arguments>
  ScreenRequest(Arguments arguments)  // NOLINT(google-explicit-constructor)
      : name_(Arguments::kName), arguments_(std::move(arguments)) {}

  // By name alone, as the tutorial's script asks: the screen gets its default arguments.
  static ScreenRequest Named(std::string name) { return ScreenRequest(std::move(name)); }

  const std::string& name() const { return name_; }

  template <ScreenArguments Arguments>
  Arguments As() const {
    if (!arguments_.has_value()) return {};
    if (const auto* arguments = std::any_cast<Arguments>(&arguments_)) return *arguments;
    throw engine::Error(std::string(Arguments::kName) + " was given the arguments of " + name_);
  }

 private:
  explicit ScreenRequest(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::any arguments_;
};

}  // namespace game
