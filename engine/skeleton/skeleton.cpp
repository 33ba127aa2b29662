/*
 * Plays keyed animations on a tree of parts and works out where their pictures land. Each update
 * advances the tracks from the lowest number up, and each writes its keyed channels into the
 * shared `poses_`, so a later track overrides an earlier one. `Place` turns poses into placed
 * pictures; drawing gives it the live poses, while the ink measurements sweep a copy through the
 * animation. Poses run parallel to the parts of `data_`, and the skin and the playing animations
 * are pointers into it, so it must live as long as they are used.
 */
#include "engine/skeleton/skeleton.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {
namespace {

using Pose = SkeletonData::Pose;

Transform TransformOf(const Pose& pose) {
  return Transform::Of({pose.x, pose.y}, {pose.scale_x, pose.scale_y}, pose.rotation);
}

// Sets the poses to those of the animation at `now`, in seconds from its start.
void PoseAt(std::vector<SkeletonData::Pose>& poses, const SkeletonData::Animation& animation, float now) {
  for (const auto& [part, channel, keys] : animation.timelines) {
    // `next` is the first key later than `now`, so of several keys at one time the last counts.
    // The first key's value holds before its time, and the last key's value after it. A timeline
    // needs at least one key.
    const auto next = std::ranges::upper_bound(keys, now, {}, &SkeletonData::Key::time);
    const SkeletonData::Key& last = next == keys.begin() ? *next : next[-1];
    if (channel == nullptr) {
      poses[part].picture = last.picture;
    } else if (next == keys.begin() || next == keys.end()) {
      poses[part].*channel = last.value;
    } else {
      // The later key's easing shapes the way to it: between keys at 1 and 3 seconds, a `now` of
      // 1.5 hands 0.25 to `Ease`. `next` is strictly later than `last`, so the divisor is above 0.
      poses[part].*channel =
          std::lerp(last.value, next->value, Ease(next->easing, (now - last.time) / (next->time - last.time)));
    }
  }
}

// Where the opaque pixels of a frame land within `target`, the rectangle it is drawn into. A sliced frame
// stretches unevenly, and is taken whole.
Rect OpaquePart(const Frame& frame, const Rect& target) {
  if (frame.slices != Insets{} || frame.rect.empty()) return target;
  const Rect opaque = frame.texture->OpaqueBounds(frame.rect);
  if (opaque.empty()) return {};
  const float across = target.width / frame.rect.width;
  // A frame of 100 rows drawn 50 high gives 0.5, so ink in rows 10 to 30 comes out 10 high, its
  // bottom 15 below the target's top.
  const float down = target.height / frame.rect.height;
  // Textures count their rows downward, the screen upward.
  return {target.x + (opaque.x - frame.rect.x) * across, target.top() - (opaque.top() - frame.rect.y) * down,
          opaque.width * across, opaque.height * down};
}

Color ColorOf(const Pose& pose) {
  return {Color::Channel(pose.red * 255), Color::Channel(pose.green * 255), Color::Channel(pose.blue * 255),
          Color::Channel(pose.alpha * 255)};
}

}  // namespace

Skeleton::Skeleton(Engine& engine, const std::string& file, const std::string& atlas_file, float scale)
    : Node(engine), data_(engine.skeletons().Load(file, atlas_file)), scale_(scale) {
  SetToSetupPose();
  SetUpdating(true);
}

// The handlers stay behind. The pointers in `skin_` and `tracks_` hold for the copy because it
// shares `data_`, and its animations go on from the same moment.
Skeleton::Skeleton(const Skeleton& other)
    : Node(other),
      data_(other.data_),
      scale_(other.scale_),
      time_scale_(other.time_scale_),
      skin_(other.skin_),
      poses_(other.poses_),
      tracks_(other.tracks_) {}

Skeleton::Play Skeleton::Require(std::string_view animation, bool loop) const {
  const auto entry = data_->animations.find(animation);
  if (entry == data_->animations.end()) throw Error(fmt::format("{}: no animation \"{}\"", data_->file, animation));
  return {&entry->second, loop};
}

void Skeleton::SetAnimation(int track, std::string_view animation, bool loop) {
  // Comes first, so that an unknown name throws before the old track is touched.
  const Play play = Require(animation, loop);
  // Taken out of the map before the handler runs, which therefore finds the track idle; `old`
  // keeps it alive for the event.
  if (const auto old = tracks_.extract(track)) {
    Notify(on_end_, AnimationEvent{track, old.mapped().play.animation->name, old.mapped().loops, true});
  }
  // Starts at time 0 with an empty queue, so whatever waited behind the old animation is dropped.
  tracks_[track] = {play};
  Apply(*play.animation, 0);
}

