#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "util/system.h"

namespace game {

// The console, and the developer log: files that only builds of the internal test channel write.
// A record that cannot be written is lost without a word.
class Logger {
 public:
  Logger(engine::Engine& engine, device::Device& device, const System& system);

  // One console line; on iPhone and iPad through the native logger, where there is one.
  void nslog(const std::string& text) const;

  bool openning() const { return openning_; }
  // Appends to the run log, which the first record of a run empties.
  void println(std::string_view text);
  // Keep the latest message of each name.
  void logSend(const std::string& name, std::string_view text) const {
    Write("send/" + name + ".json", text, false);
  }
  void logRecv(const std::string& name, std::string_view text) const {
    Write("receive/" + name + ".json", text, false);
  }

  // Broken into lines that fit a prompt.
  std::string getShortString(std::string_view text) const;

 private:
  void Write(const std::string& file, std::string_view text, bool append) const;

  engine::Engine& engine_;
  device::Device& device_;
  const System& system_;
  std::filesystem::path folder_;
  bool openning_;
  bool firstrun_ = true;
};

}  // namespace game
