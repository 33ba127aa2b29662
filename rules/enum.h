#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Declares an `enum class` whose members can be listed, named, and reached with a check from a number or a
// name that came from outside. A member whose name is a keyword ends in "_"; its name is told without it.
#define RULES_ENUM(Name, ...)      \
  enum class Name { __VA_ARGS__ }; \
  constexpr std::string_view DeclarationOf(Name) { return #__VA_ARGS__; }

namespace rules {
namespace detail {

struct EnumMember {
  std::string_view name;
  int number;
};

std::vector<EnumMember> ParseEnum(std::string_view declaration);

template <typename Enum>
const std::vector<EnumMember>& MembersOf() {
  static const std::vector<EnumMember> members = ParseEnum(DeclarationOf(Enum{}));
  return members;
}

}  // namespace detail

template <typename Enum>
constexpr int NumberOf(Enum value) {
  return static_cast<int>(value);
}

// Empty for a value that is no member.
template <typename Enum>
std::string_view NameOf(Enum value) {
  for (const auto& member : detail::MembersOf<Enum>()) {
    if (member.number == NumberOf(value)) return member.name;
  }
  return {};
}

template <typename Enum>
std::optional<Enum> FromNumber(int64_t number) {
  for (const auto& member : detail::MembersOf<Enum>()) {
    if (member.number == number) return static_cast<Enum>(number);
  }
  return std::nullopt;
}

template <typename Enum>
std::optional<Enum> FromName(std::string_view name) {
  for (const auto& member : detail::MembersOf<Enum>()) {
    if (member.name == name) return static_cast<Enum>(member.number);
  }
  return std::nullopt;
}

// Every member, in number order.
template <typename Enum>
std::vector<Enum> AllOf() {
  std::vector<Enum> all;
  for (const auto& member : detail::MembersOf<Enum>()) all.push_back(static_cast<Enum>(member.number));
  return all;
}

}  // namespace rules
