#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

// A result word that a reply may carry, and the text key of the prompt that tells the player of it. Each
// mirror keeps the words of its replies in tables of these, as does a screen that hears a word from an event,
// and their `PromptFor` shows the word's text.
struct Refusal {
  std::string_view word;
  std::string_view key;
};

// The text key that `refusals` pairs with `word`; none for a word outside the table.
constexpr std::optional<std::string_view> KeyFor(std::string_view word, std::span<const Refusal> refusals) {
  for (const auto& [known, key] : refusals) {
    if (known == word) return key;
  }
  return std::nullopt;
}

}  // namespace game
