#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/constants.h"
#include "util/client_constants.h"
#include "util/screen_request.h"

namespace game {

class I18n;
class ScreenRegistry;

// One thing that a frame of a lesson does: draw on the overlay, act on the game, or name a reply.
// Only the fields of its kind are read. The player keeps its own marks on it while it plays.
struct NoviceStep {
  client_constants::NOVICE_TYPE type = client_constants::NOVICE_TYPE::animation;
  std::string animation_name;
  bool is_loop = false;
  // Design points: where a gesture stands, a text box's centre, a touch.
  std::optional<float> x;
  std::optional<float> y;
  float rotation = 0;
  float width = 0;
  float height = 0;
  std::string content;
  // "leader" stands for the template of whoever leads the player's troop when the lessons are registered.
  std::string mercenary_id;
  std::string name;
  // The panel or sub-scene that `name` names, for a step that opens one.
  std::optional<ScreenRequest> screen;
  int block_x = 0;
  int block_y = 0;
  int event_id = 0;
  rules::BATTLE_TYPE battle_type = rules::BATTLE_TYPE::vs_monster;
  std::string msg_name;

  // The animation has played to its end, or it loops.
  bool is_finish = false;
  // A talker that leaves takes its portrait with it.
  bool hide_on_stop = false;
};

// The dark mask of a frame and the hole in it. Without `x` and `y` there is no hole.
struct NoviceMask {
  float alpha = 0.7F;
  std::optional<float> x;
  std::optional<float> y;
  float width = 0;
  float height = 0;
  // Pixels of the mask picture kept unstretched on each side.
  float padding = 0;
  float transition_time = 0.25F;
  bool waiting_transition = false;

  bool HasHole() const { return x.has_value() && y.has_value(); }
};

struct NoviceFrame {
  bool auto_play_next_step = false;
  NoviceMask mask_info;
  std::vector<NoviceStep> steps;
};

using NoviceScript = std::map<int, std::vector<NoviceFrame>>;

// Reads the lessons from the JSON `text`, with their texts in the language of `i18n`. Throws on a lesson
// without frames, a step of no known kind, a step that opens a screen that `screens` does not hold, or a
// malformed record, naming `file`.
NoviceScript ParseNoviceScript(const std::string& file, const std::string& text, const I18n& i18n,
                               const ScreenRegistry& screens);

}  // namespace game
