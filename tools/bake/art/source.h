#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bake/oven.h"

namespace bake::art {

using Words = std::vector<std::string>;
using Steps = std::vector<Words>;

// Shadow, body and highlight, as 0xAARRGGBB.
using Material = std::array<uint32_t, 3>;

// Steps that other drawings call by name. Inside them, A, B and C stand for the caller's materials.
struct Part {
  Words materials;
  Steps steps;
};

struct Drawing {
  std::string name;
  int width = 0;
  int height = 0;
  int scale = 1;
  bool outlined = false;
  // A nine-patch's margin, or an animated sheet's columns, rows and frames.
  std::vector<int> numbers;
  Steps steps;
};

// What a set of .pix files declares; docs/art.md describes the language.
struct Source {
  // Throws an error that names the file and the line.
  void Read(const Path& file);

  std::map<std::string, Material> materials;
  std::map<std::string, Part> parts;
  std::vector<Drawing> drawings;
};

}  // namespace bake::art
