#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/subscription.h"
#include "engine/files/file_system.h"
#include "engine/render/texture.h"

namespace engine {

// Frames by name, cut from one texture. The file is XML, and names its texture from its own folder:
//
//   <atlas texture="ui.png" scale="2" filter="nearest">
//     <frame name="button/main.png" rect="0 0 24 24" slices="6 6 6 8"/>
//   </atlas>
//
// `rect` is x, y, width and height in pixels from the top left; `slices` is left, top, right and
// bottom. A frame may have a `scale` of its own.
struct Atlas {
  const Frame* Find(const std::string& name) const;

  std::shared_ptr<Texture> texture;
  std::map<std::string, Frame> frames;
};

// The cache of textures and atlases, and the lookup of a picture by its name.
class Pictures {
 public:
  Pictures(const FileSystem& files, const ErrorBoundary& errors);
  ~Pictures();

  // A frame of an added atlas, else of a standing atlas, else a whole PNG file. Empty if there is none.
  Frame Find(const std::string& name);
  // Frames only: the lookup for names that come from outside.
  Frame FindFrame(const std::string& name);
  // Like `Find`, but a missing picture is reported. The empty name means no picture.
  Frame Get(const std::string& name);

  // These throw an error that names the file.
  std::shared_ptr<Texture> LoadTexture(const std::string& file);
  std::shared_ptr<const Atlas> LoadAtlas(const std::string& file);
  void AddAtlas(const std::string& file);

  void RemoveAtlas(const std::string& file);
  // Atlases that are searched, in this order, without having been added. Missing ones are passed over.
  void SetStandingAtlases(std::vector<std::string> files) { standing_ = std::move(files); }

  // Decodes the file on another thread, unless its texture has the pixels already; `done` runs between
  // frames, also after a reported failure.
  Subscription LoadTextureAsync(const std::string& file, std::function<void()> done);
  void Poll();
  // Sleeps until every file that is being decoded is ready for the next `Poll`.
  void Wait();

  // Drops the textures, and the atlases that were not added, which nothing else holds.
  void PurgeUnused();
  void PurgeAll();

 private:
  struct Decoding;

  const FileSystem& files_;
  const ErrorBoundary& errors_;
  std::map<std::filesystem::path, std::shared_ptr<Texture>> textures_;
  std::map<std::filesystem::path, std::shared_ptr<const Atlas>> atlases_;
  std::vector<std::shared_ptr<const Atlas>> added_;
  std::vector<std::string> standing_;
  SubscriberList<std::shared_ptr<Decoding>> decodings_;
};

}  // namespace engine
