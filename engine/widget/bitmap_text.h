#pragma once

#include <string>

#include "engine/render/canvas.h"
#include "engine/render/pictures.h"
#include "engine/widget/widget.h"

namespace engine {

// One line in a bitmap font: an atlas whose frames are named by their characters. Characters that
// the font lacks are left out. Anchored at its centre.
class BitmapText : public Widget {
 public:
  // Throws an error that names the font's file.
  BitmapText(Engine& engine, const std::string& font_file);

  const std::string& string() const { return string_; }
  void SetString(std::string string);
  void SetLetterSpacing(float points);

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new BitmapText(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  std::shared_ptr<const Atlas> font_;
  std::string string_;
  float letter_spacing_ = 0;
  std::vector<Quad> quads_;
};

}  // namespace engine
