#pragma once

#include <string>

#include "engine/engine.h"

namespace device {

// The stand-in phone's own words, from util/sdk_texts.json on the search path, so in the game's
// language. An unknown key stands for itself.
std::string SdkText(engine::Engine& engine, const std::string& key);

}  // namespace device
