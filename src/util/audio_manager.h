#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// Sound by file, behind the player's two switches, which live in the key-value store.
class AudioMgr {
 public:
  explicit AudioMgr(engine::Engine& engine);

  bool openBg() const { return open_bg_; }
  bool openEffect() const { return open_effect_; }
  void setMusicMute(bool mute, bool save);
  void setEffectMute(bool mute, bool save);

  void playBgMusic(const std::string& file, bool loop);
  void stopBgMusic();
  void pauseBgMusic();
  void resumeBgMusic();
  void setBV(float volume);
  // The file that plays or is paused.
  const std::optional<std::string>& resName() const { return res_name_; }

  void playEffect(const std::string& file, bool loop);
  // Stops the instance that was started last.
  void stopEffect(const std::string& file);
  void stopAllEffects();

 private:
  engine::Engine& engine_;
  bool open_bg_;
  bool open_effect_;
  std::optional<std::string> res_name_;
  std::map<std::string, int> effects_;
};

// Sound by name, for the screens. A name outside the two tables is res/sound/NAME.mp3.
class AudioManager {
 public:
  explicit AudioManager(AudioMgr& audio);

  // Does nothing when that name is already the current music.
  void PlayMusic(const std::string& name, bool loop = true);
  void StopCurrentMusic();
  const std::optional<std::string>& GetCurrentMusic() const { return cur_music_; }

  void PlayEffect(const std::string& name, bool loop = false);
  // For the names of the effect table only.
  void StopEffect(const std::string& name);

  // Switching on resumes a paused track only: one that was chosen while the music was off waits for the next
  // change of name.
  void SetMusicMute(bool mute, bool save = false) { audio_.setMusicMute(mute, save); }
  void SetEffectMute(bool mute, bool save = false) { audio_.setEffectMute(mute, save); }
  bool GetMusicMute() const { return !audio_.openBg(); }
  bool GetEffectMute() const { return !audio_.openEffect(); }

 private:
  AudioMgr& audio_;
  std::optional<std::string> cur_music_;
};

}  // namespace game
