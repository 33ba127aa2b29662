#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/subscription.h"
#include "lib/block_batch.h"
#include "scene/sub_scene.h"

namespace engine {
class Image;
class LoadingBar;
class Particles;
class Skeleton;
class Text;
struct Touch;
}  // namespace engine

namespace game {

class MiningPanel;

// The marker on the current cell: while a dig runs, a box, a swinging pick with its sound, and the time left, with
// TNT offered for long digs; then the box alone until the ore is collected; then the amount that was gained,
// rising.
class DigEffectNode : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  // At a cell's centre in the map's points. A dig that runs plays its sound only `audible`.
  void Show(engine::Vec2 at, bool audible);
  void SetPosition(engine::Vec2 at) { root().SetPosition(at); }
  void ShowResourceNum(int amount);
  void Update(double elapsed) override;
  void Hide() override;

 private:
  void ShowTimer();
  void HideTimer();
  void StopDigging();

  std::shared_ptr<engine::Skeleton> dig_;
  engine::Text* gained_ = nullptr;
  double dig_left_ = 0;
  double dig_full_ = 1;
  double gained_left_ = 0;
};

// The player's mine: every known cell on a grid above a grass edge, sparkles over the rich veins, the dig marker
// and the ore that waits. One finger drags it, two (or the wheel) zoom it, and a tap digs, collects or meets a
// golem.
class MiningSubScene : public SubScene {
 public:
  // Map points at the design height.
  static constexpr float kBlockSize = 56;
  static constexpr float kMinZoom = 0.6F;
  static constexpr float kMaxZoom = 2;

  explicit MiningSubScene(const ScreenContext& context);
  ~MiningSubScene() override;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;
  void ShowQuick() override;
  void HideQuick() override;
  void Update(double elapsed) override;
  void MoveTo(rules::Cell cell);

  rules::Cell ScreenToCell(engine::Vec2 point) const;
  engine::Vec2 CellToScreen(rules::Cell cell) const;
  float zoom() const { return block_scale_; }
  const MiningPanel& panel() const { return *panel_; }
  // For the bench, which drags a big mine.
  int SpriteCount() const;

 private:
  struct Emitter {
    std::shared_ptr<engine::Particles> particles;
    int tag = -1;
    rules::Cell cell;
  };
  enum class Sparkle { kNone, kBetter, kSterling };
  struct EmitterRef {
    Sparkle sparkle;
    size_t index;

    bool operator==(const EmitterRef&) const = default;
  };

  void FindFrames();
  void RegisterEvents();
  void RegisterTips();
  void BuildArea();
  void MakeBlock(rules::Cell cell, rules::BLOCK_TYPE kind);
  std::optional<engine::Rect> EmptyFrame();
  std::optional<engine::Rect> RandomFrame(const std::string& stem);
  void MakeEmptyCurrent();
  void ClearArea();
  std::vector<Emitter>& Pool(Sparkle sparkle) { return sparkle == Sparkle::kBetter ? better_ : sterling_; }
  Emitter& Of(EmitterRef ref) { return Pool(ref.sparkle)[ref.index]; }
  void ForEachEmitter(const std::function<void(Emitter&)>& visit);
  void ShowDigEffect(bool audible);
  // Only the emitters in sight run, so that a mine of many rich veins costs no more a frame than a small one.
  void AttachEmittersInSight();

  void OnTouches(std::span<const engine::Touch> touches);
  void TouchesBegan(std::span<const engine::Touch> touches);
  void TouchesMoved(std::span<const engine::Touch> touches);
  void TouchesEnded(std::span<const engine::Touch> touches, bool cancelled);
  void Tapped(engine::Vec2 point);
  void OnTip(engine::Widget& tip, const engine::Touch& touch);

  engine::Node* map_ = nullptr;
  BlockBatch* empty_batch_ = nullptr;
  BlockBatch* rock_batch_ = nullptr;
  BlockBatch* block_batch_ = nullptr;
  engine::Image* ore_icon_ = nullptr;
  engine::Node* emitter_root_ = nullptr;
  std::unique_ptr<DigEffectNode> dig_effect_;
  std::unique_ptr<MiningPanel> panel_;
  std::map<std::string, engine::Rect> frames_;
  std::vector<Emitter> better_;
  std::vector<Emitter> sterling_;
  // The emitters that sparkle on a block, by row and column, and those of them that run now.
  std::map<int, std::map<int, EmitterRef>> sparkling_;
  std::vector<EmitterRef> in_sight_;
  std::optional<std::pair<rules::Cell, rules::Cell>> sight_;

  float block_scale_ = 1;
  bool has_sprites_ = false;
  engine::Subscription touch_listener_;
  bool touch_enabled_ = false;
  int fingers_ = 0;
  bool dragging_ = false;
  bool pinching_ = false;
  engine::Vec2 drag_start_{0, 0};
  engine::Vec2 drag_last_{0, 0};
  float pinch_distance_ = 0;
  std::optional<std::pair<engine::Vec2, rules::Cell>> pinch_anchor_;
  // For each tip group, from 1: the block that its next tap visits.
  std::map<int, size_t> tip_places_;
};

}  // namespace game
