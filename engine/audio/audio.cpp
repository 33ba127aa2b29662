/*
 * Plays music and effects through SDL_mixer while keeping its own account of what was started.
 * Files are resolved first, then loaded and played if there is a mixer, and only then entered in
 * the books, so a failed file leaves no entry. Without a mixer the same steps run and only the
 * sound is left out. Decoded effects are cached by the name asked for until PurgeCache, while
 * music is loaded anew each time.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>

namespace engine {
namespace {

constexpr int kChannels = 32;

// The stream is ours to close: the mixer forgets to when the file does not decode.
Mix_Chunk* LoadChunk(const std::filesystem::path& file) {
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(SDL_RWFromFile(file.c_str(), "rb"), SDL_RWclose);
  return Mix_LoadWAV_RW(stream.get(), 0);
}

}  // namespace

struct Audio::Mixer {
  using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;

  static std::unique_ptr<Mixer> Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<Mixer>();
  }

  ~Mixer() {
    // Sounds are freed while the mixer is still open. Left to the members' own destruction, they
    // would be freed after Mix_CloseAudio.
    music.reset();
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
  std::map<std::string, Chunk> chunks;
  std::array<int, kChannels> effect_on_channel{};
};

// A sound card that fails to open also leaves a null mixer, so it is treated like one that was not
// wanted.
Audio::Audio(const FileSystem& files, const ErrorBoundary& errors, bool use_sound_card)
    : files_(files), errors_(errors), mixer_(use_sound_card ? Mixer::Open() : nullptr) {}

Audio::~Audio() = default;

void Audio::PlayMusic(const std::string& file, bool loop) {
  // Stops first, so a file that then fails leaves silence and the stopped state, not the earlier
  // music.
  StopMusic();
  const auto path = files_.Resolve(file);
  if (!path) return errors_.Report(file + ": no such sound");
  if (mixer_) {
    mixer_->music.reset(Mix_LoadMUS(path->c_str()));
    if (!mixer_->music || Mix_PlayMusic(mixer_->music.get(), loop ? -1 : 1) != 0) {
      return errors_.Report(file + ": " + Mix_GetError());
    }
  }
  music_file_ = file;
  music_state_ = MusicState::kPlaying;
}

void Audio::StopMusic() {
  if (mixer_) mixer_->music.reset();
  music_file_.clear();
  music_state_ = MusicState::kStopped;
}

void Audio::PauseMusic() {
  if (music_state_ != MusicState::kPlaying) return;
  if (mixer_) Mix_PauseMusic();
  music_state_ = MusicState::kPaused;
}

void Audio::ResumeMusic() {
  if (music_state_ != MusicState::kPaused) return;
  if (mixer_) Mix_ResumeMusic();
  music_state_ = MusicState::kPlaying;
}

void Audio::SetMusicVolume(float volume) {
  // The fraction is cut to a whole step of SDL_mixer's 0 to 128, so 0.5 gives 64.
  if (mixer_) Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME));
}

int Audio::PlayEffect(const std::string& file, bool loop) {
  const auto path = files_.Resolve(file);
  if (!path) {
    errors_.Report(file + ": no such sound");
    return 0;
  }
  const int id = ++last_effect_id_;
  if (mixer_) {
    // A file that failed to decode leaves an empty entry here, and the next call tries to load it
    // again.
    Mixer::Chunk& chunk = mixer_->chunks.try_emplace(file, nullptr, Mix_FreeChunk).first->second;
    if (!chunk) chunk.reset(LoadChunk(*path));
    if (!chunk) {
      errors_.Report(file + ": " + Mix_GetError());
      return 0;
    }
    // With every channel busy, one more effect would not be heard anyway.
    const int channel = Mix_PlayChannel(-1, chunk.get(), loop ? -1 : 0);
    // Overwrites the number of the channel's earlier effect, so that StopEffect with the old
    // number cannot halt the new sound.
    if (channel >= 0) mixer_->effect_on_channel[channel] = id;
  }
  // Finished effects are not noticed, so old ones are dropped by number. Starting effect 40 drops
  // single plays up to 8, which leaves at most 9 to 40, one for each channel. Loops stay until
  // stopped.
  std::erase_if(effects_, [id](const Effect& effect) { return !effect.loops && effect.id <= id - kChannels; });
  effects_.push_back({id, file, loop});
  return id;
}

void Audio::StopEffect(int id) {
  std::erase_if(effects_, [id](const Effect& effect) { return effect.id == id; });
  for (int channel = 0; mixer_ && channel < kChannels; ++channel) {
    if (mixer_->effect_on_channel[channel] == id) Mix_HaltChannel(channel);
  }
}

void Audio::StopAllEffects() {
  effects_.clear();
  if (mixer_) Mix_HaltChannel(-1);
}

void Audio::SetSuspended(bool suspended) {
  if (!mixer_) return;
  suspended ? Mix_Pause(-1) : Mix_Resume(-1);
  // Mix_Pause covers only the effect channels, so music is handled apart. The state is left as it
  // was, and music that the game itself paused stays paused on return.
  if (music_state_ == MusicState::kPlaying) suspended ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void Audio::PurgeCache() {
  // Channels play straight from the cached chunks, so they are halted before the chunks are freed.
  StopAllEffects();
  if (mixer_) mixer_->chunks.clear();
}

}  // namespace engine
