#pragma once

#include <deque>
#include <map>

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

// Where a slot is now, relative to its skeleton's node.
struct SlotTransform {
  Vec2 position{0, 0};
  Vec2 scale{1, 1};
  float rotation = 0;
  // 0 to 255.
  float opacity = 255;
  Color color;
};

struct AnimationEvent {
  int track;
  std::string animation;
  // How many times it has played through.
  int loops;
  // Of an end: another animation took the track first.
  bool interrupted = false;
};

// Plays a skeleton's animations. They advance while the node runs, shown or not, and leave their
// last pose behind. A name that the file lacks throws.
class Skeleton : public Node {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;

  // `scale` enlarges the drawing and what its slots report, not the node.
  Skeleton(Engine& engine, const std::string& file, const std::string& atlas_file, float scale = 1);

  // Takes the track at once; what played there ends. Higher tracks override lower ones.
  void SetAnimation(int track, std::string_view animation, bool loop);
  // Plays when what is on the track has next played through.
  void AddAnimation(int track, std::string_view animation, bool loop);
  // Stops without an event.
  void ClearTrack(int track) { tracks_.erase(track); }
  void ClearTracks() { tracks_.clear(); }
  // Empty when the track is idle.
  std::string_view CurrentAnimation(int track = 0) const;

  void SetToSetupPose();
  void SetSkin(std::string_view skin);
  void SetTimeScale(float scale) { time_scale_ = scale; }
  float time_scale() const { return time_scale_; }

  SlotTransform GetSlotTransform(std::string_view slot) const;

  // Where the skeleton paints, in world points: the opaque pixels of the pictures that it draws at
  // `least_opacity` or more, over the whole of the animation on the track, or in the pose that it stands in while
  // the track is idle. A moving part is found wherever it comes to in the loop, not only where it is now.
  // Their bounds:
  Rect InkBounds(float least_opacity = 0, int track = 0) const;
  // The bounds of those cells of a grid over `area`, `step` points wide, whose middles lie on them; empty if none
  // does.
  Rect InkWithin(const Rect& area, float step, float least_opacity = 0, int track = 0) const;

  // Each time an animation has played through.
  void OnComplete(Handler handler) { on_complete_ = std::move(handler); }
  // When an animation leaves its track: after its completion if it does not loop, or when replaced.
  void OnEnd(Handler handler) { on_end_ = std::move(handler); }

 protected:
  Skeleton(const Skeleton& other);
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Skeleton(*this)); }
  void Update(double elapsed) override;
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  struct Play {
    const SkeletonData::Animation* animation = nullptr;
    bool loop = false;
  };
  struct Track {
    Play play;
    std::deque<Play> queue;
    double time = 0;
    int loops = 0;
  };

  Play Require(std::string_view animation, bool loop) const;
  void Apply(const SkeletonData::Animation& animation, double time);
  // A picture as a pose places it: drawn into `target`, of its part's space, which `to_world` takes to world
  // points, in `tint`.
  struct Placed {
    const Frame* frame = nullptr;
    Rect target;
    Transform to_world;
    Color tint;
    Blend blend = Blend::kNormal;
  };
  // The pictures of the poses, in drawing order, for a skeleton drawn with `world` in `color`.
  std::vector<Placed> Place(const std::vector<SkeletonData::Pose>& poses, const Transform& world,
                            Color color) const;
  std::vector<Placed> Sweep(float least_opacity, int track) const;
  void Advance(int number, double elapsed);
  const Frame* FindPicture(const std::string& key) const;

  std::shared_ptr<const SkeletonData> data_;
  float scale_;
  float time_scale_ = 1;
  const SkeletonData::Skin* skin_ = nullptr;
  std::vector<SkeletonData::Pose> poses_;
  std::map<int, Track> tracks_;
  Handler on_complete_;
  Handler on_end_;
};

}  // namespace engine
