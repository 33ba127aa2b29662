/*
 * Prints script errors and passes them on, either to the developer log or to a tracer that gathers
 * them. In the tracing case an error runs through PrintError into PushErrorInfo, and Update later
 * marks the collection as uploaded once its delay is over. Both handlers hold references, so the
 * logger and tracer must outlive them.
 */
#include "util/error_tracer.h"

#include "engine/engine.h"

namespace game {
namespace {

// An error that comes every frame must not eat the memory.
constexpr size_t kLargestCollection = size_t{256} * 1024;

// Answers what was printed, without the closing line.
std::string PrintError(const Logger& logger, const std::string& message, const std::string& traceback) {
  const std::string dashes(40, '-');
  const std::string heading = "SCRIPT ERROR: " + message + "\n";
  for (const std::string& line : {dashes, heading, traceback, dashes}) logger.nslog(line);
  return dashes + "\n" + heading + traceback;
}

}  // namespace

void ErrorTracer::Init(std::string user_id, double upload_delay) {
  user_id_ = std::move(user_id);
  upload_delay_ = upload_delay;
  upload_time_ = 0;
  has_error_ = uploaded_ = false;
  logic_err_.clear();
}

void ErrorTracer::PushErrorInfo(const std::string& text) {
  // Only the first error sets the due time, so a steady stream cannot postpone it: with a delay of
  // 60, an error at 100 is due after 160.
  if (!has_error_) upload_time_ = time_.Now() + upload_delay_;
  has_error_ = true;
  // The size is checked before appending, so texts are never cut and the last one may carry the
  // collection past the limit.
  if (logic_err_.size() < kLargestCollection) logic_err_ += "\n" + text;
}

void ErrorTracer::Update(double /*elapsed*/) {
  if (has_error_ && time_.Now() > upload_time_ && can_upload_ && !uploaded_) Upload();
}

void InstallLoggingErrorHandler(engine::Engine& engine, Logger& logger) {
  engine.errors().SetHandler([&logger](const std::string& message, const std::string& traceback) {
    PrintError(logger, message, traceback);
    logger.println(message);
    logger.println(traceback);
  });
}

void InstallTracingErrorHandler(engine::Engine& engine, const Logger& logger, ErrorTracer& tracer) {
  engine.errors().SetHandler([&logger, &tracer](const std::string& message, const std::string& traceback) {
    tracer.PushErrorInfo(PrintError(logger, message, traceback));
  });
}

}  // namespace game
