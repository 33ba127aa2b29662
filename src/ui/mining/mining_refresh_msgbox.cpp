#include "ui/mining/mining_refresh_msgbox.h"

#include "logic/mining.h"
#include "ui/common/panel_util.h"
#include "ui/mining/mining_screens.h"

namespace game {

void MiningRefreshMsgbox::Init() {
  SetName(std::string(screen::MiningRefreshMsgbox::kName));
  LoadLayout("ui/mining_refresh_msgbox.xml");
  SetText("title/name", i18n().Get("mining_refresh_msgbox_title"));
  SetText("desc", i18n().Get("ming_refresh_msgbox_desc"));
  SetText("cancel_btn", i18n().Get("msgbox_btn_cancel"));
  SetText("confirm_btn", i18n().Get("msgbox_btn_confirm"));
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());
  panel_util::RegisterCloseMsgbox(context(), Find("cancel_btn"), OwnName());
  // The mine checks again, and says why if the renewal is no longer allowed; the box closes either way.
  OnClick("confirm_btn", [this] {
    mirrors().mining->RefreshArea();
    Close();
  });
  Hide();
}

}  // namespace game
