#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lib/q_widget.h"
#include "lib/role.h"
#include "logic/troop.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/panel.h"

namespace engine {
class Image;
class Skeleton;
class Text;
}  // namespace engine

namespace game {

// The full page of one mercenary: its figure walking over a battlefield, its name and quality, up to four skills
// whose description shows while one is held, its story, the stats of an owned one while their button is held, and
// the players' comments. Opened from the library it also offers to recall the mercenary from its soul crystals, and
// a swipe on the figure turns to the library's previous or next one. The world scene hosts one; the recruitment
// reveal makes another of its own.
class MercenaryDetailPanel : public Panel {
 public:
  using Mode = client_constants::MERCENARY_DETAIL_MODE;

  explicit MercenaryDetailPanel(const ScreenContext& context);
  ~MercenaryDetailPanel() override;

  void Init() override;
  void Show(const screen::MercenaryDetailPanel& arguments);
  void Hide() override;

  Mode mode() const { return mode_; }
  int template_id() const { return template_id_; }
  bool running() const { return running_; }
  engine::Node& back_btn() const { return Find("back_btn"); }

 private:
  // The stats box of an owned mercenary.
  class InfoSubPanel;
  // The library's recall box.
  class RecallSubPanel;

  void RegisterWidgetEvent();
  void RegisterEvent();
  void ParseSkills();
  void LoadLeaderSkillInfo();
  void ShowMercenarySkillDesc();
  void SetSkillInfoBgContentSize(engine::Node& pressed);
  void LoadBiography(const rules::MercenaryRow& row);
  void ShowSkillTouch(engine::Image& image, const engine::Touch& touch);

  // The library's share (mercenary_detail_library.cpp).
  void InitLibrary();
  void ShowLibrary();
  int getTemplateIndex(int template_id) const;
  bool needSlide() const { return mode_ == Mode::library; }
  void SetRecruitMercenaryInfo();
  void CloseRecallBox();
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  // Back to the middle, for a drag that was no swipe.
  void ReturnToMiddle();
  std::array<engine::Node*, 2> SlidingNodes() const;
  void Slide(int target, int direction);

  Mode mode_ = Mode::list;
  int template_id_ = 0;
  int last_template_id_ = 0;
  int instance_id_ = 0;
  Mercenary mercenary_info_;
  const rules::MercenaryRow* template_info_ = nullptr;
  bool is_leader_ = false;
  int formation_id_ = 0;
  int skill_type_ = 1;
  float skill_bg_height_ = 0;
  panel_util::SkillsInfo skills_info_;
  struct LeadSkill {
    std::string name;
    std::string desc;
  };
  std::optional<LeadSkill> lead_skill_info_;
  std::array<engine::Image*, 4> skill_images_{};
  std::array<engine::Vec2, 4> skill_places_{};

  std::shared_ptr<engine::Image> role_sprite_;
  UiRole role_;
  std::shared_ptr<engine::Image> artifact_icon_;
  std::shared_ptr<engine::Skeleton> remind_;
  std::unique_ptr<InfoSubPanel> info_;
  std::unique_ptr<RecallSubPanel> recall_;

  int currIndex = 1;
  bool running_ = false;
  engine::Vec2 startPos{0, 0};
  std::shared_ptr<QWidget> slide_area_;
};

}  // namespace game
