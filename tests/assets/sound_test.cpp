/*
 * Checks the game's sounds in two ways. The first test plays every listed or tabled name through
 * the audio manager and expects no error to be reported. The second needs no game: it decodes each
 * file in the sound folder with SDL_mixer and measures peak, loudness, ending and, for one file,
 * length.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <cmath>
#include <span>

#include "fixture/game_test.h"
#include "rules/config_manager.h"

namespace {

using Sounds = fixture::GameTest;

TEST_F(Sounds, EveryNameThatTheGameUsesIsInTheBundle) {
  rig::Player& player = world.AddPlayer();
  game::AudioManager& audio = player.services().audio_manager;
  for (const char* name : {"field", "main_am", "main_pm", "mercenary", "mining", "pvp", "recruit", "arena_battle",
                           "maze_battle", "mining_battle", "battle_win", "battle_lose"}) {
    audio.PlayMusic(name);
  }
  for (const char* name : {"click", "collect_mine", "dig_block", "equip", "forge_failure", "forge_success",
                           "levelup", "recruit", "unlock_maze", "wakeup", "se_recruit1", "se_recruit2"}) {
    audio.PlayEffect(name);
  }
  const rules::ConfigManager& tables = player.services().config_manager();
  for (const auto& maze : tables.adventure_maze_config) audio.PlayMusic(maze.music);
  for (const auto& effect : tables.role_effect_config) audio.PlayEffect(effect.sound_effect);
  EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
}

TEST(SoundFiles, DecodeAndAreNeitherSilentNorClipped) {
  // The dummy driver lets the test run on a machine without a sound device. It must be set before
  // the audio is opened, which is when SDL picks its driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0);
  for (const auto& file : std::filesystem::directory_iterator(support::BundleFolder() / "res/sound")) {
    // Loading converts the file to the format opened above, so its bytes can be read as 16-bit
    // samples with left and right in turn. The chunk is freed at the end of each round, before the
    // mixer closes.
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file.path().c_str()),
                                                                     Mix_FreeChunk);
    ASSERT_TRUE(chunk) << file;
    const std::span samples(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / 2);
    int peak = 0;
    double energy = 0;
    for (const int sample : samples) {
      peak = std::max(peak, std::abs(sample));
      // The product fits an int: even -32768 squared is 1073741824. A file without samples gives 0
      // / 0, and that NaN fails the loudness check below.
      energy += sample * sample;
    }
    const double level = std::sqrt(energy / static_cast<double>(samples.size()));
    EXPECT_LT(peak, 32700) << file;
    EXPECT_GT(level, 600) << file;
    if (!file.path().stem().string().starts_with("se_")) {
      // Music loops: the last quarter second runs on into the first bar, so it must not have died away.
      const auto tail = samples.last(std::min(samples.size(), size_t{2 * 44100 / 4}));
      double tail_energy = 0;
      for (const int sample : tail) tail_energy += sample * sample;
      EXPECT_GT(std::sqrt(tail_energy / static_cast<double>(tail.size())), level / 6)
          << file << " fades before its seam";
    }
    if (file.path().stem() == "field") {
      // Halving the samples gives frames, and 44100 of them make a second. The expected length is
      // about 36.923 seconds, give or take 2 milliseconds.
      EXPECT_NEAR(static_cast<double>(samples.size()) / 2 / 44100, 16 * 4 * 60.0 / 104, 0.002)
          << "a loop has no gap";
    }
  }
  Mix_CloseAudio();
  SDL_Quit();
}

}  // namespace
