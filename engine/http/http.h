#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.h"

namespace engine {

struct HttpRequest {
  std::string url;
  // With a body the request is a POST, without one a GET.
  std::optional<std::string> body;
  double timeout_seconds = 30;
  size_t max_response_bytes = size_t{64} << 20;
  // Told between frames how many bytes of the response have come.
  std::function<void(size_t received)> on_progress;
};

struct HttpResponse {
  // 0 when no whole response came; `error` then says why.
  int status = 0;
  std::string body;
  std::string error;
};

// Binary HTTP and HTTPS that never blocks. Completions run inside `Poll`, between frames.
class Http {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  explicit Http(const ErrorBoundary& errors);
  ~Http();

  // When `owner` is gone by the time the response comes, nothing is called.
  void Send(HttpRequest request, std::weak_ptr<void> owner, Completion completion);

  void Poll();
  bool busy() const { return !transfers_.empty(); }
  // Sleeps until a transfer can go on, at most for the given time.
  void Wait(double seconds);

 private:
  struct Transfer;

  // Keeps a finished transfer's handle for the next, or lets it go.
  void Recycle(void* handle);

  const ErrorBoundary& errors_;
  void* multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<void*> idle_handles_;
};

// Member of whatever sends requests: its completions stop when it is destroyed.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  operator std::weak_ptr<void>() const { return token_; }  // NOLINT(google-explicit-constructor)

 private:
  std::shared_ptr<void> token_ = std::make_shared<char>();
};

}  // namespace engine
