/*
 * Shows the notice's title and text in a scroll view, laid out by Load from the number of lines.
 * Init fills it once, and Show fills it again only when a new notice has come, then returns to the
 * top.
 */
#include "ui/home/notice_panel.h"

#include <algorithm>

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/notice.h"

namespace game {
namespace {

constexpr float V_MARGIN = 40;
constexpr float TITLE_LINE_HEIGHT = 35;
constexpr float DESC_LINE_HEIGHT = 27;

}  // namespace

void NoticePanel::Init() {
  LoadLayout("ui/notice_panel.xml");
  Load();
  auto& view = Find<engine::ScrollView>("scrollview");
  view.OnScroll([this, &view](engine::ScrollEvent) {
    // At the top the inner position is view height minus inner height, for example 600 - 1000 =
    // -400. Scrolling down raises it, which brings up the button.
    Find("back_top_btn").SetVisible(view.inner_position().y > view.size().height - view.inner_size().height);
  });
  OnClick("back_top_btn", [&view] { view.ScrollToStart(); });
  OnClick("close_btn", [this] { Close(); });
}

void NoticePanel::Load() {
  const NoticeInfo& notice = mirrors().notice->GetNoticeInfo();
  auto& view = Find<engine::ScrollView>("scrollview");
  auto& desc = Find<engine::Text>("title_desc");
  SetText("notice_title", notice.title);
  desc.SetString(notice.desc);
  // Measured by its lines, whatever the face draws them as.
  const float content = static_cast<float>(desc.line_count()) * DESC_LINE_HEIGHT + TITLE_LINE_HEIGHT + 3 * V_MARGIN;
  // Ten lines need 10 * 27 + 35 + 120 = 425 points. In a view 600 high the inner height stays 600,
  // so short text still starts at the top.
  view.SetInnerSize({view.size().width, std::max(content, view.size().height)});
  const float top = view.inner_size().height;
  Find("notice_title").SetY(top - TITLE_LINE_HEIGHT);
  desc.SetY(top - 2 * TITLE_LINE_HEIGHT - V_MARGIN);
}

void NoticePanel::Show() {
  if (mirrors().notice->HasNewNotice()) {
    mirrors().notice->SetNewNotice(false);
    Load();
  }
  // Comes after Load, which may have changed the inner height and with it the position of the top.
  Find<engine::ScrollView>("scrollview").ScrollToStart();
  Find("back_top_btn").SetVisible(false);
  Panel::Show();
}

}  // namespace game
