#pragma once

#include <functional>
#include <string>
#include <vector>

#include "util/event_type.h"
#include "util/format.h"
#include "util/screen_request.h"

// The events and boxes that belong to no one feature.
namespace game::event {

struct LostConnection {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::lost_connection;
};

struct StartWaiting {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::start_waiting;
};

struct FinishWaiting {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::finish_waiting;
  enum class Tag { finished, canceled, adventure };

  Tag tag = Tag::finished;
};

struct ShowPromptPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_prompt_panel;

  // A text to show as it is, such as a server's or a player's.
  static ShowPromptPanel Ready(std::string text) { return {"", {std::move(text)}}; }

  // A text key, which `arguments` fill; or empty, and the first argument is the text.
  std::string prompt_id;
  std::vector<FormatArg> arguments;
};

struct ShowWorldSubScene {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_world_sub_scene;
  enum class Transition { none = 0, right_to_left = 1 };

  ScreenRequest sub_scene;
  Transition transition = Transition::none;
};

struct HideWorldSubScene {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::hide_world_sub_scene;
};

struct ShowWorldSubPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_world_sub_panel;

  ScreenRequest panel;
};

struct HideWorldSubPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::hide_world_sub_panel;

  ScreenName name;
};

// Lights or clears the mark on one of the world's tabs.
struct RemindWorldSubScene {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::remind_world_sub_scene;
  static constexpr int kRecruitTab = 5;
  static constexpr int kMercenaryTab = 6;

  int tab;
  bool flag;
};

struct NewFeedbackMessage {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::new_feedback_message;
};

}  // namespace game::event

namespace game::screen {

struct AlertMsgboxPanel {
  static constexpr std::string_view kName = "alert_msgbox_panel";

  // An empty text keeps the one shown last.
  std::string title;
  std::string desc;
  // Without one, confirming leaves the app.
  std::function<void()> confirm_callback;
};

struct GlobalFloatingPanel {
  static constexpr std::string_view kName = "global_floating_panel";

  std::string name;
  std::string desc;
  // Where the finger is.
  float pos_x = 0;
  float pos_y = 0;
};

}  // namespace game::screen
