#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

std::filesystem::path BundleFolder();
std::filesystem::path SourceFolder();

// An empty folder that is removed with everything in it when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file, making the folders above it, and answers its full path.
  std::filesystem::path Write(const std::filesystem::path& name, std::string_view content) const;
  // The file's content; empty if there is no such file.
  std::string Read(const std::filesystem::path& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace support
