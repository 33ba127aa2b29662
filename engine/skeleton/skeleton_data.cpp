/*
 * Turns the JSON of one skeleton into a SkeletonData and shares it among callers for as long as
 * one of them holds it. Load hands the parsed file to a Reader, which fills the data in a fixed
 * order: skins, then bones and slots, then animations, since each stage looks up what earlier ones
 * stored. The JSON refers to parts by name, while the data keeps their indices in `parts`, which
 * FindPart supplies.
 */
#include "engine/skeleton/skeleton_data.h"

#include <nlohmann/json.hpp>

#include "engine/base/xml.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Pose = SkeletonData::Pose;
using Channel = float Pose::*;

// The channels that a property sets, each with its value.
std::vector<std::pair<Channel, float>> ReadProperty(const std::string& property, const Json& value) {
  if (property == "x") return {{&Pose::x, value}};
  if (property == "y") return {{&Pose::y, value}};
  if (property == "at") return {{&Pose::x, value.at(0)}, {&Pose::y, value.at(1)}};
  if (property == "scale") return {{&Pose::scale_x, value}, {&Pose::scale_y, value}};
  if (property == "scale_x") return {{&Pose::scale_x, value}};
  if (property == "scale_y") return {{&Pose::scale_y, value}};
  if (property == "rotation") return {{&Pose::rotation, value}};
  if (property == "alpha") return {{&Pose::alpha, value}};
  if (property != "color") throw Error("unknown property \"" + property + "\"");
  const std::optional<Color> color = Color::Parse(value.get<std::string>());
  if (!color) throw Error("bad color " + value.dump());
  // A byte becomes a share of one: 255 gives 1, 51 gives 0.2.
  const auto part = [](uint8_t channel) { return static_cast<float>(channel) / 255; };
  return {{&Pose::red, part(color->r)}, {&Pose::green, part(color->g)}, {&Pose::blue, part(color->b)}};
}

class Reader {
 public:
  Reader(SkeletonData& data, Pictures& pictures, const Atlas* atlas)
      : data_(data), pictures_(pictures), atlas_(atlas) {}

  void Read(const Json& root) {
    // Skins come first because UsePicture asks them about keys. The local keeps the object alive
    // while items() refers to it.
    const Json skins = root.value("skins", Json::object());
    for (const auto& [skin, stand_ins] : skins.items()) {
      SkeletonData::Skin& frames = data_.skins[skin];
      // Here empty() is true for null, which gives the key a blank Frame with no picture looked
      // up.
      for (const auto& [key, picture] : stand_ins.items())
        frames[key] = picture.empty() ? Frame{} : Require(picture);
    }
    for (const char* list : {"bones", "slots"}) {
      for (const Json& part : root.value(list, Json::array())) data_.parts.push_back(ReadPart(part));
    }
    for (const auto& entry : root.at("animations").items()) {
      data_.animations[entry.key()] =
          Within(entry.key(), [&] { return ReadAnimation(entry.key(), entry.value()); });
    }
  }

 private:
  Frame Require(const std::string& picture) {
    const Frame* own = atlas_ ? atlas_->Find(picture) : nullptr;
    Frame frame = own ? *own : pictures_.Find(picture);
    if (!frame) throw Error("no picture \"" + picture + "\"");
    return frame;
  }

  std::string UsePicture(const std::string& key) {
    const bool in_a_skin =
        std::ranges::any_of(data_.skins, [&](const auto& skin) { return skin.second.contains(key); });
    // A key that at least one skin holds is left to the skins, so "hat" loads nothing here, while
    // "hat.png" is loaded even then.
    if (!key.empty() && (!in_a_skin || key.ends_with(".png"))) data_.pictures[key] = Require(key);
    return key;
  }

  size_t RequirePart(std::string_view name) const {
    const std::optional<size_t> part = data_.FindPart(name);
    if (!part) throw Error("no bone or slot \"" + std::string(name) + "\"");
    return *part;
  }

