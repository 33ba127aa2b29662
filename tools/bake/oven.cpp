/*
 * Runs the registered jobs whose inputs changed and keeps the bundle folder equal to what they
 * claim. Run fingerprints every job in turn, compares with the ledger of the previous run, makes
 * the stale ones in parallel, then checks claims, calls the final step, deletes unclaimed files
 * and saves the new ledger. Only the making is parallel; the file hash cache and the ledger are
 * used by one thread.
 */
#include "bake/oven.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace bake {
namespace {

namespace fs = std::filesystem;

// The flush brings a late write error, such as a full disk, to the check here; the stream's
// destructor would swallow it.
void WriteFile(const Path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  if (!out.write(content.data(), static_cast<std::streamsize>(content.size())).flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// Threads draw indices from a shared counter, so a slow job doesn't hold up the rest. The workers
// are declared after the counter and therefore join before it is destroyed. An exception that left
// work would end the program, so the caller catches inside it. hardware_concurrency may answer 0,
// hence the minimum of one.
void RunSideBySide(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> workers(std::max(1U, std::thread::hardware_concurrency()));
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      for (size_t index = next++; index < count; index = next++) work(index);
    });
  }
}

}  // namespace

std::string ReadFile(const Path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

Oven::Oven(Path source_root, Path build_root)
    : source_root_(std::move(source_root)), build_root_(std::move(build_root)) {}

std::vector<Path> Oven::Sources(const Path& folder, std::string_view suffix) const {
  std::vector<Path> files;
  if (!fs::is_directory(source_root_ / folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(source_root_ / folder)) {
    if (entry.is_regular_file() && entry.path().string().ends_with(suffix)) files.push_back(entry.path());
  }
  // Directory order is unspecified, and fingerprints depend on the order of files.
  std::ranges::sort(files);
  return files;
}

void Oven::Add(std::string name, std::vector<Path> inputs, std::function<Outputs()> make) {
  jobs_.push_back({std::move(name), std::move(inputs), std::move(make)});
}

void Oven::Copy(const Path& source, std::string bundle_path) {
  // Joining an absolute path replaces the root, so files from the build folder can be copied too.
  const Path file = source_root_ / source;
  Add("copy " + bundle_path, {file}, [=] { return Outputs{{bundle_path, ReadFile(file)}}; });
}

void Oven::Finally(std::function<Outputs(const Path& bundle, const std::vector<std::string>& files)> make) {
  final_ = std::move(make);
}

// Hashes the names and content hashes of all inputs, folders expanded to their files. The cache
// lets jobs that share an input, such as a code folder, read it once per run.
std::string Oven::Fingerprint(const Job& job, std::map<Path, size_t>& known) const {
  std::string digests;
  for (const Path& input : job.inputs) {
    const Path path = source_root_ / input;
    for (const Path& file : fs::is_directory(path) ? Sources(path) : std::vector{path}) {
      const auto [entry, is_new] = known.try_emplace(file);
      if (is_new) entry->second = std::hash<std::string>{}(ReadFile(file));
      digests += fmt::format("{}={:x};", file.filename().string(), entry->second);
    }
  }
  return fmt::format("{:x}", std::hash<std::string>{}(digests));
}

bool Oven::Run() {
  const Path bundle = build_root_ / "bundle";
  const Path ledger_path = build_root_ / "bake_ledger.json";
  // A damaged ledger parses to a discarded value instead of throwing; no job is found in it, so
  // all of them run again.
  const auto earlier =
      nlohmann::json::parse(fs::exists(ledger_path) ? ReadFile(ledger_path) : "{}", nullptr, false);

  struct Result {
    std::string fingerprint;
    std::vector<std::string> outputs;
    std::string error;
  };
  std::vector<Result> results(jobs_.size());
  std::vector<size_t> stale;
  std::map<Path, size_t> known;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    results[i].fingerprint = Fingerprint(jobs_[i], known);
    const auto entry = earlier.find(jobs_[i].name);
    if (entry != earlier.end() && entry->at("fingerprint") == results[i].fingerprint) {
      entry->at("outputs").get_to(results[i].outputs);
      if (std::ranges::all_of(results[i].outputs, [&](auto& file) { return fs::exists(bundle / file); })) continue;
      // The job is about to list its outputs afresh; the remembered ones would otherwise appear
      // twice and clash with themselves.
      results[i].outputs.clear();
    }
    stale.push_back(i);
  }

  RunSideBySide(stale.size(), [&](size_t index) {
    // Each index belongs to one worker and each result to one index, so no lock is needed.
    Result& result = results[stale[index]];
    try {
      for (const auto& [file, content] : jobs_[stale[index]].make()) {
        WriteFile(bundle / file, content);
        result.outputs.push_back(file);
      }
    } catch (const std::exception& error) {
      result.error = error.what();
    }
  });

  bool succeeded = true;
  nlohmann::json ledger = nlohmann::json::object();
  std::set<Path> claimed;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    for (const std::string& file : results[i].outputs) {
      // The later of two jobs that make the same file gets the error. Like any failed job it stays
      // out of the ledger and so runs again next time.
      if (!claimed.insert(bundle / file).second) results[i].error = file + " is also made by another job";
    }
    if (results[i].error.empty()) {
      ledger[jobs_[i].name] = {{"fingerprint", results[i].fingerprint}, {"outputs", results[i].outputs}};
    } else {
      fmt::print(stderr, "bake: {}: {}\n", jobs_[i].name, results[i].error);
      succeeded = false;
    }
  }
  if (final_ && succeeded) {
    std::vector<std::string> made;
    made.reserve(claimed.size());
    // The set is ordered, so the final step sees the same list whatever order the jobs finished
    // in.
    for (const Path& file : claimed) made.push_back(file.lexically_relative(bundle).generic_string());
    try {
      for (const auto& [file, content] : final_(bundle, made)) {
        if (!fs::exists(bundle / file) || ReadFile(bundle / file) != content) WriteFile(bundle / file, content);
        claimed.insert(bundle / file);
      }
    } catch (const std::exception& error) {
      fmt::print(stderr, "bake: {}\n", error.what());
      succeeded = false;
    }
  }
  // Comes after the final step, whose files must be claimed first or they would be deleted here.
  for (const Path& file : Sources(bundle)) {
    if (!claimed.contains(file)) fs::remove(file);
  }
  // Written after failures as well, so that the jobs that succeeded need not be repeated.
  WriteFile(ledger_path, ledger.dump());
  if (!stale.empty()) fmt::print("bake: {} of {} jobs were out of date\n", stale.size(), jobs_.size());
  return succeeded;
}

}  // namespace bake
