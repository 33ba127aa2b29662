#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

// The calls that led here, one a line.
std::string Traceback();

// A failure that remembers where it was raised.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message), traceback_(Traceback()) {}

  const std::string& traceback() const { return traceback_; }

 private:
  std::string traceback_;
};

// The one place where errors end. Every callback that the engine makes runs inside `Guard`, so a
// failing handler costs its own work and nothing else.
class ErrorBoundary {
 public:
  using Handler = std::function<void(const std::string& message, const std::string& traceback)>;

  // Without a handler, errors are written to the standard error stream.
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Sees every error before the handler does, whichever handler is set. For tests and tools.
  void SetObserver(Handler observer) { observer_ = std::move(observer); }

  void Report(const std::string& message, const std::string& traceback = Traceback()) const;

  // Answers whether `work` ran to its end.
  template <class Work>
  bool Guard(Work&& work) const {
    try {
      work();
      return true;
    } catch (const Error& error) {
      Report(error.what(), error.traceback());
    } catch (const std::exception& error) {
      Report(error.what());
    }
    return false;
  }

 private:
  Handler handler_;
  Handler observer_;
};

}  // namespace engine