  SkeletonData::Part ReadPart(const Json& source) {
    SkeletonData::Part part{.name = source.at("name")};
    if (data_.FindPart(part.name)) throw Error("two bones or slots are named \"" + part.name + "\"");
    for (const auto& [property, value] : source.items()) {
      if (property == "bone") {
        // Only parts already read can be found, so a bone's index is always lower than that of the
        // parts on it, and no cycle can form.
        part.bone = RequirePart(value.get<std::string>());
      } else if (property == "picture") {
        part.setup.picture = UsePicture(value);
      } else if (property == "anchor") {
        part.anchor = {value.at(0).get<float>(), value.at(1).get<float>()};
      } else if (property == "size") {
        part.size = Size{value.at(0), value.at(1)};
      } else if (property == "blend") {
        part.blend = value == "add" ? Blend::kAdd : value == "multiply" ? Blend::kMultiply : Blend::kNormal;
      } else if (property != "name") {
        // The JSON object yields its names sorted, so "scale" is applied before "scale_x", and the
        // narrower one wins.
        for (const auto& [channel, number] : ReadProperty(property, value)) part.setup.*channel = number;
      }
    }
    return part;
  }

  // Gives one timeline for each channel of the property, two for "at", with the same times in
  // each. Without keys there are no timelines, so the caller can rely on keys.back().
  std::vector<SkeletonData::Timeline> ReadTimelines(size_t part, const std::string& property, const Json& keys) {
    std::vector<SkeletonData::Timeline> timelines;
    for (const Json& key : keys) {
      const float time = key.at(0);
      const std::optional<Easing> easing =
          key.size() > 2 ? ParseEasing(key[2].get<std::string>()) : Easing::kLinear;
      if (!easing) throw Error("unknown easing " + key[2].dump());
      // Equal times pass, but a first key below 0 throws.
      if (time < (timelines.empty() ? 0 : timelines[0].keys.back().time))
        throw Error("keys out of order in " + property);

      const bool is_picture = property == "picture";
      // The single value-initialised pair holds a null channel, the mark of a picture timeline.
      const auto values =
          is_picture ? std::vector<std::pair<Channel, float>>(1) : ReadProperty(property, key.at(1));
      for (size_t i = 0; i < values.size(); ++i) {
        // True only during the first key, which opens the timelines that later keys extend.
        if (timelines.size() == i) timelines.push_back({part, values[i].first, {}});
        timelines[i].keys.push_back({time, values[i].second, *easing, is_picture ? UsePicture(key.at(1)) : ""});
      }
    }
    return timelines;
  }

  SkeletonData::Animation ReadAnimation(const std::string& name, const Json& source) {
    SkeletonData::Animation animation{name};
    for (const auto& [target, keys] : source.items()) {
      if (target == "duration") continue;
      // Cut at the last dot, a part's name may hold dots itself: "arm.l.rotation" is "rotation" of
      // "arm.l".
      const size_t dot = target.rfind('.');
      if (dot == std::string::npos) throw Error("\"" + target + "\" is not part.property");
      for (const std::string_view part : SplitWords(std::string_view(target).substr(0, dot))) {
        for (SkeletonData::Timeline& timeline : ReadTimelines(RequirePart(part), target.substr(dot + 1), keys)) {
          animation.duration = std::max(animation.duration, timeline.keys.back().time);
          animation.timelines.push_back(std::move(timeline));
        }
      }
    }
    // A written duration replaces the time of the latest key, whether longer or shorter.
    animation.duration = source.value("duration", animation.duration);
    return animation;
  }

  SkeletonData& data_;
  Pictures& pictures_;
  const Atlas* atlas_;
};

}  // namespace

std::optional<size_t> SkeletonData::FindPart(std::string_view name) const {
  const auto part = std::ranges::find(parts, name, &Part::name);
  return part == parts.end() ? std::nullopt : std::optional<size_t>(part - parts.begin());
}

std::shared_ptr<const SkeletonData> Skeletons::Load(const std::string& file, const std::string& atlas_file) {
  // The file alone is the key, so `atlas_file` matters only when the skeleton is read anew.
  if (auto known = cache_[file].lock()) return known;
  const std::shared_ptr<const Atlas> atlas = files_.Exists(atlas_file) ? pictures_.LoadAtlas(atlas_file) : nullptr;
  auto data = std::make_shared<SkeletonData>(SkeletonData{.file = file});
  Within(file, [&] {
    Reader(*data, pictures_, atlas.get()).Read(Json::parse(files_.Require(file), nullptr, true, true));
  });
  // Reached only after a complete read; after an error the next Load tries again.
  cache_[file] = data;
  return data;
}

}  // namespace engine
