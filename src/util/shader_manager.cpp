/*
 * Keeps the game's drawing programs and gives them their sources again whenever the renderer is
 * recreated. Until Init has run, GetProgram finds nothing.
 */
#include "util/shader_manager.h"

#include "engine/engine.h"

namespace game {

void ShaderManager::Init() {
  Reload();
  // Subscribed after the first load. The callback uses this object, so the subscription is kept as
  // a member beside the programs that it refreshes.
  on_renderer_recreated_ = engine_.On(engine::EngineEvent::kRendererRecreated, [this] {
    logger_.nslog("EVENT_RENDERER_RECREATED");
    Reload();
  });
}

void ShaderManager::Reload() {
  constexpr struct {
    const char* name;
    const char* vertex;
    const char* fragment;
  } kPrograms[] = {
      {"battle_role", "res/shader/battle_role.vert", "res/shader/battle_role.frag"},
      {"tile", "res/shader/common.vert", "res/shader/tile.frag"},
      {"greyScale", "res/shader/common.vert", "res/shader/grey_scale.frag"},
  };
  for (const auto& [name, vertex, fragment] : kPrograms) {
    // The first pass finds a null entry and makes the program. Later passes set new sources on the
    // same object, so pointers given out by GetProgram stay good.
    std::shared_ptr<engine::Program>& program = programs_[name];
    if (!program) program = std::make_shared<engine::Program>(name);
    program->SetSources(engine_.files().Require(vertex), engine_.files().Require(fragment));
  }
}

std::shared_ptr<engine::Program> ShaderManager::GetProgram(const std::string& name) const {
  const auto entry = programs_.find(name);
  return entry == programs_.end() ? nullptr : entry->second;
}

}  // namespace game
