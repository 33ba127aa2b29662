#pragma once

#include <vector>

#include "scene/world/screen_shelf.h"

namespace game {

// Opens panels by name and layers them: plain ones in the order of opening, modal ones on a stack
// with a mask right below the top one, floating ones above all.
class PanelHost {
 public:
  PanelHost(const ScreenContext& context, engine::Node& scene);

  void Show(const ScreenRequest& request);
  // Of the modal panels only the top one can go. Answers whether the panel was hidden.
  bool Hide(const std::string& name);
  // Answers whether any was visible.
  bool HideAll();

  void Update(double elapsed);
  void Clear();

  // The mask also covers the screen while a reply is awaited.
  void SetWaiting(bool waiting);

 private:
  void Restack();

  ScreenShelf<Panel> shelf_;
  engine::Widget& mask_;
  std::vector<Panel*> modal_stack_;
  int plain_count_ = 0;
  bool waiting_ = false;
};

}  // namespace game
