#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/easing.h"
#include "engine/render/canvas.h"
#include "engine/render/pictures.h"

namespace engine {

// A skeleton file: JSON, with comments allowed. docs/formats.md describes it.
struct SkeletonData {
  // What animations change of a bone or slot, relative to its bone.
  struct Pose {
    float x = 0, y = 0;
    float scale_x = 1, scale_y = 1;
    float rotation = 0;
    float red = 1, green = 1, blue = 1, alpha = 1;
    // A key of `pictures` or of a skin; empty for none.
    std::string picture;
  };
  // A bone, or a slot, which is a bone that can hold a picture. A part's bone comes before it.
  struct Part {
    std::string name;
    std::optional<size_t> bone;
    Pose setup;
    Vec2 anchor{0.5F, 0.5F};
    std::optional<Size> size;
    Blend blend = Blend::kNormal;
  };
  struct Key {
    float time;
    float value;
    // Of the way to this key.
    Easing easing = Easing::kLinear;
    std::string picture;
  };
  struct Timeline {
    size_t part;
    // Null for the picture.
    float Pose::*channel;
    std::vector<Key> keys;
  };
  struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
  };
  using Skin = std::map<std::string, Frame>;

  std::optional<size_t> FindPart(std::string_view name) const;

  std::string file;
  // The bones, then the slots in drawing order.
  std::vector<Part> parts;
  std::map<std::string, Animation, std::less<>> animations;
  Skin pictures;
  std::map<std::string, Skin, std::less<>> skins;
};

// The cache of skeleton files.
class Skeletons {
 public:
  Skeletons(const FileSystem& files, Pictures& pictures) : files_(files), pictures_(pictures) {}

  // Pictures are looked for in the atlas, if that file exists, and then wherever `Pictures` looks.
  // Throws an error that names the file.
  std::shared_ptr<const SkeletonData> Load(const std::string& file, const std::string& atlas_file);
  void Purge() { cache_.clear(); }

 private:
  const FileSystem& files_;
  Pictures& pictures_;
  // Weak, so that a skeleton's textures can go when its last node does.
  std::map<std::string, std::weak_ptr<const SkeletonData>> cache_;
};

}  // namespace engine
