/*
 * Renders a piece to stereo samples and encodes them as MP3. FluidSynth plays the voices from a
 * sound font, sweeps are computed and added on top, and Master folds or trims the tail and evens
 * out the loudness before LAME encodes the result. All steps work on one buffer of interleaved
 * floats, so a frame is two samples and counts must be doubled or halved between the two.
 */
#include "bake/sound/studio.h"

#include <fluidsynth.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>

namespace bake::sound {
namespace {

constexpr char kSoundFont[] = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr int kRate = 44100;
// Extra time after the written length, in which releases and reverb die away.
constexpr double kRingSeconds = 2.5;
// Leaves room for the overshoot of the MP3 coding.
constexpr float kLoudestSample = 0.8F;

// Left and right in turns.
using Samples = std::vector<float>;

size_t FramesOf(double seconds) { return static_cast<size_t>(seconds * kRate); }

void PlayVoices(const Piece& piece, Samples& samples) {
  // Declared before the synth so that it is destroyed after it; the synth uses the settings while
  // it lives.
  const std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                     delete_fluid_settings);
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
  fluid_settings_setnum(settings.get(), "synth.gain", 1);
  fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
  fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.6);
  const std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth(new_fluid_synth(settings.get()),
                                                                            delete_fluid_synth);
  const int font = fluid_synth_sfload(synth.get(), kSoundFont, 0);
  if (font == FLUID_FAILED) throw std::runtime_error(std::string("cannot load ") + kSoundFont);

  struct Key {
    int channel, key, velocity;
  };
  // Sorted by frame, so events of all voices merge into one timeline. Events on the same frame
  // keep the order in which they were added.
  std::multimap<size_t, Key> keys;
  for (int channel = 0; const Piece::Voice& voice : piece.voices) {
    constexpr int kDrumBank = 128;
    constexpr int kPan = 10;
    constexpr int kReverb = 91;
    const bool drums = voice.program == Piece::Voice::kDrums;
    if (fluid_synth_program_select(synth.get(), channel, font, drums ? kDrumBank : 0, drums ? 0 : voice.program) !=
        FLUID_OK) {
      throw std::runtime_error("no such program, or more than 16 voices");
    }
    fluid_synth_cc(synth.get(), channel, kPan, voice.pan);
    fluid_synth_cc(synth.get(), channel, kReverb, piece.kind == Piece::Kind::kEffect ? 20 : 60);
    for (const Piece::Voice::Note& note : voice.notes) {
      keys.emplace(FramesOf(note.start), Key{channel, note.key, std::min(note.velocity, 127)});
      // In MIDI a note-on with velocity 0 releases the key, so one kind of event serves for both.
      keys.emplace(FramesOf(note.start + note.length), Key{channel, note.key, 0});
    }
    ++channel;
  }

  size_t played = 0;
  // Renders from where the last call stopped up to the given frame. Offsets 0 and 1 with a stride
  // of 2 interleave left and right.
  const auto play_until = [&](size_t frame) {
    float* out = samples.data() + 2 * played;
    fluid_synth_write_float(synth.get(), static_cast<int>(frame - played), out, 0, 2, out, 1, 2);
    played = frame;
  };
  for (const auto& [frame, key] : keys) {
    // Sound up to the event must be rendered first, or the key would take effect too early.
    play_until(frame);
    fluid_synth_noteon(synth.get(), key.channel, key.key, key.velocity);
  }
  // Fills the rest of the buffer with what still rings after the last event.
  play_until(samples.size() / 2);
}

void PlaySweep(const Piece::Sweep& sweep, Samples& samples) {
  // Seeded from the sweep's own numbers, so the noise is the same on every bake yet differs
  // between sweeps.
  std::minstd_rand chance(static_cast<unsigned>(sweep.from_hertz + sweep.start * 1000));
  double phase = 0;
  double low = 0;
  double band = 0;
  for (size_t frame = 0; frame < FramesOf(sweep.length); ++frame) {
    const double time = static_cast<double>(frame) / kRate;
    // Slides by equal ratios, as pitch is heard: from 400 to 100 hertz it passes 200 halfway. Both
    // ends must be above zero.
    const double hertz = sweep.from_hertz * std::pow(sweep.to_hertz / sweep.from_hertz, time / sweep.length);
    // Accumulating the phase keeps the wave continuous while the pitch changes; time multiplied by
    // the current pitch would not.
    phase = std::fmod(phase + hertz / kRate, 1);
    double value = std::sin(2 * std::numbers::pi * phase);
    // The tanh flattens the sine's peaks into a square with softened edges.
    if (sweep.wave == Piece::Sweep::Wave::kSquare) value = std::tanh(4 * value) * 0.7;
    if (sweep.wave == Piece::Sweep::Wave::kSaw) value = 1.4 * (phase - 0.5);
    if (sweep.wave == Piece::Sweep::Wave::kNoise) {
      // White noise through a band-pass filter, made about as loud as a tone whatever its pitch.
      const double white = 2.0 * static_cast<double>(chance()) / std::minstd_rand::max() - 1;
      // The cap at 7000 hertz keeps the coefficient just below 1, where the filter stays stable.
      const double tuning = 2 * std::sin(std::numbers::pi * std::min(hertz, 7000.0) / kRate);
      low += tuning * band;
      band += tuning * (white - low - 0.8 * band);
      value = band / std::sqrt(tuning);
    }
    // Falls from 1 at the end of the attack to 0 at the end of the sweep, then is squared: halfway
    // through the decay the level is a quarter.
    const double left = (sweep.length - time) / (sweep.length - sweep.attack);
    value *= sweep.level * (time < sweep.attack ? time / sweep.attack : left * left);
    for (const size_t side : {0, 1})
      samples[2 * (FramesOf(sweep.start) + frame) + side] += static_cast<float>(value);
  }
}

