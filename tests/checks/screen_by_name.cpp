// A screen is asked for, and a panel hidden, by its struct. Only the tutorial's script reader may ask by name,
// so the build refuses this file when BY_NAME is set; nothing may hide a panel by a text, so it refuses it when
// HIDE_BY_NAME is set; and it compiles it otherwise.
#include "ui/home/notice_panel.h"
#include "util/core_events.h"
#include "util/screen_request.h"

namespace game {

ScreenRequest AskForTheNews() {
#ifdef BY_NAME
  return ScreenRequest::Named("notice_panel");
#else
  return screen::NoticePanel{};
#endif
}

event::HideWorldSubPanel HideTheNews() {
#ifdef HIDE_BY_NAME
  const ScreenName news = "notice_panel";
#else
  const ScreenName news = screen::NoticePanel{};
#endif
  return {news};
}

}  // namespace game
