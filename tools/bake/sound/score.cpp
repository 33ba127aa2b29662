/*
 * Turns the text of a score into pieces whose notes and sweeps are timed in seconds. Each line is
 * a keyword and its arguments; Reader keeps the current piece, tempo, chords and position between
 * lines, so the order of lines matters. Tempo must precede what it times, chords must precede a
 * follow line, and drums fill only the length that earlier lines have reached. Errors gain their
 * line number in ReadScore.
 */
#include "bake/sound/score.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace bake::sound {
namespace {

using Words = std::istringstream;
// Root, third and fifth, in semitones above C.
using Chord = std::array<int, 3>;

// Notes end a little early, so that a repeated one is heard twice.
constexpr double kLegato = 0.94;

// Reading past the end of the line fails as well, so this is also the check for missing arguments.
template <class T>
T Next(Words& words) {
  T value;
  if (!(words >> value)) throw std::runtime_error("a value is missing or malformed");
  return value;
}

// Takes "C", "F#" or "Bb" off the front.
int TakePitchClass(std::string& text) {
  // The letter's position in the string is its semitone above C, with dots for the black keys: F
  // is 5, so F# is 6 and Bb is 10.
  const size_t letter = text.empty() ? std::string::npos : std::string_view("C.D.EF.G.A.B").find(text[0]);
  if (letter == std::string::npos || text[0] == '.') throw std::runtime_error("\"" + text + "\" is not a note");
  // For a single letter text[1] is the terminating null, which is fine to read. The result can
  // leave 0 to 11: Cb gives -1 and B# gives 12.
  const int shift = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
  text.erase(0, shift == 0 ? 1 : 2);
  return static_cast<int>(letter) + shift;
}

// MIDI numbering, with C4 at 0 + 12 * 5 = 60 and A4 at 69.
int KeyOf(std::string note) {
  const int pitch = TakePitchClass(note);
  return pitch + 12 * (std::stoi(note) + 1);
}

// "Am" gives 9, 12 and 16; tones may pass the octave, and Follow relies on them rising from the
// root.
Chord ChordOf(std::string name) {
  const int root = TakePitchClass(name);
  if (!name.empty() && name != "m") throw std::runtime_error("a chord is major or \"m\"");
  return {root, root + (name == "m" ? 3 : 4), root + 7};
}

class Reader {
 public:
  std::vector<Piece> Finish() { return std::move(pieces_); }

  void ReadLine(const std::string& keyword, Words& words) {
    const std::map<std::string, Piece::Kind> kinds = {
        {"loop", Piece::Kind::kLoop}, {"jingle", Piece::Kind::kJingle}, {"effect", Piece::Kind::kEffect}};
    using enum Piece::Sweep::Wave;
    const std::map<std::string, Piece::Sweep::Wave> waves = {
        {"sine", kSine}, {"square", kSquare}, {"saw", kSaw}, {"noise", kNoise}};

    if (kinds.contains(keyword)) {
      pieces_.push_back({Next<std::string>(words), kinds.at(keyword)});
      seconds_per_beat_ = 1;
      chords_.clear();
    } else if (pieces_.empty()) {
      throw std::runtime_error("a piece begins with loop, jingle or effect");
    } else if (keyword == "tempo") {
      // Given in beats per minute: 120 makes a beat 0.5 seconds.
      seconds_per_beat_ = 60 / Next<double>(words);
      beats_per_bar_ = Next<double>(words);
    } else if (keyword == "gain") {
      piece().gain = Next<double>(words);
    } else if (keyword == "chords") {
      // Further chord lines append. Each chord lasts one bar, so 8 chords of 4 beats at 0.5
      // seconds make the piece at least 16 seconds long.
      for (std::string name; words >> name;) chords_.push_back(ChordOf(name));
      Reach(static_cast<double>(chords_.size()) * beats_per_bar_);
    } else if (keyword == "voice") {
      AddVoice(words);
      // Every voice starts again at the first bar, so voices sound together.
      beat_ = bar_start_ = 0;
    } else if (keyword == "notes") {
      ReadNotes(words);
    } else if (keyword == "follow") {
      Follow(words);
    } else if (keyword == "drum") {
      ReadDrum(words);
    } else if (waves.contains(keyword)) {
      ReadSweep(waves.at(keyword), words);
    } else {
      throw std::runtime_error("unknown keyword " + keyword);
    }
  }

 private:
  Piece& piece() { return pieces_.back(); }
  // The length only ever grows, to the furthest point that a line has reached.
  void Reach(double beat) { piece().length = std::max(piece().length, beat * seconds_per_beat_); }

  void AddVoice(Words& words) {
    const int program = Next<int>(words);
    velocity_ = Next<int>(words);
    piece().voices.push_back({program, Next<int>(words), {}});
  }

  // Takes beats and stores seconds, so a later tempo line leaves existing notes alone. The accent
  // can lift the velocity above 127; PlayVoices caps it.
  void AddNote(double beat, double beats, int key, int velocity) {
    if (piece().voices.empty()) throw std::runtime_error("notes need a voice");
    // The first beat of a bar leans a little.
    const int accent = std::fmod(beat, beats_per_bar_) < 1e-6 ? 6 : 0;
    piece().voices.back().notes.push_back(
        {beat * seconds_per_beat_, beats * seconds_per_beat_ * kLegato, key, velocity + accent});
  }

