/*
 * Checks the bundled art against the tables and code that name it: pictures, particle files,
 * effect sheets, atlases and skeletons. The fixture starts a game with one player and works with
 * that player's tables and picture store. Some tests only load a file and rely on the load to
 * report or throw; others measure sizes, compare pixels or play an animation frame by frame.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/render/bitmap.h"
#include "engine/render/pictures.h"
#include "engine/scene/particles.h"
#include "engine/skeleton/skeleton.h"
#include "fixture/game_test.h"
#include "rules/config_manager.h"
#include "support/folders.h"
#include "util/client_constants.h"

namespace {

namespace constants = game::client_constants;

// Each reference is taken from a member above it, so the order of these declarations matters: the
// player comes first, then its services, then the tables and pictures.
class Art : public fixture::GameTest {
 protected:
  rig::Player& player = world.AddPlayer();
  game::Services& services = player.services();
  const rules::ConfigManager& tables = services.config_manager();
  engine::Pictures& pictures = services.engine.pictures();
};

// A picture that is missing is reported, which fails the test.
TEST_F(Art, EveryPictureThatATableNamesIsInTheBundle) {
  for (const auto& row : tables.mercenary_config) {
    pictures.Get("role/" + row.sprite + ".png");
    pictures.Get(constants::MERCENARY_ROLE_IMG_PATH + row.sprite + ".png");
    // An artifact icon is optional, and an empty name would otherwise be looked up as the bare
    // folder path.
    if (!row.artifact_icon.empty()) pictures.Get(constants::ARTIFACT_ICON_PATH + row.artifact_icon);
  }
  for (const auto& row : tables.item_config) pictures.Get(row.icon);
  for (const auto& row : tables.resource_config) pictures.Get(row.icon);
  for (const auto& row : tables.carnival_token_config) pictures.Get(row.icon);
  for (const auto& row : tables.destiny_skill_config) pictures.Get(row.icon);
  for (const auto& row : tables.mining_quarry_config) pictures.Get(row.icon);
  for (const auto& row : tables.area_info_config) pictures.Get(row.icon);
  for (const auto& row : tables.adventure_maze_config) pictures.Get(row.icon + "_big.png");
  for (const char* file : constants::BATTLE_BACKGROUND::kFiles) pictures.Get(file);
  // Walks the block kinds by number from 1 up to doom_lord, so a kind numbered after doom_lord is
  // not covered until this bound moves.
  for (int kind = 1; kind <= rules::NumberOf(rules::BLOCK_TYPE::doom_lord); ++kind) {
    const auto type = static_cast<rules::BLOCK_TYPE>(kind);
    // A kind may have a fixed sprite, a random one or neither; the empty optional skips what it
    // lacks. A random sprite needs all three variants, its stem followed by 1, 2 and 3.
    if (const auto stem = constants::FIX_BLOCK_SPRITE(type)) pictures.Get(*stem + ".png");
    if (const auto stem = constants::RANDOM_BLOCK_SPRITE(type)) {
      for (const char* variant : {"1.png", "2.png", "3.png"}) pictures.Get(*stem + variant);
    }
  }
}

// The strip's far layers show a rectangle 610 pixels wide at scale 2 and go back to 0 once they have moved twice
// their picture's width: only a picture of at most 290 pixels still reaches the strip's right edge then.
TEST_F(Art, TheStripsFarLayersAreNarrowEnoughForTheirRectangle) {
  for (const auto& row : tables.maze_background_config) {
    // Starts at 1 because layer 0 is not one of the far layers. Unused layers have an empty name.
    for (size_t layer = 1; layer < row.layer.size(); ++layer) {
      if (row.layer[layer].empty()) continue;
      // At 290 the rectangle spans 610 * 2 = 1220 and has moved 290 * 2 = 580 to the left, which
      // leaves 640. At 291 only 638 would be left.
      EXPECT_LE(pictures.Get("adventure/" + row.layer[layer] + ".png").rect.width, 290) << row.layer[layer];
    }
  }
}

// Pictures that screens name by hand rather than through a table.
TEST_F(Art, EveryPictureThatAScreenNamesIsInTheBundle) {
  // Nothing ties this list to the screens, so a picture that a screen newly names by hand has to
  // be added here as well.
  constexpr const char* kPictures[] = {"button/buttonbg_1.png",
                                       "button/buttonbg_3.png",
                                       "button/buttonbg_4.png",
                                       "button/buttonbg_5.png",
                                       "button/buttonbg_6.png",
                                       "button/buttonbg_10.png",
                                       "button/buttonbg_11.png",
                                       "button/decide_no.png",
                                       "button/listicon_1.png",
                                       "button/listicon_3.png",
                                       "button/maze_eventbtn_fight_d.png",
                                       "button/maze_eventbtn_item_d.png",
                                       "button/maze_eventbtn_passbg_d.png",
                                       "button/maze_eventbtntxt_fight.png",
                                       "button/maze_eventbtntxt_item.png",
                                       "button/maze_eventbtntxt_land.png",
                                       "button/maze_eventbtntxt_mission.png",
                                       "uinew/icon_mercenarylist_weaponbox_leadrole_point1.png",
                                       "uinew/icon_mercenarylist_weaponbox_leadrole_point2.png",
                                       "bg/rank_decorate.png",
                                       "res/ui/novice_mask.png",
                                       "res/role/shadow.png",
                                       "adventure/blade_gif.png",
                                       "ui/logo.png",
                                       "ui/logo2.png",
                                       "ui/title_logo.png",
                                       "ui/border.png",
                                       "ui/edge.png",
                                       "ui/login_bg.png",
                                       "block/torch.png",
                                       "block/grass1.png",
                                       "block/grass2.png",
                                       "block/grass3.png",
                                       "block/grass_dark1.png",
                                       "block/grass_dark2.png",
                                       "block/grass_dark3.png"};
  for (const char* name : kPictures) {
    pictures.Get(name);
  }
  // The mine's boss tip shows whichever boss comes first.
  for (int kind = rules::NumberOf(rules::BLOCK_TYPE::red_king);
       kind <= rules::NumberOf(rules::BLOCK_TYPE::doom_lord); ++kind) {
    // The file name is built from the enumerator's own name, so renaming a boss in the enum means
    // renaming its picture too.
    pictures.Get("icon/resource/tips_" + std::string(rules::NameOf(static_cast<rules::BLOCK_TYPE>(kind))) + ".png");
  }
}

TEST_F(Art, TheMinesSparklesLoad) {
  for (const char* file :
       {"res/particle/forest_better_effect.plist", "res/particle/forest_sterling_effect.plist"}) {
    // The constructor does the loading, so a temporary that is dropped at once is enough.
    EXPECT_NO_THROW(engine::Particles(services.engine, file)) << file;
  }
}

TEST_F(Art, EffectSheetsHaveTheGridOfTheirRow) {
  // Drawn at half size: 64 pixels a cell, shown at 2.
  constexpr int kCell = 64;
  // The columns and rows in the table must match the sheet exactly: a row with 5 columns and 2
  // rows needs a picture of 320 by 128 pixels.
  for (const auto& row : tables.role_effect_config) {
    const engine::Frame sheet = pictures.Get("effect/" + row.sprite + ".png");
    EXPECT_EQ(sheet.rect.width, row.frame_col * kCell) << row.sprite;
    EXPECT_EQ(sheet.rect.height, row.frame_row * kCell) << row.sprite;
  }
}

TEST_F(Art, NoTwoFiguresAreAlike) {
  // Maps the raw bytes of a sheet to the first sprite that had them.
  std::map<std::string, std::string> owners;
  for (const auto& row : tables.mercenary_config) {
    const std::string sheet = services.engine.files().Require("role/" + row.sprite + ".png");
    // try_emplace leaves an existing entry alone, so for bytes seen before this yields the earlier
    // sprite's name. Rows that share one sprite pass; two names with the same bytes fail, and the
    // message shows both names.
    EXPECT_EQ(owners.try_emplace(sheet, row.sprite).first->second, row.sprite);
  }
}

TEST_F(Art, NoTwoFramesOfAnAtlasAreAlike) {
  for (const std::string stem :
       {"ui/ui", "ui/mercenary", "ui/carnival", "ui/block", "fonts/bp_add", "fonts/bp_minus"}) {
    // The atlas gives only the frames' places, so the picture is also loaded as a bitmap whose
    // pixels can be read.
    const auto texture = engine::Bitmap::Load(support::BundleFolder() / "res" / (stem + ".png"));
    // The ui atlases are described by a plist and the fonts by a fnt file, so the stem's folder
    // decides the ending.
    const auto atlas = pictures.LoadAtlas(stem + (stem.starts_with("ui/") ? ".plist" : ".fnt"));
    // Starts empty for each atlas: the same picture may appear in two atlases, but not twice in
    // one.
    std::map<std::vector<int>, std::string> owners;
    for (const auto& [name, frame] : atlas->frames) {
      std::vector<int> pixels;
      for (int y = 0; y < frame.rect.height; ++y) {
        for (int x = 0; x < frame.rect.width; ++x) {
          // The frame's rectangle lies somewhere within the whole texture, so its corner is added
          // to the position inside the frame.
          const engine::Color color =
              texture.At(static_cast<int>(frame.rect.x) + x, static_cast<int>(frame.rect.y) + y);
          // All four channels go into the key, so frames that differ only in transparency count as
          // different.
          pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        }
      }
      EXPECT_EQ(owners.try_emplace(pixels, name).first->second, name);
    }
  }
}

TEST_F(Art, SkeletonsHaveTheAnimationsThatTheScenesPlay) {
  // Names must match the skeleton's data letter for letter, including the second capital in
  // Idle_NIght_Boy and Idle_NIght_Girl, which the greeting test below spells the same way.
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"loading", {"animation"}},
      {"login", {"Start", "loop"}},
      {"tab", {"normal", "lock", "enter", "exit"}},
      {"main_page",
       {"Enter_Day", "Enter_Night", "Idle_Day_Boy", "Idle_Day_Girl", "Idle_NIght_Boy", "Idle_NIght_Girl"}}};
  for (const auto& [name, animations] : wanted) {
    const std::string stem = "skeleton/" + name;
    // One skeleton serves all names of its entry, as each call simply sets another animation on
    // track 0.
    const auto skeleton = engine::Make<engine::Skeleton>(services.engine, stem + ".json", stem + ".atlas");
    for (const std::string& animation : animations) EXPECT_NO_THROW(skeleton->SetAnimation(0, animation, false));
  }
}

// The camp's speech label follows the slot "DialogBox", so each idle must bring the bubble in and take it away
// again.
TEST_F(Art, TheLeaderGreetsOnceInEveryIdle) {
  for (const char* idle : {"Idle_Day_Boy", "Idle_Day_Girl", "Idle_NIght_Boy", "Idle_NIght_Girl"}) {
    player.AwaitScene("login");
    // The skeleton is added to the running scene so that each step of the world moves its
    // animation on.
    auto& skeleton = player.scene_manager().RunningScene()->Add<engine::Skeleton>("skeleton/main_page.json",
                                                                                  "skeleton/main_page.atlas");
    skeleton.SetAnimation(0, idle, true);
    int appearances = 0;
    bool shown = false;
    for (int frame = 0; frame < 60 * 7; ++frame) {  // Seven seconds: more than one cycle.
      world.Step();
      // The bubble counts as shown only when it is nearly opaque, so the faint frames of a fade do
      // not count.
      const bool now_shown = skeleton.GetSlotTransform("DialogBox").opacity > 0.9F;
      // Counts only the change from hidden to shown. Opacities of 0, 0.95, 1 and 0.3 in a row add
      // one appearance, not two.
      appearances += now_shown && !shown;
      shown = now_shown;
    }
    EXPECT_EQ(appearances, 1) << idle;
  }
}

}  // namespace
