#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bake::sound {

// One piece of music or one effect, with every time in seconds. docs/sound.md describes the source.
struct Piece {
  enum class Kind { kLoop, kJingle, kEffect };

  // An instrument of the sound font, by its General MIDI program.
  struct Voice {
    struct Note {
      double start;
      double length;
      int key;
      int velocity;
    };

    static constexpr int kDrums = -1;

    int program;
    // 0 is left, 127 right.
    int pan;
    std::vector<Note> notes;
  };
  // A synthesised tone or noise that slides from one pitch to another while it dies away.
  struct Sweep {
    enum class Wave { kSine, kSquare, kSaw, kNoise };

    Wave wave;
    double start;
    double length;
    double from_hertz;
    double to_hertz;
    double level;
    double attack;
  };

  std::string name;
  Kind kind = Kind::kEffect;
  // Of the written notes; what rings on comes after it.
  double length = 0;
  // Against the common loudness of its kind.
  double gain = 1;
  std::vector<Voice> voices;
  std::vector<Sweep> sweeps;
};

// Throws an error that names the line.
std::vector<Piece> ReadScore(std::string_view text);

}  // namespace bake::sound
