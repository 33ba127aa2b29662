#pragma once

#include <span>
#include <string_view>

// Entry points that take any bytes at all, for the fuzzers and for the test that replays what they
// found. Each throws `std::logic_error` when the code under it broke a promise; a crash or a
// sanitizer's report is a fault too.
namespace fuzz {

// A batch body as the client receives it: decoded, split into its messages and logged.
void Replies(std::string_view bytes);
// A request body as the server receives it, and then the same request inside a real session.
void Requests(std::string_view bytes);
// What a peer sends the server over HTTP: framed and checked as a connection reads it, in one piece
// and in two, and each request answered through the routes.
void Http(std::string_view bytes);
// The mine's pages of cells, in the compact and the extended form, and the text form.
void MapPages(std::string_view bytes);
// The client's settings file, loaded, saved and loaded again.
void Settings(std::string_view bytes);

struct Target {
  std::string_view name;
  void (*run)(std::string_view bytes);
};

inline constexpr Target kTargets[] = {
    {"replies", Replies}, {"requests", Requests}, {"http", Http}, {"map_pages", MapPages}, {"settings", Settings},
};

}  // namespace fuzz
