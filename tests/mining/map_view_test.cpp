#include "engine/audio/audio.h"
#include "engine/render/pictures.h"
#include "engine/scene/particles.h"
#include "logic/mining_events.h"
#include "mine_test.h"
#include "scene/main_sub_scene.h"

namespace game {
namespace {

// The tunnel of every new mine ends at (-3, 2), under the two copper veins that the first lesson digs.
class MapView : public MineTest {
 protected:
  MapView() : MineTest("1,1,4|") {}
};

TEST_F(MapView, TheFirstLessonsTouchesDigAndCollectBothVeins) {
  const int64_t copper = Held(RESOURCE_TYPE::copper);
  player.Tap({155, 400});
  AwaitDig();
  EXPECT_TRUE(player.FindShown("selection_box"));
  player.Tap({155, 400});
  EXPECT_EQ(player.Find<engine::Text>("gained").string(), "+2");
  player.Tap({155, 452});
  AwaitDig();
  player.Tap({170, 452});
  EXPECT_THAT(Dug(), ElementsAre(Cell{-3, 3}, Cell{-3, 4}));
  EXPECT_EQ(player.wire().Seen<pb::CollectMine>().size(), 2);
  EXPECT_EQ(Held(RESOURCE_TYPE::copper), copper + 4);
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
  // The rising amount fades with the marker.
  world.Run(1.6);
  EXPECT_FALSE(player.FindShown("gained"));
}

TEST_F(MapView, ATapThatBreaksARuleSendsNothing) {
  const auto refused = [&](Cell cell) {
    const size_t before = player.wire().Seen<pb::DigBlock>().size();
    TapCell(cell);
    EXPECT_EQ(player.wire().Seen<pb::DigBlock>().size(), before) << cell.x << "," << cell.y;
    const std::vector<std::string> prompts = player.TakePrompts();
    return prompts.empty() ? std::string() : prompts.back();
  };
  EXPECT_EQ(refused({1, 1}), "mining_lack_destroy_level");
  EXPECT_EQ(refused({5, 5}), "mining_dig_out_of_range");
  // Beyond the known cells nothing is there to tap.
  EXPECT_EQ(refused({0, 9}), "");
  TapCell({-3, 3});
  EXPECT_EQ(refused({-3, 4}), "mining_is_digging");
  AwaitDig();
  EXPECT_EQ(refused({-1, 1}), "mining_collect_resource_first");
}

TEST_F(MapView, ScreenPointsFallOnTheirCellsAsTheLessonsCountThem) {
  // Columns round up and rows down: a point on the line between two cells belongs to the right and the upper one.
  constexpr std::pair<engine::Vec2, Cell> kCases[] = {
      {{155, 400}, {-3, 3}}, {{155, 452}, {-3, 4}}, {{170, 452}, {-3, 4}}, {{320, 280}, {0, 1}},
      {{348, 252}, {0, 1}},  {{347, 251}, {0, 0}},  {{292, 196}, {-1, 0}}, {{40, 700}, {-5, 9}},
  };
  for (const auto& [point, cell] : kCases) EXPECT_EQ(Touched(point), Named(cell)) << point.x << "," << point.y;
  // A cancelled touch tapped nothing.
  EXPECT_THAT(Dug(), IsEmpty());
}

TEST_F(MapView, TapsLandOnTheirCellAfterDraggingAndZooming) {
  const std::vector<std::function<void()>> gestures = {
      [&] {
        player.Drag({320, 600}, {520, 500}, 0.3);
      },
      [&] {
        player.Drag({500, 600}, {100, 650}, 0.3);
      },
      [&] {
        for (int i = 0; i < 3; ++i) player.engine().input().TurnWheel({200, 500}, 1);
      },
      [&] {
        for (int i = 0; i < 7; ++i) player.engine().input().TurnWheel({420, 640}, -1);
      },
      [&] {
        player.Drag({200, 400}, {330, 760}, 0.3);
      },
  };
  int checked = 0;
  for (size_t i = 0; i < gestures.size(); ++i) {
    gestures[i]();
    world.Settle();
    for (const Cell cell : {Cell{-3, 3}, Cell{-7, 1}, Cell{2, 5}, Cell{-1, 0}, Cell{-12, 4}, Cell{6, 2}}) {
      for (const engine::Vec2 within :
           {engine::Vec2(0, 0), engine::Vec2(-0.45F, 0.45F), engine::Vec2(0.45F, -0.45F)}) {
        // Only where the panel leaves the map bare.
        const engine::Vec2 point = At(cell, within);
        if (point.x < 20 || point.x > 520 || point.y < 260 || point.y > 980) continue;
        EXPECT_EQ(Touched(point), Named(cell)) << "after gesture " << i;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 24);
  // And a real tap digs there.
  TapCell({-3, 3});
  EXPECT_THAT(Dug(), ElementsAre(Cell{-3, 3}));
}

TEST_F(MapView, AFingerThatMovesFifteenPointsDragsAndTapsNothing) {
  player.Drag({155, 400}, {169, 400}, 0.2);
  EXPECT_THAT(Dug(), ElementsAre(Cell{-3, 3}));
  AwaitDig();
  const engine::Vec2 before = mine().CellToScreen({0, 0});
  player.Drag({155, 452}, {155, 467}, 0.2);
  EXPECT_EQ(Dug().size(), 1);
  // The first 15 points only recognise the drag; the map moves from then on.
  player.Drag({300, 700}, {260, 700}, 0.3);
  EXPECT_LT(mine().CellToScreen({0, 0}).x, before.x);
}

TEST_F(MapView, TheZoomStaysInItsBoundsAndKeepsThePinchedCellUnderTheFingers) {
  const engine::Vec2 pinched{200, 500};
  const std::string under = Touched(pinched);
  for (int i = 0; i < 40; ++i) player.engine().input().TurnWheel(pinched, 1);
  EXPECT_FLOAT_EQ(mine().zoom(), 2);
  EXPECT_EQ(Touched(pinched), under);
  for (int i = 0; i < 60; ++i) player.engine().input().TurnWheel(pinched, -1);
  EXPECT_FLOAT_EQ(mine().zoom(), 0.6F);
  EXPECT_EQ(Touched(pinched), under);
}

TEST_F(MapView, RowZeroNeverRisesMoreThanFourBlocksAboveTheBottom) {
  player.Drag({320, 300}, {320, 1000}, 0.5);
  EXPECT_FLOAT_EQ(mine().CellToScreen({0, 0}).y, 4 * MiningSubScene::kBlockSize);
  // Downwards there is no bound.
  player.Drag({320, 900}, {320, 300}, 0.5);
  EXPECT_LT(mine().CellToScreen({0, 0}).y, 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(MapView, ADigAnsweredAfterThePlayerLeftStartsNoDiggingSound) {
  const auto digging = [&] {
    return std::ranges::count_if(player.engine().audio().effects(),
                                 [](const engine::Audio::Effect& effect) { return effect.loops; });
  };
  player.Tap({155, 400});
  EXPECT_EQ(digging(), 1);
  AwaitDig();
  EXPECT_EQ(digging(), 0);
  player.Tap({155, 400});

  // The request goes out, and the player is home before its answer.
  const MiningSubScene& view = mine();
  engine::Input& input = player.engine().input();
  input.BeginTouch(3, {155, 452});
  input.EndTouch(3, {155, 452});
  player.services().graphic.DispatchEvent(event::ShowWorldSubScene{screen::MainSubScene{}});
  world.Settle();
  EXPECT_THAT(Dug(), ElementsAre(Cell{-3, 3}, Cell{-3, 4}));
  EXPECT_FALSE(view.IsVisible());
  EXPECT_EQ(digging(), 0);
}

TEST_F(MapView, APositionBeyondTheMineIsIgnored) {
  const Cell before = mining.cur_position();
  for (const auto& [x, y] : {std::pair{INT32_MIN, INT32_MIN}, std::pair{0, INT32_MAX}, std::pair{65536, 0}}) {
    pb::QueryMiningInfoRet reply;
    reply.mutable_cur_position()->set_x(x);
    reply.mutable_cur_position()->set_y(y);
    player.wire().Forge(reply);
    world.Settle();
    EXPECT_EQ(mining.cur_position(), before) << x << "," << y;
    EXPECT_EQ(Touched({155, 400}), Named({-3, 3})) << "the camera stays on the mine";
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Soil at the top of the ground, beside the tunnel's mouth.
struct TopRow : MineTest {
  TopRow() : MineTest("1,0,2|") {}

  // The grass frame drawn below a column: true when dark, false when bright, empty when there is none.
  std::optional<bool> GrassBelow(int column) {
    const BlockBatch::Sprite* grass = nullptr;
    mine().GetRootNode()->ForEachNode([&](engine::Node& node) {
      if (auto* batch = dynamic_cast<BlockBatch*>(&node); batch != nullptr && grass == nullptr)
        grass = batch->Find({column, -1});
    });
    if (grass == nullptr) return std::nullopt;
    const auto is = [&](const std::string& stem) {
      for (int variant = 1; variant <= 3; ++variant) {
        const engine::Rect rect =
            player.engine().pictures().FindFrame(stem + std::to_string(variant) + ".png").rect;
        if (rect == grass->source) return true;
      }
      return false;
    };
    EXPECT_NE(is("block/grass"), is("block/grass_dark")) << column;
    return is("block/grass_dark");
  }
};

TEST_F(TopRow, TheGrassDarkensBelowATopCellOnceItIsDug) {
  // The tunnel opens at (0, 0): dark from the start; the soil beside it keeps its grass bright.
  EXPECT_EQ(GrassBelow(0), true);
  EXPECT_EQ(GrassBelow(1), false);
  EXPECT_EQ(GrassBelow(12), false);
  EXPECT_EQ(GrassBelow(13), std::nullopt);
  EXPECT_EQ(GrassBelow(-19), false);
  EXPECT_EQ(GrassBelow(-20), std::nullopt);
  player.Drag({200, 500}, {40, 500}, 0.3);
  TapCell({1, 0});
  ASSERT_THAT(Dug(), ElementsAre(Cell{1, 0}));
  AwaitDig();
  EXPECT_EQ(GrassBelow(1), true);
  EXPECT_EQ(GrassBelow(2), false);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Two rich tin veins in sight.
struct Veins : MineTest {
  Veins() : MineTest("-5,5,6|-1,4,6|") {}

  // The cells under the sparkles that run now.
  std::vector<Cell> Sparkling() {
    std::vector<Cell> cells;
    mine().GetRootNode()->ForEachNode([&](engine::Node& node) {
      const auto* particles = dynamic_cast<engine::Particles*>(&node);
      if (particles == nullptr || !particles->active()) return;
      const engine::Vec2 at = particles->position() / MiningSubScene::kBlockSize;
      cells.push_back({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))});
    });
    return cells;
  }
};

TEST_F(Veins, AVeinFoundWhileTheMapIsHiddenSparklesBesideTheOthers) {
  EXPECT_THAT(Sparkling(), UnorderedElementsAre(Cell{-5, 5}, Cell{-1, 4}));
  auto& graphic = player.services().graphic;
  graphic.DispatchEvent(event::ShowWorldSubScene{screen::MainSubScene{}});
  world.Settle();
  // As a dig's answer that comes after the player has gone home.
  graphic.DispatchEvent(
      event::ShowNewMiningBlock{rules::WriteBlockText({{{2, 5}, NumberOf(BLOCK_TYPE::tin_better)}})});
  rig::EnterMine(player);
  EXPECT_THAT(Sparkling(), UnorderedElementsAre(Cell{-5, 5}, Cell{-1, 4}, Cell{2, 5}));
}

}  // namespace
}  // namespace game