// The root mean square of the loudest stretch of that length.
float Loudness(const Samples& samples, double seconds) {
  // Samples, not frames, since both channels count. The sum gains the newest square and drops the
  // one that leaves the window. The division is by the full window, so a sound shorter than it
  // measures quieter and is raised more.
  const size_t window = 2 * FramesOf(seconds);
  double sum = 0;
  double loudest = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += samples[i] * samples[i] - (i >= window ? samples[i - window] * samples[i - window] : 0);
    loudest = std::max(loudest, sum);
  }
  return static_cast<float>(std::sqrt(loudest / static_cast<double>(window)));
}

void Master(const Piece& piece, Samples& samples) {
  const size_t written = 2 * FramesOf(piece.length);
  if (piece.kind == Piece::Kind::kLoop) {
    // What rings past the end sounds over the start, so the seam cannot be heard.
    for (size_t i = written; i < samples.size(); ++i) samples[(i - written) % written] += samples[i];
    // A loop must be exactly its written length to repeat in time.
    samples.resize(written);
  }

  const bool is_effect = piece.kind == Piece::Kind::kEffect;
  // Effects are judged by their loudest 0.1 second and music by its loudest 3 seconds. Measured
  // after the fold, so a loop's added tail counts.
  const float gain =
      static_cast<float>(piece.gain) * (is_effect ? 0.2F / Loudness(samples, 0.1) : 0.12F / Loudness(samples, 3));
  // Quiet samples pass nearly unchanged, while peaks bend towards 0.8 without crossing it: 0.8
  // after gain comes out near 0.61.
  for (float& sample : samples) sample = kLoudestSample * std::tanh(sample * gain / kLoudestSample);
  if (!is_effect) return;

  // Drops whole frames from a silent tail, but never cuts into the written length.
  constexpr float kInaudible = 0.002F;
  while (samples.size() > written && std::abs(samples.back()) < kInaudible) samples.resize(samples.size() - 2);
}

std::string EncodeMp3(const Samples& samples) {
  const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
  lame_set_in_samplerate(lame.get(), kRate);
  lame_set_out_samplerate(lame.get(), kRate);
  lame_set_brate(lame.get(), 128);
  lame_set_quality(lame.get(), 7);
  lame_init_params(lame.get());

  // LAME's worst case is 1.25 bytes a frame plus 7200; this gives 2 bytes a frame plus 16384.
  std::vector<unsigned char> bytes(samples.size() + 16384);
  const int room = static_cast<int>(bytes.size());
  int size = lame_encode_buffer_interleaved_ieee_float(lame.get(), samples.data(),
                                                       static_cast<int>(samples.size() / 2), bytes.data(), room);
  if (size < 0) throw std::runtime_error("cannot encode it");
  // The encoder holds back its last frames until flushed; they go right after what is already
  // there.
  size += lame_encode_flush(lame.get(), bytes.data() + size, room - size);
  // The first frame tells a player how much padding to skip, without which a loop would stumble.
  lame_get_lametag_frame(lame.get(), bytes.data(), bytes.size());
  return {bytes.begin(), bytes.begin() + size};
}

}  // namespace

std::string Record(const Piece& piece) {
  Samples samples(2 * FramesOf(piece.length + kRingSeconds));
  // Voices come first because the synth overwrites the buffer, whereas sweeps add to it.
  if (!piece.voices.empty()) PlayVoices(piece, samples);
  for (const Piece::Sweep& sweep : piece.sweeps) PlaySweep(sweep, samples);
  Master(piece, samples);
  return EncodeMp3(samples);
}

}  // namespace bake::sound
