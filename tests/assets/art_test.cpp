#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/render/bitmap.h"
#include "engine/render/pictures.h"
#include "engine/skeleton/skeleton.h"
#include "fixture/game_test.h"
#include "rules/config_manager.h"
#include "support/folders.h"
#include "util/client_constants.h"

namespace {

namespace constants = game::client_constants;

class Art : public fixture::GameTest {
 protected:
  game::Services& services = world.AddPlayer().services();
  const rules::ConfigManager& tables = services.config_manager();
  engine::Pictures& pictures = services.engine.pictures();
};

// A picture that is missing is reported, which fails the test.
TEST_F(Art, EveryPictureThatATableNamesIsInTheBundle) {
  for (const auto& row : tables.mercenary_config) {
    pictures.Get("role/" + row.sprite + ".png");
    pictures.Get(constants::MERCENARY_ROLE_IMG_PATH + row.sprite + ".png");
    if (!row.artifact_icon.empty()) pictures.Get(constants::ARTIFACT_ICON_PATH + row.artifact_icon);
  }
  for (const auto& row : tables.item_config) pictures.Get(row.icon);
  for (const auto& row : tables.resource_config) pictures.Get(row.icon);
  for (const auto& row : tables.carnival_token_config) pictures.Get(row.icon);
  for (const auto& row : tables.destiny_skill_config) pictures.Get(row.icon);
  for (const auto& row : tables.mining_quarry_config) pictures.Get(row.icon);
  for (const auto& row : tables.area_info_config) pictures.Get(row.icon);
  for (const auto& row : tables.adventure_maze_config) pictures.Get(row.icon + ".png");
  for (const char* file : constants::BATTLE_BACKGROUND::kFiles) pictures.Get(file);
  for (int kind = 1; kind <= rules::NumberOf(rules::BLOCK_TYPE::doom_lord); ++kind) {
    const auto type = static_cast<rules::BLOCK_TYPE>(kind);
    if (const auto stem = constants::FIX_BLOCK_SPRITE(type)) pictures.Get(*stem + ".png");
    if (const auto stem = constants::RANDOM_BLOCK_SPRITE(type)) {
      for (const char* variant : {"1.png", "2.png", "3.png"}) pictures.Get(*stem + variant);
    }
  }
}

TEST_F(Art, EffectSheetsHaveTheGridOfTheirRow) {
  constexpr int kCell = 128;
  for (const auto& row : tables.role_effect_config) {
    const engine::Frame sheet = pictures.Get("effect/" + row.sprite + ".png");
    EXPECT_EQ(sheet.rect.width, row.frame_col * kCell) << row.sprite;
    EXPECT_EQ(sheet.rect.height, row.frame_row * kCell) << row.sprite;
  }
}

TEST_F(Art, NoTwoFiguresAreAlike) {
  std::map<std::string, std::string> owners;
  for (const auto& row : tables.mercenary_config) {
    const std::string sheet = services.engine.files().Require("role/" + row.sprite + ".png");
    EXPECT_EQ(owners.try_emplace(sheet, row.sprite).first->second, row.sprite);
  }
}

TEST_F(Art, NoTwoFramesOfAnAtlasAreAlike) {
  for (const std::string stem :
       {"ui/ui", "ui/mercenary", "ui/carnival", "ui/block", "fonts/bp_add", "fonts/bp_minus"}) {
    const auto texture = engine::Bitmap::Load(support::BundleFolder() / "res" / (stem + ".png"));
    const auto atlas = pictures.LoadAtlas(stem + (stem.starts_with("ui/") ? ".plist" : ".fnt"));
    std::map<std::vector<int>, std::string> owners;
    for (const auto& [name, frame] : atlas->frames) {
      std::vector<int> pixels;
      for (int y = 0; y < frame.rect.height; ++y) {
        for (int x = 0; x < frame.rect.width; ++x) {
          const engine::Color color =
              texture.At(static_cast<int>(frame.rect.x) + x, static_cast<int>(frame.rect.y) + y);
          pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        }
      }
      EXPECT_EQ(owners.try_emplace(pixels, name).first->second, name);
    }
  }
}

TEST_F(Art, SkeletonsHaveTheAnimationsThatTheScenesPlay) {
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"loading", {"animation"}},
      {"login", {"Start", "loop"}},
      {"tab", {"normal", "lock", "enter", "exit"}},
      {"main_page",
       {"Enter_Day", "Enter_Night", "Idle_Day_Boy", "Idle_Day_Girl", "Idle_NIght_Boy", "Idle_NIght_Girl"}}};
  for (const auto& [name, animations] : wanted) {
    const std::string stem = "skeleton/" + name;
    const auto skeleton = engine::Make<engine::Skeleton>(services.engine, stem + ".json", stem + ".atlas");
    for (const std::string& animation : animations) EXPECT_NO_THROW(skeleton->SetAnimation(0, animation, false));
  }
}

}  // namespace
