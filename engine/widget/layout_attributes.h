#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/error.h"
#include "engine/widget/widget.h"

namespace engine {

using AttributeMap = std::map<std::string, std::string>;

// The attributes of one layout element, with its styles merged in. Each getter answers nothing for
// an absent attribute, and throws on a malformed one.
class LayoutAttributes {
 public:
  struct Context {
    const AttributeMap& colors;
    const std::function<std::string(const std::string&)>& translate;
    // What percentages are parts of.
    Size parent_size;
  };

  LayoutAttributes(AttributeMap values, Context context) : values_(std::move(values)), context_(context) {}

  std::optional<std::string> String(const std::string& name);
  // `name`, or the translation of `key_name`.
  std::optional<std::string> Words(const std::string& name, const std::string& key_name);
  std::optional<float> Number(const std::string& name);
  std::optional<bool> Flag(const std::string& name);
  // Two numbers, or one for both; each may be a percentage with an offset, as in "100%-16".
  std::optional<Vec2> Pair(const std::string& name);
  std::optional<Insets> Edges(const std::string& name);
  // "#rrggbb", "#rrggbbaa" or a name from the style sheet.
  std::optional<Color> Tone(const std::string& name);

  template <class T>
  std::optional<T> Choice(const std::string& name, std::initializer_list<std::pair<std::string_view, T>> choices) {
    const std::optional<std::string> word = String(name);
    if (!word) return std::nullopt;
    for (const auto& [known, choice] : choices) {
      if (known == *word) return choice;
    }
    throw Error(name + " cannot be \"" + *word + "\"");
  }

  // Throws if an attribute was never asked for: it is misspelt, or on the wrong widget.
  void ExpectAllRead() const;

 private:
  AttributeMap values_;
  Context context_;
};

// Makes the widget of that element name, without its children.
std::shared_ptr<Widget> MakeLayoutWidget(Engine& engine, const std::string& element, LayoutAttributes& in);

}  // namespace engine
