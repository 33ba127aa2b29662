#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Path = std::filesystem::path;

std::string ReadFile(const Path& path);

// What a job hands back: file contents by their path inside the bundle.
using Outputs = std::map<std::string, std::string>;

// Turns sources into the bundle, redoing only what changed.
//
// A stage adds jobs. A job is run again when the content of one of its inputs changed or one of its
// outputs is gone, so its inputs must name everything that shapes the result, the stage's own code
// included. Jobs run side by side and share nothing. Files that no job claims leave the bundle.
class Oven {
 public:
  Oven(Path source_root, Path build_root);

  const Path& source_root() const { return source_root_; }
  const Path& build_root() const { return build_root_; }

  // The files below a source folder whose names end in `suffix`, sorted. None if it is missing.
  std::vector<Path> Sources(const Path& folder, std::string_view suffix = "") const;

  // `name` is unique. An input is a file or a whole folder, absolute or below the source root.
  void Add(std::string name, std::vector<Path> inputs, std::function<Outputs()> make);
  void Copy(const Path& source, std::string bundle_path);
  // Runs last, every time, on the paths of all that the jobs made. Its outputs are written when they change.
  void Finally(std::function<Outputs(const Path& bundle, const std::vector<std::string>& files)> make);

  // Runs the jobs that are out of date. Reports every failure and answers whether there was none.
  bool Run();

 private:
  struct Job {
    std::string name;
    std::vector<Path> inputs;
    std::function<Outputs()> make;
  };

  std::string Fingerprint(const Job& job, std::map<Path, size_t>& known) const;

  Path source_root_;
  Path build_root_;
  std::vector<Job> jobs_;
  std::function<Outputs(const Path&, const std::vector<std::string>&)> final_;
};

}  // namespace bake
