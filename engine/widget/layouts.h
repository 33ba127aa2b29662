#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/widget/widget.h"

namespace engine {

class Engine;

// Builds widget trees from XML files. docs/formats.md describes them.
class Layouts {
 public:
  using Translator = std::function<std::string(const std::string& key)>;

  explicit Layouts(Engine& engine);
  ~Layouts();

  // The file of the styles and colours that every layout can name.
  void SetStyleSheet(std::string file);
  // Turns a `key` attribute into its text.
  void SetTranslator(Translator translator) { translator_ = std::move(translator); }

  // Throws an error that names the file, and the widget where there is one.
  std::shared_ptr<Widget> Load(const std::string& file);
  void Purge();

 private:
  struct Files;
  class Builder;

  Engine& engine_;
  std::string style_sheet_;
  Translator translator_;
  std::unique_ptr<Files> files_;
};

}  // namespace engine
