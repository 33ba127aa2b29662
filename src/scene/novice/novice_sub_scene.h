#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/widget/veil.h"
#include "scene/novice/novice.h"
#include "scene/novice/novice_script.h"
#include "util/process_state.h"

namespace engine {
class Image;
class Skeleton;
class Text;
class Widget;
}  // namespace engine

namespace game {

// The lessons of the run, which every world scene's player shares.
struct NoviceLessons : ProcessState::Kept {
  NoviceScript groups;
};

// The lesson player. A lesson is a list of frames; each frame fades the mask to its darkness, moves
// the hole to what it speaks of, and starts its steps together: the talker, its words, a pointing
// hand, a touch that presses the control under the hole. An auto frame moves on once its steps and
// its fade are done; a waiting frame then waits for a tap anywhere, or for a server message.
class NoviceSubScene : public Novice {
 public:
  // Asked when its kind of moment is reported; some remember that they have answered.
  struct Condition {
    client_constants::NOVICE_TRIGGER_TYPE type;
    std::function<bool(int parameter)> check;
    // The maze event that a solve-event lesson follows.
    int event_id = 0;
  };

  using Novice::Novice;

  // Holds for a mark's feature until its permanent mark is set; asking sets nothing.
  Condition FirstUseFeature(int feature_mark);

  void Init() override;
  void Update(double elapsed) override;

  // Plays this script in place of the shipped one, for the rest of the run; the conditions hold for this world
  // scene. For tests and the gallery.
  void UseScript(NoviceScript script, std::map<int, Condition> conditions);
  // The same, with the shipped conditions.
  void UseScript(NoviceScript script) { UseScript(std::move(script), MakeConditions()); }

  bool Trigger(client_constants::NOVICE_TRIGGER_TYPE type, int parameter) override;
  void Show() override;
  void Hide() override;
  bool CanSwallowTouchEvent() const override { return can_swallow_touch_event_; }
  void OnTouch() override;
  void OnRecvMsg(const std::string& name, const protocol::Message& content) override;

  // What a test or the gallery may look at.
  std::optional<int> cur_group() const { return cur_group_; }
  int cur_step_index() const { return lesson_.cur_step_index; }
  const engine::Widget& black_node() const { return *black_node_; }
  const engine::Image& mask_node() const { return *mask_node_; }
  const engine::Image& fuzzy_node() const { return *fuzzy_node_; }
  const engine::Text& text1() const { return *text1_; }
  const engine::Text& text2() const { return *text2_; }
  const engine::Skeleton& dialogue() const { return *dialogue_; }
  const engine::Image& mercenary_img() const { return *mercenary_img_; }
  const engine::Skeleton& talker() const { return *talker_; }

 private:
  // Where the current lesson stands.
  struct Lesson {
    int cur_step_index = 1;
    NoviceFrame* cur_steps = nullptr;
    float cur_alpha = 0;
    float next_alpha = 0;
    const NoviceMask* last_mask_info = nullptr;
    double transition_time = 0;
    double delta_time = 0;
    bool auto_play_next_step = false;
    bool waiting_transition = false;
    bool is_playing = false;
    bool is_cur_step_finish = false;
  };

  NoviceScript& groups() { return lessons_->groups; }
  void LoadScript();
  // Binds the lessons' records as they are registered: a talker's "leader" becomes the leader's template.
  void Register();
  std::map<int, Condition> MakeConditions();
  bool Forward();
  void DoPlay();
  void StopFrame();
  void AdvanceLesson(double elapsed);
  void TapOrMessage();
  void SetMaskSize(float x, float y, float width, float height, float padding);
  void DrawMask(float alpha);

  void PlayStep(NoviceStep& step);
  void StopStep(NoviceStep& step);
  void UpdateStep(NoviceStep& step);
  static bool StepIsFinished(const NoviceStep& step);
  void ShowPortrait(const std::string& mercenary_id);

  std::shared_ptr<NoviceLessons> lessons_;
  std::map<int, Condition> conditions_;
  std::optional<int> cur_group_;
  Lesson lesson_;
  bool is_finish_ = false;
  bool enable_forward_ = false;
  bool can_swallow_touch_event_ = false;

  std::shared_ptr<engine::Veil> black_node_;
  std::shared_ptr<engine::Image> mask_node_;
  std::shared_ptr<engine::Image> fuzzy_node_;
  engine::Size raw_mask_{24, 24};
  std::shared_ptr<engine::Text> text1_;
  std::shared_ptr<engine::Text> text2_;
  std::shared_ptr<engine::Image> mercenary_img_;
  std::shared_ptr<engine::Skeleton> dialogue_;
  std::shared_ptr<engine::Skeleton> gesture_;
  std::shared_ptr<engine::Skeleton> talker_;
  NoviceStep* cur_dialogue_step_ = nullptr;
  NoviceStep* cur_animation_step_ = nullptr;
  NoviceStep* cur_talker_step_ = nullptr;
};

}  // namespace game
