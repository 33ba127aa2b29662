#include "gallery/gallery.h"
#include "protocol/game_config.pb.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/rewards.h"
#include "server/troop/roster.h"

namespace gallery {
namespace {

using game::client_constants::NOVICE_TRIGGER_TYPE;

game::NoviceSubScene* Lessons(rig::Player& player) {
  auto& world = static_cast<game::WorldScene&>(*player.scene_manager().RunningScene());
  return dynamic_cast<game::NoviceSubScene*>(world.novice());
}

// Taps the lesson on to the given frame, with time for each frame to play, and lets it settle.
void TapOnTo(rig::Player& player, game::NoviceSubScene& lessons, int frame) {
  for (int taps = 0; lessons.IsVisible() && lessons.cur_step_index() - 1 < frame && taps < 80; ++taps) {
    player.world().Run(0.8);
    if (lessons.cur_step_index() - 1 < frame) player.Tap({320, 700});
  }
  player.world().Run(0.6);
}

// The first lesson, as a new leader sees it.
Page FirstLesson(std::string name, int frame) {
  return {std::move(name), [frame](rig::Player& player) {
            rig::EnterWorld(player, true);
            if (game::NoviceSubScene* lessons = Lessons(player)) TapOnTo(player, *lessons, frame);
          }};
}

// A lesson that follows a maze event, begun on the exploring screen of a player for whom every
// feature is open and who has a few mercenaries to spare, so that its presses reach real screens.
// Where the lesson's words speak of the won event, the event is first won.
Page AfterEvent(std::string name, int event_id, int frame, bool win_first = false) {
  return {std::move(name), [event_id, frame, win_first](rig::Player& player) {
            rig::EnterWorld(player);
            player.SetUp([&](server::Context& context) {
              server::Rewards features;
              for (const auto mark : rules::AllOf<rules::PERMANENT_MARK>())
                features.push_back(server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark)));
              server::Grant(context, rules::REWARD_SOURCE::game_master, features);
              const auto& library = player.services().config_manager().mercenary_library_config;
              for (size_t i = 0; i < 3 && i < library.size(); ++i) server::AddMercenary(context, library[i]->ID);
            });
            player.Send(pb::GameConfig{});
            player.world().Settle();
            rig::OpenExploring(player);
            if (win_first) {
              rig::AwaitEvent(player);
              rig::FightEvent(player);
            }
            game::NoviceSubScene* lessons = Lessons(player);
            if (lessons == nullptr || !lessons->Trigger(NOVICE_TRIGGER_TYPE::solve_event, event_id)) return;
            lessons->Show();
            TapOnTo(player, *lessons, frame);
          }};
}

}  // namespace

void AddNovicePages(Pages& pages) {
  pages.push_back(FirstLesson("novice_speech", 3));
  pages.push_back(FirstLesson("novice_pointer", 22));
  pages.push_back(FirstLesson("novice_strip", 36));
  pages.push_back(FirstLesson("novice_event", 47));
  pages.push_back(AfterEvent("novice_next_maze_map", 1000001, 10, true));
  pages.push_back(AfterEvent("novice_next_maze_top_bar", 1000001, 25, true));
  pages.push_back(AfterEvent("novice_levelling_row", 1000002, 17, true));
  pages.push_back(AfterEvent("novice_levelling_again", 1000002, 23, true));
  pages.push_back(AfterEvent("novice_formation_hub", 1000005, 12));
  pages.push_back(AfterEvent("novice_formation_newcomer", 1000005, 36));
  pages.push_back(AfterEvent("novice_formation_third", 1000006, 4));
  pages.push_back(AfterEvent("novice_chests_pile", 1000008, 8));
  pages.push_back(AfterEvent("novice_chests_haul", 1000008, 16));
  pages.push_back(AfterEvent("novice_chests_bag", 1000008, 27));
  pages.push_back(AfterEvent("novice_chests_close", 1000008, 31));
  pages.push_back(AfterEvent("novice_chests_preview", 1000008, 43));
  pages.push_back(AfterEvent("novice_recruit_tab", 1000010, 13));
  pages.push_back(AfterEvent("novice_recruit_doors", 1000010, 20));
  pages.push_back(AfterEvent("novice_recruit_confirm", 1000010, 30));
  pages.push_back(AfterEvent("novice_recruit_again", 1000010, 41));
  pages.push_back(AfterEvent("novice_recruit_leave", 1000010, 50));
  pages.push_back(AfterEvent("novice_destiny_button", 1000013, 18));
  pages.push_back(AfterEvent("novice_destiny_skill", 1000013, 23));
  pages.push_back(AfterEvent("novice_arena_entry", 1000015, 10));
  pages.push_back(AfterEvent("novice_arena_rivals", 1000015, 13));
  pages.push_back(AfterEvent("novice_arena_diamonds", 1000015, 25));
  pages.push_back(AfterEvent("novice_arena_shop", 1000015, 36));
}

}  // namespace gallery
