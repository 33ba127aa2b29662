#pragma once

#include "bake/oven.h"

namespace bake {

// Sources that the game reads as they are: layouts, shaders, texts, the channel files, the descriptor set.
void AddCopies(Oven& oven);

// The resource manifest, last: the digest and size of every file that a hot update may replace.
void AddManifest(Oven& oven);

// The music and the effects, from the scores in res/sound/.
void AddSounds(Oven& oven);

// The data tables: the hand-written rows, the generated ones and each language's texts, merged into whole copies.
void AddTables(Oven& oven);

// The pictures and atlases, from the drawings in res/art/.
void AddArt(Oven& oven);

// Bitmap fonts drawn from the game's own faces.
void AddBitmapFonts(Oven& oven);

}  // namespace bake
