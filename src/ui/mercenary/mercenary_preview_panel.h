#pragma once

#include <array>
#include <memory>

#include "ui/common/panel_util.h"
#include "ui/panel.h"
#include "util/client_constants.h"

namespace engine {
class Button;
class Image;
class Skeleton;
class Text;
}  // namespace engine

namespace game {

// The summary of one owned mercenary above the grids: name, level, battle points, the extra property that full
// force brings, its skills with the chosen one's description, and two buttons into its wake-up and forge screens.
// For the leader it shows the destiny weapon's skill. Each host makes its own over a copy of the layout in its own,
// and may take either button for its own actions.
class MercenaryPreviewPanel : public Panel {
 public:
  using Mode = client_constants::MERCENARY_PRIVIEW_SHOW_MOD;

  MercenaryPreviewPanel(const ScreenContext& context, engine::Node& node) : Panel(context, node) {}

  void Init() override { Init(Mode::list_and_formation); }
  void Init(Mode mode);
  // 0, or one no longer owned, shows the empty card.
  void Show(int mercenary_id, int formation_id = 0);
  void UpdateProperty();
  // Moves the skill slots sideways from their places in the layout.
  void SetSkillImgPositionX(float offset);

  int mercenary_id() const { return mercenary_id_; }
  bool is_leader() const { return is_leader_; }
  int skill_type() const { return skill_type_; }
  engine::Button& wakeup_btn() const { return *wakeup_btn_; }
  engine::Button& forge_btn() const { return *forge_btn_; }
  engine::Text& wakeup_text() const { return *wakeup_text_; }
  engine::Text& forge_text() const { return *forge_text_; }

 private:
  void RegisterWidgetEvent();
  void ShowEmpty();
  void SetLeaderLook(bool leader);
  void LoadSkills(int template_id);
  void LoadLeaderSkill();
  // Of slot 1 to 4; nothing for a slot without a skill.
  void ShowSkillDesc(int slot);
  void WriteDesc(const std::optional<std::string>& name, const std::optional<std::string>& desc);
  void OnButton(client_constants::MERCENARY_MSGBOX type);

  Mode mode_ = Mode::list_and_formation;
  // 0 while the empty card shows: then the buttons do nothing.
  int mercenary_id_ = 0;
  int formation_id_ = 0;
  bool is_leader_ = false;
  bool can_select_skill_ = false;
  int skill_type_ = 1;
  panel_util::SkillsInfo skills_info_;
  std::array<engine::Image*, 4> slots_{};
  std::array<engine::Vec2, 4> slot_positions_{};
  engine::Button* wakeup_btn_ = nullptr;
  engine::Button* forge_btn_ = nullptr;
  engine::Text* wakeup_text_ = nullptr;
  engine::Text* forge_text_ = nullptr;
  std::shared_ptr<engine::Image> artifact_icon_;
  std::shared_ptr<engine::Image> destiny_icon_;
  std::shared_ptr<engine::Skeleton> remind_;
  std::shared_ptr<engine::Skeleton> choose_;
};

}  // namespace game
