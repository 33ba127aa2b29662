#pragma once

#include <string>

#include "bake/sound/score.h"

namespace bake::sound {

// Plays a piece, brings it to the loudness of its kind, and answers it as an MP3 file.
std::string Record(const Piece& piece);

}  // namespace bake::sound
