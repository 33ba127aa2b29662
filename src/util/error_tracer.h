#pragma once

#include <string>

#include "util/logger.h"
#include "util/time.h"

namespace game {

// Collects the errors of the create-leader and world scenes until they are due to be sent off.
// There is nowhere to send them, so nothing leaves the device.
class ErrorTracer {
 public:
  ErrorTracer(const System& system, const Time& time) : time_(time), can_upload_(system.isPhone()) {}

  // Starts an empty collection.
  void Init(std::string user_id = "", double upload_delay = 60);
  void PushErrorInfo(const std::string& text);
  void Update(double elapsed);

  const std::string& user_id() const { return user_id_; }
  const std::string& logic_err() const { return logic_err_; }
  bool uploaded() const { return uploaded_; }

 private:
  // A collection goes out once.
  void Upload() { uploaded_ = true; }

  const Time& time_;
  bool can_upload_;
  std::string user_id_;
  double upload_delay_ = 60;
  double upload_time_ = 0;
  bool has_error_ = false;
  bool uploaded_ = false;
  std::string logic_err_;
};

// The two handlers for errors that reach the engine's boundary. Both print the error. The first,
// which startup installs, also writes it to the developer log; the second, of the create-leader and
// world scenes, hands it to the tracer instead.
void InstallLoggingErrorHandler(engine::Engine& engine, Logger& logger);
void InstallTracingErrorHandler(engine::Engine& engine, const Logger& logger, ErrorTracer& tracer);

}  // namespace game
