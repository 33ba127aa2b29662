/*
 * Hosts the adventure screen as two parts: the exploring panel, and the maze strip set in that
 * panel's layer node. Showing the screen and entering a maze while it is visible both reload the
 * two parts and play the maze's music.
 */
#include "scene/exploring_sub_scene.h"

#include "engine/engine.h"
#include "engine/render/pictures.h"
#include "lib/maze.h"
#include "logic/adventure.h"
#include "logic/troop_events.h"
#include "ui/exploring/exploring_panel.h"

namespace game {

ExploringSubScene::ExploringSubScene(const ScreenContext& context)
    : SubScene(context), strip_(std::make_unique<MazeComponent>(context)) {}

ExploringSubScene::~ExploringSubScene() = default;

void ExploringSubScene::Init() {
  panel_ = &MakeMainPanel<ExploringPanel>();
  strip_->Init(panel_->layer_node());
  graphic().RegisterEvent([this](const event::UpdateMazeMercenary&) { strip_->RequestMercenaryReload(); });
  graphic().RegisterEvent([this](const event::EnterMaze& entered) {
    // A hidden screen can skip this, because `Show` loads the strip and the music again.
    if (!IsVisible()) return;
    PlayMazeMusic();
    strip_->LoadInfo();
    panel_->LoadInfo(entered.area_id, entered.difficulty);
  });
}

void ExploringSubScene::Show(const screen::ExploringSubScene& arguments) {
  root().SetVisible(true);
  // Area 0 goes without a difficulty: area 0 with difficulty 2 passes `nullopt`, while area 3 with
  // difficulty 2 passes 2.
  panel_->Show(arguments.area_id, arguments.area_id == 0 ? std::nullopt : std::optional(arguments.difficulty));
  strip_->LoadInfo();
  PlayMazeMusic();
}

void ExploringSubScene::PlayMazeMusic() {
  // Without a current maze the pointer is null, and the music is left as it was.
  if (const rules::AdventureMazeRow* maze = mirrors().adventure->cur_maze_template_info()) {
    audio().PlayMusic(maze->music);
  }
}

void ExploringSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  engine().pictures().PurgeUnused();
}

void ExploringSubScene::Update(double elapsed) {
  strip_->Update(elapsed);
  panel_->Update(elapsed);
}

}  // namespace game
