#pragma once

#include "bake/oven.h"

namespace bake {

// Sources that the game reads as they are: layouts, shaders, texts, the channel files, the descriptor set.
void AddCopies(Oven& oven);

// res/art/vector/NAME.svg becomes res/NAME.png.
void AddVectors(Oven& oven);

}  // namespace bake