void Skeleton::AddAnimation(int track, std::string_view animation, bool loop) {
  if (!tracks_.contains(track)) return SetAnimation(track, animation, loop);
  // Even a looping animation gives way at the end of its pass, since `Advance` repeats only while
  // the queue is empty.
  tracks_[track].queue.push_back(Require(animation, loop));
}

std::string_view Skeleton::CurrentAnimation(int track) const {
  const auto entry = tracks_.find(track);
  return entry == tracks_.end() ? std::string_view() : entry->second.play.animation->name;
}

void Skeleton::SetToSetupPose() {
  // `Place` finds poses by part index, so there must be one for each part, in the same order. The
  // tracks play on and write over these at the next update.
  poses_.clear();
  for (const SkeletonData::Part& part : data_->parts) poses_.push_back(part.setup);
}

void Skeleton::SetSkin(std::string_view skin) {
  const auto entry = data_->skins.find(skin);
  if (entry == data_->skins.end()) throw Error(fmt::format("{}: no skin \"{}\"", data_->file, skin));
  skin_ = &entry->second;
}

SlotTransform Skeleton::GetSlotTransform(std::string_view slot) const {
  std::optional<size_t> part = data_->FindPart(slot);
  if (!part) throw Error(fmt::format("{}: no slot \"{}\"", data_->file, slot));
  SlotTransform result;
  // Climbs from the slot to its root; each pose carries the position into the space of the bone
  // above.
  for (; part; part = data_->parts[*part].bone) {
    const Pose& pose = poses_[*part];
    result.position = TransformOf(pose).Apply(result.position);
    result.scale *= Vec2(pose.scale_x, pose.scale_y);
    result.rotation += pose.rotation;
    result.opacity *= std::clamp(pose.alpha, 0.0F, 1.0F);
    // Alpha is left out here because the opacity already counts it: two poses at 0.5 bring 255
    // down to 63.75.
    result.color = result.color * ColorOf(pose).WithAlpha(255);
  }
  result.position *= scale_;
  return result;
}

void Skeleton::Apply(const SkeletonData::Animation& animation, double time) {
  PoseAt(poses_, animation, static_cast<float>(time));
}

std::vector<Skeleton::Placed> Skeleton::Place(const std::vector<SkeletonData::Pose>& poses, const Transform& world,
                                              Color color) const {
  const std::pair root(world * Transform::Of({0, 0}, Vec2(scale_)), color);
  std::vector<std::pair<Transform, Color>> placed;
  placed.reserve(poses.size());
  std::vector<Placed> pictures;
  for (const SkeletonData::Part& part : data_->parts) {
    // Each round adds one entry to `placed`, picture or not, so its size is the index of the part
    // at hand. A bone must therefore stand before its parts in the list.
    const SkeletonData::Pose& pose = poses[placed.size()];
    const auto& [bone_to_world, bone_color] = part.bone ? placed[*part.bone] : root;
    const auto& [to_world, tint] =
        placed.emplace_back(bone_to_world * TransformOf(pose), bone_color * ColorOf(pose));
    const Frame* frame = FindPicture(pose.picture);
    if (frame == nullptr || !*frame) continue;
    const Vec2 extent = part.size.value_or(frame->size()).ToVec2();
    // The anchor falls on the part's origin: with 0.5 both ways, a 40 by 20 picture spans -20 to
    // 20 and -10 to 10.
    pictures.push_back(
        {frame, Rect::Between(-part.anchor * extent, (1.0F - part.anchor) * extent), to_world, tint, part.blend});
  }
  return pictures;
}

std::vector<Skeleton::Placed> Skeleton::Sweep(float least_opacity, int track) const {
  std::vector<Placed> pictures;
  const auto keep = [&](const std::vector<SkeletonData::Pose>& poses) {
    // White leaves the node's own colour and opacity out, so the threshold is held against the
    // poses alone.
    for (const Placed& picture : Place(poses, ToWorld(), kWhite)) {
      const float opacity = static_cast<float>(picture.tint.a) / 255;
      if (opacity > 0 && opacity >= least_opacity) pictures.push_back(picture);
    }
  };
  const auto entry = tracks_.find(track);
  if (entry == tracks_.end()) {
    keep(poses_);
    return pictures;
  }
  const SkeletonData::Animation& animation = *entry->second.play.animation;
  // Keys are eased between, so the extremes of a part's way lie on or near its keys; a fine sampling finds them
  // within a fraction of a point.
  constexpr int kSamples = 32;
  // A copy, so that measuring does not disturb what is drawn. Channels that the animation does not
  // key keep their present values.
  std::vector<SkeletonData::Pose> poses = poses_;
  for (int sample = 0; sample <= kSamples; ++sample) {
    PoseAt(poses, animation, animation.duration * static_cast<float>(sample) / kSamples);
    keep(poses);
  }
  return pictures;
}

