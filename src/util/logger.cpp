/*
 * Picks a log folder once, at construction, and sends text to the console or to files below that
 * folder. `Write` is the one place that touches files, and it does nothing unless `openning_` is
 * set.
 */
#include "util/logger.h"

#include <fstream>
#include <utility>

#include "engine/engine.h"
#include "util/common.h"

namespace game {

Logger::Logger(engine::Engine& engine, device::Device& device, const System& system)
    : engine_(engine), device_(device), system_(system), openning_(system.isDev()) {
  const std::string sd_card = "/mnt/sdcard/";
  // The overload with an error code keeps a failing check from throwing; the writable path is then
  // used.
  std::error_code error;
  const std::string base =
      system.isAndroid() && std::filesystem::is_directory(sd_card, error) ? sd_card : system.WRITABLE_PATH();
  folder_ = base + "quillmere_log";
  nslog("log writablePath:" + base);
  nslog(openning_ ? "log true" : "log false");
}

void Logger::nslog(const std::string& text) const {
  if (!system_.isIOS() || !device_.quelt().nslog(text)) engine_.console().Print(text);
}

void Logger::println(std::string_view text) {
  // The first call passes append as false and so truncates the file; later calls append.
  Write("quillmere.txt", std::string(text) + '\n', !std::exchange(firstrun_, false));
}

void Logger::Write(const std::string& file, std::string_view text, bool append) const {
  if (!openning_) return;
  std::error_code ignored;
  // `file` may hold a subfolder, such as "send/", so its own parent is created too.
  std::filesystem::create_directories((folder_ / file).parent_path(), ignored);
  std::ofstream(folder_ / file, append ? std::ios::app : std::ios::trunc) << text;
}

std::string Logger::getShortString(std::string_view text) const {
  return getShortStrings(engine_, text, sysfont, 36, engine_.view().design_size().width - 20);
}

}  // namespace game
