#pragma once

#include "rules/block_codec.h"
#include "rules/config_manager.h"

namespace server {

// What lies in a mine before anyone digs. Each cell follows from the seed and its place alone, so the order of
// digging changes nothing and only the known cells are stored.
class Terrain {
 public:
  Terrain(const rules::ConfigManager& tables, uint64_t seed) : tables_(tables), seed_(seed) {}

  rules::BLOCK_TYPE At(rules::Cell cell) const;
  // What is known at the start: the same short tunnel in every mine, and the ground around it.
  rules::BlockMap Entrance() const;
  // Adds the unknown cells within so many steps of `cell` to the map, and answers them.
  std::vector<rules::Block> Reveal(rules::BlockMap& map, rules::Cell cell, int sight) const;

 private:
  const rules::ConfigManager& tables_;
  uint64_t seed_;
};

}  // namespace server
