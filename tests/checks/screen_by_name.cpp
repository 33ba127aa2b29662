// A screen is asked for by its struct. Only the tutorial's script reader may ask by name, so the build
// refuses this file when BY_NAME is set, and compiles it otherwise.
#include "ui/home/notice_panel.h"
#include "util/screen_request.h"

namespace game {

ScreenRequest AskForTheNews() {
#ifdef BY_NAME
  return ScreenRequest::Named("notice_panel");
#else
  return screen::NoticePanel{};
#endif
}

}  // namespace game