Rect Skeleton::InkBounds(float least_opacity, int track) const {
  Rect ink;
  for (const Placed& picture : Sweep(least_opacity, track)) {
    const Rect opaque = OpaquePart(*picture.frame, picture.target);
    if (opaque.empty()) continue;
    const Rect painted = picture.to_world.Apply(opaque);
    ink = ink.empty() ? painted : ink.Union(painted);
  }
  return ink;
}

Rect Skeleton::InkWithin(const Rect& area, float step, float least_opacity, int track) const {
  std::vector<std::pair<Placed, Transform>> pictures;
  for (const Placed& picture : Sweep(least_opacity, track)) {
    if (picture.to_world.Apply(picture.target).Overlaps(area))
      pictures.emplace_back(picture, picture.to_world.Inverse());
  }
  const auto inked = [&](Vec2 point) {
    return std::ranges::any_of(pictures, [point](const auto& entry) {
      const auto& [picture, to_part] = entry;
      const Vec2 at = to_part.Apply(point);
      const Rect& target = picture.target;
      if (!target.Contains(at)) return false;
      const Frame& frame = *picture.frame;
      // A sliced frame stretches unevenly, and is taken whole.
      if (frame.slices != Insets{}) return true;
      // Textures count their rows downward, the screen upward.
      const float x = frame.rect.x + (at.x - target.x) / target.width * frame.rect.width;
      const float y = frame.rect.y + (target.top() - at.y) / target.height * frame.rect.height;
      return !frame.texture->OpaqueBounds({std::floor(x), std::floor(y), 1, 1}).empty();
    });
  };
  // A cell counts when ink lies under its middle.
  const auto columns = static_cast<int>(std::ceil(area.width / step));
  // Rounded up to cover the area: 10 points at a step of 4 take 3 cells, or 12 points. The
  // intersection at the end cuts off the overhang.
  const auto rows = static_cast<int>(std::ceil(area.height / step));
  Rect ink;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Rect cell{area.x + static_cast<float>(column) * step, area.y + static_cast<float>(row) * step, step,
                      step};
      if (!inked(cell.center())) continue;
      ink = ink.empty() ? cell : ink.Union(cell);
    }
  }
  return ink.empty() ? ink : ink.Intersection(area);
}

void Skeleton::Advance(int number, double elapsed) {
  Track& track = tracks_.at(number);
  const SkeletonData::Animation& animation = *track.play.animation;
  track.time += elapsed;
  if (track.time < animation.duration) return Apply(animation, track.time);

  // Holds its own copy of the name and count, as the track may be gone or replaced when the
  // handlers run.
  const AnimationEvent event{number, animation.name, ++track.loops};
  if (track.play.loop && track.queue.empty()) {
    // The overshoot carries into the next pass: 2.3 seconds of a 2-second loop go on at 0.3. A
    // duration of 0 is kept from `fmod`, which would answer NaN.
    track.time = animation.duration > 0 ? std::fmod(track.time, animation.duration) : 0;
    Apply(animation, track.time);
    return Notify(on_complete_, event);
  }

  // The track is settled before the handlers run, since they often start the next animation.
  Apply(animation, animation.duration);
  if (track.queue.empty()) {
    tracks_.erase(number);
  } else {
    // The right side is built in full before the assignment, so it still reads the old queue. The
    // next animation inherits the overshoot, 0.1 if 2 seconds were passed by 2.1, and first poses
    // the parts at the next update.
    track = {track.queue.front(), {track.queue.begin() + 1, track.queue.end()}, track.time - animation.duration};
  }
  Notify(on_complete_, event);
  Notify(on_end_, event);
}

void Skeleton::Update(double elapsed) {
  for (auto track = tracks_.begin(); track != tracks_.end();) {
    const int number = track->first;
    Advance(number, elapsed * time_scale_);
    // Handlers may add or remove tracks, even this one, so the next is looked up by number instead
    // of stepping an iterator that may no longer be valid.
    track = tracks_.upper_bound(number);
  }
}

const Frame* Skeleton::FindPicture(const std::string& key) const {
  for (const SkeletonData::Skin* source : {skin_, &data_->pictures}) {
    if (source == nullptr) continue;
    // The skin's entry wins even if its frame is empty; `Place` then shows nothing for the part.
    if (const auto entry = source->find(key); entry != source->end()) return &entry->second;
  }
  return nullptr;
}

void Skeleton::Draw(Canvas& canvas, const Transform& world, Color color) {
  for (const Placed& picture : Place(poses_, world, color)) {
    canvas.DrawFrame(*picture.frame, picture.target, picture.to_world,
                     {.color = picture.tint, .blend = picture.blend});
  }
}

}  // namespace engine
