/*
 * Reads and replaces whole files, and maps the game's file names to paths. `Read` and `Require`
 * both go through `Resolve`, which remembers each hit until the cache is purged.
 */
#include "engine/files/file_system.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/error.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code error;
  std::ifstream in(path, std::ios::binary);
  // A directory can open as a stream on Linux, so the kind of file is checked too.
  if (!in || !fs::is_regular_file(path, error)) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

bool WriteFile(const fs::path& path, std::string_view content) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  const fs::path temporary = path.string() + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  // Written as one item, so the result is 1 only if all of it went out. Empty content would give 0
  // and is let through apart.
  bool written = content.empty() || std::fwrite(content.data(), content.size(), 1, file) == 1;
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  written = written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  // `fclose` stands first so that the file is closed even after a failed write.
  written = std::fclose(file) == 0 && written;
  if (written) fs::rename(temporary, path, error);
  if (written && !error) return true;
  fs::remove(temporary, error);
  return false;
}

bool IsContainedName(std::string_view name) {
  const fs::path path(name);
  // Compares whole path parts: "a/../b" is refused, "a..b" is allowed. A NUL would cut the name
  // short in system calls.
  return !name.empty() && name.find('\0') == std::string_view::npos && path.is_relative() &&
         std::ranges::find(path, "..") == path.end();
}

FileSystem::FileSystem(const fs::path& resource_root, const fs::path& writable_folder)
    : resource_root_(fs::absolute(resource_root)), writable_folder_(fs::absolute(writable_folder)) {
  std::error_code ignored;  // Whoever writes there reports its own failure.
  fs::create_directories(writable_folder_, ignored);
}

void FileSystem::SetSearchPaths(std::vector<std::string> folders) {
  search_paths_ = std::move(folders);
  // Remembered paths came from the old folders.
  PurgeCache();
}

std::optional<fs::path> FileSystem::Resolve(const std::string& name) const {
  // Only names that passed the check below are remembered, so the lookup may come first. Misses
  // are not kept, so a file that appears later is found.
  if (const auto known = found_.find(name); known != found_.end()) return known->second;
  if (!IsContainedName(name)) return std::nullopt;
  for (size_t i = 0; i <= search_paths_.size(); ++i) {
    // The extra last round searches the root itself: with folder "hd", "a.png" is tried as
    // "hd/a.png", then "a.png". An absolute folder replaces the root when joined.
    const fs::path path = (resource_root_ / (i < search_paths_.size() ? search_paths_[i] : "") / name);
    if (std::error_code error; fs::is_regular_file(path, error)) return found_[name] = path.lexically_normal();
  }
  return std::nullopt;
}

std::optional<std::string> FileSystem::Read(const std::string& name) const {
  const std::optional<fs::path> path = Resolve(name);
  return path ? ReadFile(*path) : std::nullopt;
}

std::string FileSystem::Require(const std::string& name) const {
  std::optional<std::string> content = Read(name);
  if (!content) throw Error(name + ": no such file");
  return std::move(*content);
}

}  // namespace engine
