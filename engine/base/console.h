#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

namespace engine {

// Line-by-line output for developers: standard output, unless a test or a tool takes it.
class Console {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void SetSink(Sink sink) { sink_ = std::move(sink); }

  void Print(std::string_view line) const {
    if (sink_) return sink_(line);
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stdout);
  }

 private:
  Sink sink_;
};

}  // namespace engine
