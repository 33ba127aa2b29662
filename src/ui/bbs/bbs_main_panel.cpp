/*
 * Shows the board as a scrolling list whose few row nodes are refilled by a RowRing. ResetData
 * copies the chosen topics into bbs_list_ and, when the tab differs from tab_choose_, rebuilds the
 * ring, which calls LoadRow for the entries it shows. Callers that need a rebuild of the same tab
 * therefore set tab_choose_ to 0 first. Pulling the list down sets flush_flag_, the bounce back to
 * the top sends the query, and UpdateBbsMainPanel clears the flag and reloads.
 */
#include "engine/render/pictures.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "ui/bbs/bbs_screens.h"
#include "ui/common/panel_util.h"
#include "util/client_constants.h"
#include "util/common.h"

namespace game {
namespace {

namespace cc = client_constants;

// Row tints as packed RGB: the first marks topics whose uid is "gm", the second is plain white.
constexpr uint32_t BG_SPEC = 16759225;
constexpr uint32_t BG_NORMAL = 16777215;
// Added to the rotation per unit of elapsed: an elapsed of 0.5 turns the picture on by 90.
constexpr float kTurnsPerSecond = 180;

}  // namespace

void SetRolePicture(engine::Image& image, const std::string& sprite) {
  const engine::Frame frame = image.engine().pictures().FindFrame(cc::MERCENARY_ROLE_IMG_PATH + sprite + ".png");
  // A name without a packed frame hides the image. Setting the visibility both ways matters for
  // recycled rows, where the topic before may have had no picture.
  image.SetVisible(frame.texture != nullptr);
  if (frame.texture) image.SetFrame(frame);
}

// The node passed as surplus must be a Text, or the reference cast throws std::bad_cast.
void UpdateSurplus(const engine::TextField& field, engine::Node& surplus) {
  const int left = std::max(0, rules::INPUT_MAX_BBS - Util::strlen(field.string()));
  dynamic_cast<engine::Text&>(surplus).SetString(std::to_string(left));
}

void BbsMainPanel::Init() {
  LoadLayout("ui/discuss_main_panel.xml");
  engine::Node& row = Find("template");
  row.SetVisible(false);
  // Taken before the ring is made, since the pitch of the rows and the pull distance in OnScroll
  // both depend on it.
  row_height_ = row.size().height;
  auto& view = Find<engine::ScrollView>("discuss_list");
  view.SetBounces(true);
  ring_.emplace(
      view, Ring(row_height_, view.size().width),
      [this](int slot) {
        std::shared_ptr<engine::Node> node = engine::Clone(Find("template"));
        node->SetName("topic_row");
        node->SetAnchor({0.5F, 1});
        // A row opens the topic that it was filled with: a board that came while the list was away takes
        // effect at the next rebuild, and until then the entry at the row's place may be another topic.
        OnClick(dynamic_cast<engine::Widget&>(*node), [this, slot] {
          if (ring_->EntryOf(slot) >= 0 && row_topics_[slot])
            OpenSubScene(screen::BbsDetailSubScene{row_topics_[slot]});
        });
        // rows_ and row_topics_ grow together and are indexed by slot, which relies on the ring
        // making its slots in order from 0.
        rows_.push_back(node);
        row_topics_.emplace_back();
        return node;
      },
      [this](int slot, int entry) { LoadRow(slot, entry); });
  ring_->OnScroll([this](engine::ScrollEvent event) { OnScroll(event); });

  Find("new_tips").SetZ(10);
  Find("new_tips").SetVisible(false);
  SetText("new_tips/num", "0");
  Find("back_top_btn").SetVisible(false);
  SetLoading(false);
  Find("tab_mine").SetColor(panel_util::BlendTint(false));

  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  OnClick("discuss_btn", [this] { OpenSubScene(screen::BbsNewDisscussSubScene{}); });
  Find("tab_discuss").OnRelease([this] { SelectTab(1); });
  Find("tab_mine").OnRelease([this] { SelectTab(2); });
  OnClick("back_top_btn", [this] {
    Find("back_top_btn").SetVisible(false);
    const int tab = tab_choose_;
    // ResetData rebuilds rows only for a tab other than tab_choose_; 0 is no tab, so the same tab
    // counts as changed.
    tab_choose_ = 0;
    ResetData(tab);
  });
  graphic().RegisterEvent([this](const event::UpdateBbsMainPanel& update) {
    // Cleared even when the panel is hidden, so that a finished query does not leave the next
    // bounce asking again.
    flush_flag_ = false;
    if (!IsVisible() && !update.even_if_hidden) return;
    const int tab = tab_choose_;
    tab_choose_ = 0;
    ResetData(tab);
  });
}

void BbsMainPanel::Show() {
  if (IsVisible()) return;
  Panel::Show();
  // On the first showing tab_choose_ is 0, which ResetData turns into tab 1 with a full build.
  // Later showings pass the current tab, so the list and the badge are refreshed but the rows stay
  // as they were.
  ResetData(tab_choose_);
}

void BbsMainPanel::SelectTab(int tab) {
  const bool all = tab == 1;
  Find("tab_discuss").SetZ(all ? 2 : 1);
  Find("tab_mine").SetZ(all ? 1 : 2);
  Find("tab_discuss").SetColor(panel_util::BlendTint(all));
  Find("tab_mine").SetColor(panel_util::BlendTint(!all));
  ResetData(tab);
}

void BbsMainPanel::ResetData(int tab) {
  if (tab == 0) tab = 1;
  if (tab != tab_choose_) SetLoading(false);
  Bbs& bbs = *mirrors().bbs;
  if (tab == 1) {
    bbs_list_ = bbs.bbs_list();
  } else {
    bbs_list_.clear();
    for (const auto& topic : bbs.bbs_list()) {
      if (topic->discuss.mine) bbs_list_.push_back(topic);
    }
    // Opening the player's own topics counts as reading their news: the time is saved if there was
    // any, then the news is cleared and NewBbs tells the other screens.
    if (!bbs.new_mine().empty()) {
      services().configuration.SetFlushBBSTime(services().time.Now());
      services().configuration.Save();
    }
    bbs.ClearNewMine();
    graphic().DispatchEvent(event::NewBbs{});
  }
  // Counted after the clearing above, so the badge is gone at once on the player's own tab.
  const size_t news = bbs.new_mine().size();
  Find("new_tips").SetVisible(news > 0);
  SetText("new_tips/num", std::to_string(news));

  if (tab != tab_choose_) {
    // The ring lets go of its rows before the vectors that its slots index are emptied; Reset then
    // makes both anew. An empty list leaves no rows.
    ring_->Trim(0);
    rows_.clear();
    row_topics_.clear();
    Find("back_top_btn").SetVisible(false);
    if (!bbs_list_.empty()) ring_->Reset(static_cast<int>(bbs_list_.size()));
  }
  tab_choose_ = tab;
}

void BbsMainPanel::LoadRow(int slot, int entry) {
  engine::Node& row = *rows_[slot];
  // The shared pointer keeps the shown topic alive after bbs_list_ has been replaced, and is what
  // a click on the row opens.
  row_topics_.at(slot) = bbs_list_.at(entry);
  const TopicModel& topic = *row_topics_[slot];
  row.SetColor(engine::Color::Rgb(topic.discuss.uid == "gm" ? BG_SPEC : BG_NORMAL));
  SetRolePicture(row.Find<engine::Image>("user_icon"), topic.discuss.icon);
  row.Find<engine::Text>("user_name").SetString(topic.discuss.role);
  row.Find<engine::Text>("time").SetString(topic.discuss.date);
  row.Find<engine::Text>("discuss_detail").SetString(topic.discuss.discuss);
  row.Find<engine::Text>("discuss_num").SetString(std::to_string(topic.replyCount()));
}

void BbsMainPanel::OnScroll(engine::ScrollEvent event) {
  if (bbs_list_.empty()) return;
  auto& view = Find<engine::ScrollView>("discuss_list");
  const float view_height = view.size().height;
  // The inner position when the list rests at its top. A view of 800 over a content of 2000 gives
  // -1200, and pulling the list down takes y below that.
  const float top_position = view_height - view.inner_size().height;
  const float y = view.inner_position().y;
  if (event == engine::ScrollEvent::kBounceTop) {
    Find("back_top_btn").SetVisible(false);
    // A bounce without a pull far enough to set the flag sends nothing.
    if (flush_flag_) mirrors().bbs->Query();
    return;
  }
  // With rows 100 high and the top at -1200, the loading sign shows once y is below -1250. The
  // flag outlasts the sign, since the list has come back up by the time the bounce is reported.
  const bool pulled = y < top_position - row_height_ / 2;
  SetLoading(pulled);
  if (pulled) flush_flag_ = true;
  // Unless the list is pulled half a view below its top.
  if (y > view_height / 2 - view.inner_size().height) Find("back_top_btn").SetVisible(true);
}

void BbsMainPanel::SetLoading(bool on) {
  Find("loading_img").SetVisible(on);
  Find("loading_text").SetVisible(on);
}

void BbsMainPanel::Update(double elapsed) {
  // The picture turns only while SetLoading has it shown, and goes on from its last angle the next
  // time.
  if (!Find("loading_img").visible()) return;
  rotation_ += static_cast<float>(elapsed) * kTurnsPerSecond;
  Find("loading_img").SetRotation(rotation_);
}

}  // namespace game
