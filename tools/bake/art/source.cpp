/*
 * Parses .pix text line by line into materials, parts and drawings. Steps go through a single
 * pointer, open, which a part or drawing header sets and indented lines then extend. An "in" line
 * fills a template that later drawings copy, so it has to come before them. Errors are caught per
 * line and thrown again with the file name and line number. Several files can be read into one
 * Source, since results add up.
 */
#include "bake/art/source.h"

#include <fmt/core.h>

#include <iterator>
#include <sstream>

namespace bake::art {
namespace {

Words Split(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

// Semicolons separate steps and blank ones vanish, so "a 1; ;b" yields two steps.
void Append(Steps& steps, const std::string& text) {
  std::istringstream stream(text);
  for (std::string step; std::getline(stream, step, ';');) {
    if (Words words = Split(step); !words.empty()) steps.push_back(std::move(words));
  }
}

uint32_t ParseColor(const std::string& hex) {
  // Six digits carry no alpha and become opaque: "102030" gives 0xFF102030. Eight digits keep
  // their own alpha.
  return static_cast<uint32_t>(std::stoul(hex, nullptr, 16)) | (hex.size() == 6 ? 0xFF000000 : 0);
}

}  // namespace

void Source::Read(const Path& file) {
  std::istringstream text(ReadFile(file));
  Drawing group;
  Steps* open = nullptr;
  int number = 0;
  for (std::string line; std::getline(text, line);) try {
      ++number;
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == ' ' && open) {
        Append(*open, line);
        continue;
      }
      const size_t colon = line.find(':');
      const Words head = Split(line.substr(0, colon));
      // at() rejects a line of nothing but blanks; the plain head[0] below relies on that check.
      if (head.at(0) == "material") {
        materials[head.at(1)] = {ParseColor(head.at(2)), ParseColor(head.at(3)), ParseColor(head.at(4))};
      } else if (head[0] == "in") {
        // The name is a bare prefix for the drawings that follow, with no separator added; "."
        // stands for none.
        group.name = head.at(1) == "." ? "" : head[1];
        group.width = std::stoi(head.at(2));
        group.height = std::stoi(head.at(3));
        group.scale = std::stoi(head.at(4));
        group.outlined = head.back() == "outlined";
      } else if (colon == std::string::npos) {
        throw std::runtime_error("a colon is missing");
      } else if (head[0] == "part") {
        const auto [part, is_new] = parts.try_emplace(head.at(1), Part{{head.begin() + 2, head.end()}, {}});
        if (!is_new) throw std::runtime_error("a second part named " + head[1]);
        open = &part->second.steps;
      } else {
        // Growing the vector may move earlier drawings, so open must be pointed at the new one
        // before any more steps are appended.
        Drawing& drawing = drawings.emplace_back(group);
        drawing.name += head[0];
        for (size_t i = 1; i < head.size(); ++i) drawing.numbers.push_back(std::stoi(head[i]));
        open = &drawing.steps;
      }
      if (colon != std::string::npos && open) Append(*open, line.substr(colon + 1));
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("{}:{}: {}", file.filename().string(), number, error.what()));
    }
}

}  // namespace bake::art
