/*
 * Adds one job per score file, which records each of its pieces as an MP3; the sound code folder
 * is an input too, so changing it records everything again.
 */
#include "bake/sound/studio.h"
#include "bake/stages.h"

namespace bake {

void AddSounds(Oven& oven) {
  for (const Path& file : oven.Sources("res/sound", ".score")) {
    oven.Add("sound " + file.filename().string(), {file, "tools/bake/sound"}, [file] {
      Outputs outputs;
      for (const sound::Piece& piece : sound::ReadScore(ReadFile(file))) {
        outputs["res/sound/" + piece.name + ".mp3"] = sound::Record(piece);
      }
      return outputs;
    });
  }
}

}  // namespace bake
