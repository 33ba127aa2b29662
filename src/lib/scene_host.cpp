/*
 * Swaps a laid-out text field for an edit box that takes over its look, name and place.
 */
#include "lib/scene_host.h"

#include "engine/widget/text_field.h"

namespace game {

engine::EditBox& SceneHost::createEditBox(engine::TextField& field, std::optional<float> font_size) {
  engine::TextField::Look look = field.look();
  if (look.style.font.empty()) look.style.font = "fonts/chinese.ttf";
  look.style.size = font_size.value_or(look.style.size);

  // The box joins the field's own parent, so the copied position means the same spot; the field
  // must already have a parent.
  auto& box = field.parent()->Add<engine::EditBox>(engine::Size{field.size().width, field.size().height + 5},
                                                   "ui/transparent.png");
  box.SetName(field.name());
  box.SetLook(std::move(look));
  box.SetAnchor(field.anchor());
  box.SetPosition(field.position());
  box.SetInputMode(engine::InputMode::kEmailAddress);
  field.SetVisible(false);
  return box;
}

}  // namespace game
