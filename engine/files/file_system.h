#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes a temporary file and renames it, so that a crash leaves the old content or the new and
// never a part. Makes the folders above. Answers whether it worked.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path, std::string_view content);

// Whether a name stays below the folder that it is appended to: not absolute, and without "..".
bool IsContainedName(std::string_view name);

// Finds the game's files by name: in each folder of the search path, then in the resource root.
class FileSystem {
 public:
  FileSystem(const std::filesystem::path& resource_root, const std::filesystem::path& writable_folder);

  const std::filesystem::path& resource_root() const { return resource_root_; }
  const std::filesystem::path& writable_folder() const { return writable_folder_; }

  // Folders that are not absolute lie in the resource root.
  void SetSearchPaths(std::vector<std::string> folders);
  const std::vector<std::string>& search_paths() const { return search_paths_; }

  // Names that would leave the searched folders are never found.
  std::optional<std::filesystem::path> Resolve(const std::string& name) const;
  bool Exists(const std::string& name) const { return Resolve(name).has_value(); }
  std::optional<std::string> Read(const std::string& name) const;
  // Like `Read`, but throws an error that names the missing file.
  std::string Require(const std::string& name) const;

  // Forgets where files were found. Needed after files in the search path came or went.
  void PurgeCache() { found_.clear(); }

 private:
  std::filesystem::path resource_root_;
  std::filesystem::path writable_folder_;
  std::vector<std::string> search_paths_;
  mutable std::unordered_map<std::string, std::filesystem::path> found_;
};

}  // namespace engine
