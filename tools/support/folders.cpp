/*
 * Gives the tools their fixed folders and a uniquely named temporary one that lasts as long as its
 * object.
 */
#include "support/folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

namespace fs = std::filesystem;

fs::path BundleFolder() { return CRAGWANDER_BUNDLE; }
fs::path SourceFolder() { return CRAGWANDER_SOURCE; }

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "cragwander-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so the string must be writable and afterwards holds the
  // real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing a filesystem error out of the
  // destructor.
  fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::Write(const fs::path& name, std::string_view content) const {
  fs::path file = path_ / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

std::string ScratchFolder::Read(const fs::path& name) const {
  std::ostringstream content;
  content << std::ifstream(path_ / name, std::ios::binary).rdbuf();
  return content.str();
}

}  // namespace support
