/*
 * Finds pictures by name and caches their textures and atlases under resolved paths. A lookup goes
 * through the added atlases, then the standing ones, then the files themselves, loading what it
 * needs on the way. `LoadTextureAsync` decodes on another thread, but only `Poll` hands the pixels
 * to the texture and calls `done`, so the caches are not touched from that thread.
 */
#include "engine/render/pictures.h"

#include <future>

#include "engine/base/xml.h"

namespace engine {

// `pixels` is valid only while a decoding is under way or its result waits to be taken. As it
// comes from `std::async`, destroying it early blocks until the thread has finished.
struct Pictures::Decoding {
  std::shared_ptr<Texture> texture;
  std::future<Bitmap> pixels;
  std::function<void()> done;
};

const Frame* Atlas::Find(const std::string& name) const {
  const auto entry = frames.find(name);
  return entry == frames.end() ? nullptr : &entry->second;
}

Pictures::Pictures(const FileSystem& files, const ErrorBoundary& errors) : files_(files), errors_(errors) {}

Pictures::~Pictures() = default;

Frame Pictures::FindFrame(const std::string& name) {
  for (const auto& atlas : added_) {
    if (const Frame* frame = atlas->Find(name)) return *frame;
  }
  for (const std::string& file : standing_) {
    const Frame* frame = nullptr;
    // The pointer stays good after the returned atlas pointer goes, since `atlases_` holds the
    // atlas too. If loading throws, `frame` stays null and the next atlas is tried.
    if (files_.Exists(file)) errors_.Guard([&] { frame = LoadAtlas(file)->Find(name); });
    if (frame) return *frame;
  }
  return {};
}

Frame Pictures::Find(const std::string& name) {
  Frame frame = FindFrame(name);
  if (!frame && files_.Exists(name)) errors_.Guard([&] { frame = Frame::Whole(LoadTexture(name)); });
  return frame;
}

Frame Pictures::Get(const std::string& name) {
  if (name.empty()) return {};
  Frame frame = Find(name);
  // A file that exists but failed to load has already gone through the guard in `Find`, so only a
  // missing one is reported here.
  if (!frame && !files_.Exists(name)) errors_.Report(name + ": no such picture");
  return frame;
}

std::shared_ptr<Texture> Pictures::LoadTexture(const std::string& file) {
  const auto path = files_.Resolve(file);
  if (!path) throw Error(file + ": no such picture");
  if (!textures_.contains(*path)) textures_.emplace(*path, std::make_shared<Texture>(*path));
  return textures_.at(*path);
}

std::shared_ptr<const Atlas> Pictures::LoadAtlas(const std::string& file) {
  const std::filesystem::path path = files_.Resolve(file).value_or("");
  if (const auto known = atlases_.find(path); known != atlases_.end()) return known->second;

  const pugi::xml_document document = ReadXml(files_, file, "atlas");
  const pugi::xml_node root = document.document_element();
  auto atlas = std::make_shared<Atlas>();
  Within(file, [&] {
    // For an atlas "ui/main.xml", the texture "a.png" becomes "ui/a.png".
    atlas->texture = LoadTexture(std::filesystem::path(file).replace_filename(root.attribute("texture").value()));
    if (root.attribute("filter").value() == std::string_view("linear")) atlas->texture->SetFilter(Filter::kLinear);
    for (const pugi::xml_node frame : root.children("frame")) {
      const auto [x, y, width, height] = ParseNumbers<4>(frame.attribute("rect").value());
      const auto [left, top, right, bottom] = ParseNumbers<4>(frame.attribute("slices").as_string("0"));
      // The frame's own scale comes first, then the atlas's, then 1.
      const float scale = ParseNumber(frame.attribute("scale").as_string(root.attribute("scale").as_string("1")));
      atlas->frames[frame.attribute("name").value()] = {
          atlas->texture, {x, y, width, height}, scale, {left, top, right, bottom}};
    }
  });
  // Stored only once all is read, so an atlas that throws leaves no half-filled entry.
  return atlases_[path] = std::move(atlas);
}

void Pictures::AddAtlas(const std::string& file) {
  std::shared_ptr<const Atlas> atlas = LoadAtlas(file);
  // Cached atlases are shared, so comparing pointers finds one added before; it keeps its place in
  // the search order.
  if (std::ranges::find(added_, atlas) == added_.end()) added_.push_back(std::move(atlas));
}

void Pictures::RemoveAtlas(const std::string& file) {
  if (const auto entry = atlases_.extract(files_.Resolve(file).value_or(""))) {
    std::erase(added_, entry.mapped());
    // The texture leaves the cache as well, so loading it again makes a new one, while those who
    // hold the old one keep it.
    textures_.erase(entry.mapped()->texture->file());
  }
}

Subscription Pictures::LoadTextureAsync(const std::string& file, std::function<void()> done) {
  auto decoding = std::make_shared<Decoding>(Decoding{.done = std::move(done)});
  errors_.Guard([&] {
    decoding->texture = LoadTexture(file);
    // One that is drawn already, as a login after a logout finds it, is not decoded again.
    if (!decoding->texture->decoded())
      decoding->pixels = std::async(std::launch::async, Bitmap::Load, decoding->texture->file());
  });
  return decodings_.Add(std::move(decoding));
}

void Pictures::Poll() {
  for (const auto& slot : decodings_.Snapshot()) {
    Decoding& decoding = *slot->entry;
    if (!slot->alive()) continue;
    if (decoding.pixels.valid()) {
      if (decoding.pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
      // `get` throws again here what the decoding threw, inside the guard, so `done` still runs.
      errors_.Guard([&] { decoding.texture->Prefetch(decoding.pixels.get()); });
    }
    // Reached at once when there are no pixels to wait for: the texture was decoded already, or
    // could not be loaded.
    slot->token.reset();
    errors_.Guard(decoding.done);
  }
}

void Pictures::Wait() {
  decodings_.ForEach([](const auto& decoding) {
    if (decoding->pixels.valid()) decoding->pixels.wait();
  });
}

void Pictures::PurgeUnused() {
  std::erase_if(atlases_, [](const auto& entry) {
    // The texture's holders when no picture is in use: the cache, the atlas and its frames.
    const Atlas& atlas = *entry.second;
    // With 3 frames the texture has 5 holders at rest, so a sixth, such as a copied frame, keeps
    // the atlas. Added atlases stay because `added_` is a second holder.
    return entry.second.use_count() == 1 && atlas.texture.use_count() <= std::ssize(atlas.frames) + 2;
  });
  // Comes after the atlases, whose frames would otherwise still hold their textures.
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Pictures::PurgeAll() {
  // The standing names stay, so those atlases are loaded again when next searched.
  added_.clear();
  atlases_.clear();
  textures_.clear();
}

}  // namespace engine
