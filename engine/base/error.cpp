/*
 * Collects the call stack as text, and hands errors to the observer, then the handler, or to
 * stderr when neither is set.
 */
#include "engine/base/error.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string Traceback() {
  constexpr int kDepth = 24;
  void* frames[kDepth];
  const int count = backtrace(frames, kDepth);
  const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), std::free);
  std::string text = "stack traceback:";
  // Frame 0 is this function itself. Without symbol names the heading stands alone.
  for (int i = 1; names && i < count; ++i) text += fmt::format("\n\t{}", names.get()[i]);
  return text;
}

void ErrorBoundary::Report(const std::string& message, const std::string& traceback) const {
  if (observer_) observer_(message, traceback);
  // A copy, so a handler may replace itself while it runs.
  if (const Handler handler = handler_) {
    handler(message, traceback);
  } else if (!observer_) {
    fmt::print(stderr, "error: {}\n{}\n", message, traceback);
  }
}

}  // namespace engine
