#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/files/file_system.h"

namespace engine {

// One stream of music and any number of effects. Without a sound card it keeps the same books in
// silence. A file that is missing or does not decode is reported and plays nothing.
class Audio {
 public:
  enum class MusicState { kStopped, kPlaying, kPaused };

  struct Effect {
    int id;
    std::string file;
    bool loops;
  };

  Audio(const FileSystem& files, const ErrorBoundary& errors, bool use_sound_card);
  ~Audio();

  void PlayMusic(const std::string& file, bool loop);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  // 0 to 1.
  void SetMusicVolume(float volume);
  MusicState music_state() const { return music_state_; }
  const std::string& music_file() const { return music_file_; }

  // Answers the instance's number; 0 when the file cannot be played.
  int PlayEffect(const std::string& file, bool loop);
  void StopEffect(int id);
  void StopAllEffects();
  // The effects that were started and not stopped, oldest first: all loops and the latest others.
  const std::vector<Effect>& effects() const { return effects_; }

  // Silences everything while the app is in the background.
  void SetSuspended(bool suspended);
  void PurgeCache();

 private:
  struct Mixer;

  const FileSystem& files_;
  const ErrorBoundary& errors_;
  std::unique_ptr<Mixer> mixer_;
  MusicState music_state_ = MusicState::kStopped;
  std::string music_file_;
  std::vector<Effect> effects_;
  int last_effect_id_ = 0;
};

}  // namespace engine