  // In "C4+E4:2 r | G4" the first two notes sound together for 2 beats. The length holds until
  // another is given, so the rest and the G4 take 2 beats too.
  void ReadNotes(Words& words) {
    for (std::string word; words >> word;) {
      if (word == "|") {
        // The tolerance absorbs rounding from lengths such as thirds of a beat.
        if (std::abs(beat_ - bar_start_ - beats_per_bar_) > 1e-6)
          throw std::runtime_error("a bar is too long or too short");
        bar_start_ = beat_;
        continue;
      }
      if (word.starts_with('@')) {
        // Bars count from 1: with 4 beats to a bar, "@3" moves to beat 8.
        beat_ = bar_start_ = (std::stod(word.substr(1)) - 1) * beats_per_bar_;
        continue;
      }
      const size_t colon = word.find(':');
      if (colon != std::string::npos) note_beats_ = std::stod(word.substr(colon + 1));
      Words together(word.substr(0, colon));
      for (std::string note; std::getline(together, note, '+');) {
        if (note != "r") AddNote(beat_, note_beats_, KeyOf(note), velocity_);
      }
      // The beat moves on after a rest too, so rests at the end lengthen the piece.
      Reach(beat_ += note_beats_);
    }
  }

  // Plays one bar's pattern of chord tones over every chord.
  void Follow(Words& words) {
    const int lowest = KeyOf(Next<std::string>(words));
    std::vector<std::string> steps;
    for (std::string step; words >> step;) steps.push_back(step);
    const double step_beats = beats_per_bar_ / static_cast<double>(steps.size());
    double beat = 0;
    for (const Chord& chord : chords_) {
      // Puts the root at or above the lowest note, less than an octave away. With A2 (45) and a C
      // chord, (0 - 9 + 24) % 12 is 3, which gives 48, or C3. The 24 keeps the remainder from
      // going negative. The root is taken off because the chord tones added below include it.
      const int octave = lowest + (chord[0] - lowest % 12 + 24) % 12 - chord[0];
      for (auto step = steps.begin(); step != steps.end(); ++step, beat += step_beats) {
        if (*step == "-" || *step == ".") continue;
        // Counts the step itself and the dashes after it: "0 - - ." holds for 3 steps. A hold ends
        // with the pattern and does not run into the next chord.
        const auto held =
            std::find_if(step + 1, steps.end(), [](const std::string& next) { return next != "-"; }) - step;
        // Each digit is a tone, all struck together. 0, 1 and 2 are root, third and fifth, and 3
        // to 5 the same an octave higher.
        for (const char digit : *step) {
          const int tone = std::stoi(std::string(1, digit));
          AddNote(beat, step_beats * static_cast<double>(held), octave + chord[tone % 3] + 12 * (tone / 3),
                  velocity_);
        }
      }
    }
  }

  void ReadDrum(Words& words) {
    const int key = Next<int>(words);
    const int velocity = Next<int>(words);
    const auto pattern = Next<std::string>(words);
    // Drum lines in a row share one voice, which saves MIDI channels; 64 is the middle of the pan
    // range.
    if (piece().voices.empty() || piece().voices.back().program != Piece::Voice::kDrums) {
      piece().voices.push_back({Piece::Voice::kDrums, 64, {}});
    }
    // The part before the first bar line sets the step: "x.o.|x.oo" has 4 steps to a bar, so one
    // beat each in 4 beats. Without a bar line the whole pattern is one bar.
    const double step_beats = beats_per_bar_ / static_cast<double>(std::min(pattern.find('|'), pattern.size()));
    std::string steps = pattern;
    std::erase(steps, '|');
    // Repeats the pattern up to the piece's present length. The tolerance stops rounding from
    // adding a hit right at the end.
    for (size_t step = 0; static_cast<double>(step) * step_beats * seconds_per_beat_ < piece().length - 1e-6;
         ++step) {
      const char hit = steps[step % steps.size()];
      // An x hits at full velocity and other marks at two thirds, so 90 becomes 60.
      if (hit != '.')
        AddNote(static_cast<double>(step) * step_beats, step_beats, key, hit == 'x' ? velocity : velocity * 2 / 3);
    }
  }

  void ReadSweep(Piece::Sweep::Wave wave, Words& words) {
    Piece::Sweep sweep{wave};
    for (double* value : {&sweep.start, &sweep.length, &sweep.from_hertz, &sweep.to_hertz, &sweep.level})
      *value = Next<double>(words);
    // The attack is optional. A failed read leaves 0 in it, so the default has to be set
    // afterwards.
    if (!(words >> sweep.attack)) sweep.attack = 0.003;
    piece().length = std::max(piece().length, sweep.start + sweep.length);
    piece().sweeps.push_back(sweep);
  }

  std::vector<Piece> pieces_;
  std::vector<Chord> chords_;
  double seconds_per_beat_ = 1;
  double beats_per_bar_ = 4;
  int velocity_ = 0;
  double beat_ = 0;
  double bar_start_ = 0;
  double note_beats_ = 1;
};

}  // namespace

std::vector<Piece> ReadScore(std::string_view text) {
  Reader reader;
  std::istringstream lines{std::string(text)};
  int number = 1;
  for (std::string line; std::getline(lines, line); ++number) {
    // Without a comment find gives npos, and substr then keeps the whole line.
    Words words(line.substr(0, line.find("//")));
    try {
      if (std::string keyword; words >> keyword) reader.ReadLine(keyword, words);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
    }
  }
  return reader.Finish();
}

}  // namespace bake::sound
