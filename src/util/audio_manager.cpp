/*
 * Plays sound in two layers: AudioManager turns names into files and remembers the current name,
 * and AudioMgr plays files if the player's switches allow it. The two memories can differ: with
 * music off, the name is kept though no file plays.
 */
#include "util/audio_manager.h"

#include <span>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/files/key_value_store.h"

namespace game {
namespace {

struct Alias {
  std::string_view name;
  std::string_view file;
};

constexpr Alias kEffects[] = {
    {"click", "se_click"},
    {"collect_mine", "se_collect_mine"},
    {"dig_block", "se_dig"},
    {"equip", "se_equip"},
    {"forge_failure", "se_forge_failure"},
    {"forge_success", "se_forge_success"},
    {"levelup", "se_levelup"},
    {"recruit", "se_recruit"},
    {"unlock_maze", "se_openFunction"},
    {"wakeup", "se_awake"},
};

// Two names may share a file, yet PlayMusic compares names, so going from arena_battle to
// maze_battle starts the track again.
constexpr Alias kMusic[] = {
    {"arena_battle", "battle"}, {"maze_battle", "battle"},  {"mining_battle", "mining_battle"},
    {"battle_win", "se_win"},   {"battle_lose", "se_lose"},
};

// "dig_block" in the effect table gives res/sound/se_dig.mp3; an unlisted "rain" would give
// res/sound/rain.mp3.
std::string FileOf(std::span<const Alias> table, std::string_view name) {
  const auto alias = std::ranges::find(table, name, &Alias::name);
  return "res/sound/" + std::string(alias == table.end() ? name : alias->file) + ".mp3";
}

}  // namespace

AudioMgr::AudioMgr(engine::Engine& engine)
    : engine_(engine),
      open_bg_(engine.key_values().GetBool("open_bg", true)),
      open_effect_(engine.key_values().GetBool("open_effect", true)) {}

void AudioMgr::setMusicMute(bool mute, bool save) {
  // Without save the switch holds only as long as this object.
  open_bg_ = !mute;
  if (save) engine_.key_values().SetBool("open_bg", open_bg_);
  mute ? pauseBgMusic() : resumeBgMusic();
}

void AudioMgr::setEffectMute(bool mute, bool save) {
  open_effect_ = !mute;
  if (save) engine_.key_values().SetBool("open_effect", open_effect_);
  if (mute) stopAllEffects();
}

void AudioMgr::playBgMusic(const std::string& file, bool loop) {
  if (!open_bg_) return;
  stopBgMusic();
  engine_.audio().PlayMusic(file, loop);
  // Set after stopBgMusic, which clears it.
  res_name_ = file;
}

void AudioMgr::stopBgMusic() {
  if (res_name_) engine_.audio().StopMusic();
  res_name_.reset();
}

void AudioMgr::pauseBgMusic() { engine_.audio().PauseMusic(); }
void AudioMgr::resumeBgMusic() { engine_.audio().ResumeMusic(); }
void AudioMgr::setBV(float volume) { engine_.audio().SetMusicVolume(volume); }

void AudioMgr::playEffect(const std::string& file, bool loop) {
  // A second start of the same file replaces the number kept for the first.
  if (open_effect_ && !file.empty()) effects_[file] = engine_.audio().PlayEffect(file, loop);
}

void AudioMgr::stopEffect(const std::string& file) {
  // Taking the entry out makes a second stop do nothing.
  if (const auto entry = effects_.extract(file)) engine_.audio().StopEffect(entry.mapped());
}

void AudioMgr::stopAllEffects() { engine_.audio().StopAllEffects(); }

AudioManager::AudioManager(AudioMgr& audio) : audio_(audio) { audio_.setBV(0.7F); }

void AudioManager::PlayMusic(const std::string& name, bool loop) {
  if (cur_music_ == name) return;
  // Needed although playBgMusic stops too: with music off that call returns at once, and the old
  // paused track would come back at the next switch-on.
  audio_.stopBgMusic();
  cur_music_ = name;
  audio_.playBgMusic(FileOf(kMusic, name), loop);
}

void AudioManager::StopCurrentMusic() {
  audio_.stopBgMusic();
  cur_music_.reset();
}

void AudioManager::PlayEffect(const std::string& name, bool loop) {
  // Tested here because FileOf would make a path that is no longer empty.
  if (!name.empty()) audio_.playEffect(FileOf(kEffects, name), loop);
}

void AudioManager::StopEffect(const std::string& name) {
  if (std::ranges::count(kEffects, name, &Alias::name) > 0) audio_.stopEffect(FileOf(kEffects, name));
}

}  // namespace game
