#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/subscription.h"
#include "engine/render/program.h"
#include "util/logger.h"

namespace game {

// The game's own drawing programs: "battle_role", "tile" and "greyScale". They keep their identity when the
// drawing context is lost, so their sprites need nothing.
class ShaderManager {
 public:
  ShaderManager(engine::Engine& engine, const Logger& logger) : engine_(engine), logger_(logger) {}

  void Init();
  void Reload();
  // Null for any other name.
  std::shared_ptr<engine::Program> GetProgram(const std::string& name) const;

 private:
  engine::Engine& engine_;
  const Logger& logger_;
  std::map<std::string, std::shared_ptr<engine::Program>> programs_;
  engine::Subscription on_renderer_recreated_;
};

}  // namespace game
