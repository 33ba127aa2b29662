/*
 * Runs the screens that read a topic, write a new one and type a reply or comment. The detail
 * panel rebuilds its whole content in UpdatePanel, both on opening and when UpdateBbsDetailPanel
 * brings a newer topic. Its reply button passes the topic's id and kind to the reply box, which
 * keeps them as target_ and kind_ to choose captions, the call that sends, and the screen to
 * return to. Text goes out through the bbs mirror, and both writing screens empty their field when
 * they send.
 */
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "logic/social.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "ui/bbs/bbs_screens.h"
#include "ui/common/panel_util.h"
#include "util/system.h"

namespace game {
namespace {

using rules::COMMENT_TYPE;

// Space above the topic block; MARGIN below is the gap between the blocks. UpdatePanel uses both
// twice, for the content's height and for the positions, and the two sums must agree.
constexpr float MARGIN_TOP = 40;
constexpr float MARGIN = 10;
// Letters to a line for Broken, in the topic and in a reply.
constexpr int kTopicLine = 37;
constexpr int kReplyLine = 41;
constexpr char kDefaultLeaderSprite[] = "99000002";

// English and Thai break after a count of letters, each letter with its marks; Chinese is shown as it stands.
std::string Broken(std::string_view lang, const std::string& text, int line) {
  return lang == LANG_EN || lang == LANG_TH ? panel_util::autoNewLine(text, line, "\n") : text;
}

// Keys for i18n().Get, not the texts themselves.
struct Captions {
  const char* send;
  const char* header;
  const char* placeholder;
};

Captions CaptionsOf(COMMENT_TYPE kind) {
  switch (kind) {
    case COMMENT_TYPE::mercenary: return {"reply_btn_text_2", "reply_header_2", "reply_default_content_2"};
    case COMMENT_TYPE::maze: return {"reply_btn_text_3", "reply_header_3", "reply_default_content_3"};
    // Covers COMMENT_TYPE::bbs, a reply to a topic.
    default: return {"reply_btn_text", "reply_header", "reply_default_content"};
  }
}

}  // namespace

void BbsDetailPanel::Init() {
  LoadLayout("ui/discuss_detail_panel.xml");
  Find("template").SetVisible(false);
  Find("reply_template").SetVisible(false);
  SetText("title_text", i18n().Get("discuss_detail_title"));
  SetText("add_friend_btn", i18n().Get("discuss_add_friend_btn"));
  SetText("reply_btn", i18n().Get("discuss_reply_btn"));
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  OnClick("add_friend_btn", [this] {
    // topic_ is null until UpdatePanel has run once, so the buttons check it before use.
    if (!topic_) return;
    const std::string& uid = topic_->discuss.uid;
    // A topic without an author's uid, or one of the player's own, starts no search. The answer
    // comes later as SearchPlayerResult, handled below.
    if (!uid.empty() && uid != mirrors().user->GetUserId()) mirrors().social->SearchFriend(uid);
  });
  OnClick("reply_btn", [this] {
    if (topic_) OpenPanel(screen::BbsReplyPanel{topic_->discuss.id, COMMENT_TYPE::bbs});
  });
  OnClick("report_btn", [this] { Report(); });
  graphic().RegisterEvent([this](const event::UpdateBbsDetailPanel& update) {
    if (IsVisible() && update.topic) UpdatePanel(update.topic);
  });
  graphic().RegisterEvent([this](const event::SearchPlayerResult& result) {
    // The visibility check keeps a search result that arrives while this panel is hidden from
    // opening a box here.
    if (IsVisible() && result.friend_info)
      OpenPanel(screen::SocialMsgbox{screen::SocialMsgbox::Mode::invite_player_msgbox, *result.friend_info});
  });
}

void BbsDetailPanel::Show(const screen::BbsDetailSubScene& arguments) {
  Panel::Show();
  // Without a topic in the arguments the panel opens with whatever it showed before.
  if (arguments.topic) UpdatePanel(arguments.topic);
}

void BbsDetailPanel::Report() {
  if (!topic_ || !mirrors().bbs->IsAuthorized()) return;
  if (topic_->discuss.has_reported) return Prompt("discuss_reported");
  // Copied, because topic_ may have been replaced by the time the player confirms.
  const int64_t id = topic_->discuss.id;
  OpenPanel(screen::AlertMsgboxPanel{i18n().Get("discuss_report_title"), i18n().Get("discuss_report_desc"),
                                     [this, id, alive = lifetime()] {
                                       if (alive.expired()) return;
                                       mirrors().bbs->DiscussReport(id);
                                       // The button changes on confirmation, without waiting for
                                       // an answer to the report.
                                       SetText("report_btn", i18n().Get("discuss_reported"));
                                       Find("report_btn").SetColor(panel_util::BlendTint(false));
                                     }});
}

// Throws away the old nodes and lays out the topic with its replies from the top down. The replies
// are made and measured first, the content is then sized, and only after that can anything be
// placed, since positions count from the bottom of the content. The topic must not be null; both
// callers check it.
void BbsDetailPanel::UpdatePanel(const std::shared_ptr<const TopicModel>& topic) {
  auto& view = Find<engine::ScrollView>("discuss_list");
  // The view holds the nodes as its children, so clearing the vector alone would leave them on the
  // screen.
  for (const auto& block : blocks_) block->RemoveFromParent();
  blocks_.clear();
  topic_ = topic;

  const bool reported = topic->discuss.has_reported;
  Find("report_btn").SetColor(panel_util::BlendTint(!reported));
  SetText("report_btn", i18n().Get(reported ? "discuss_reported" : "discuss_report"));

  const std::string& lang = services().system.LANG();
  const float width = view.size().width;
  const float block_height = Find("template").size().height;

  // The replies first, to know how tall they stand.
  std::vector<float> heights;
  // Also the bound for indexing topic->reply below, so it must not exceed that list's size.
  const int n = topic->replyCount();
  for (int i = 0; i < n; ++i) {
    std::shared_ptr<engine::Node> row = engine::Clone(Find("reply_template"));
    row->SetName("reply_row");
    row->SetAnchor({0, 1});
    row->SetVisible(true);
    // Numbers run downwards: of three replies the first in the list is "3#" and the last "1#".
    dynamic_cast<engine::Text&>(*row).SetString(std::to_string(n - i) + "#");
    auto& desc = row->Find<engine::Text>("desc");
    desc.SetString(Broken(lang, topic->reply[i].reply, kReplyLine));
    // The text wraps at the width it has in the layout, and this comes before text_size is read,
    // as the wrapped height is what counts.
    desc.SetWrapWidth(desc.size().width);
    // Half a row is kept for what stands beside the text, and a short reply still takes a full
    // row. With a row of 60, a text of 90 gives 120, while a text of 20 gives 50 and is raised to
    // 60.
    heights.push_back(std::max(row->size().height, desc.text_size().height + row->size().height / 2));
    blocks_.push_back(row);
  }
  // A block of 200 with replies of 60 and 120 comes to 240 + 70 + 130 = 440.
  float total = block_height + MARGIN_TOP;
  for (const float height : heights) total += height + MARGIN;
  // Never less than the view, so that a short topic still hangs from the view's top.
  view.SetInnerSize({0, std::max(total, view.size().height)});
  const float top = view.inner_size().height;

  std::shared_ptr<engine::Node> block = engine::Clone(Find("template"));
  block->SetName("topic_block");
  block->SetAnchor({0.5F, 1});
  block->SetVisible(true);
  block->SetPosition({width / 2, top - MARGIN_TOP});
  SetRolePicture(block->Find<engine::Image>("user_icon"), topic->discuss.icon);
  block->Find<engine::Text>("user_name").SetString(topic->discuss.role);
  block->Find<engine::Text>("time").SetString(topic->discuss.date);
  block->Find<engine::Text>("discuss_num").SetString(std::to_string(n));
  block->Find<engine::Text>("discuss_detail").SetString(Broken(lang, topic->discuss.discuss, kTopicLine));
  view.AddChild(block);

  // Continues the example of 440: the first reply starts at top - 250 and the second at top - 320,
  // which ends at top - 440, exactly the height reserved.
  float y = top - MARGIN_TOP - block_height - MARGIN;
  for (int i = 0; i < n; ++i) {
    // blocks_ holds just the replies at this point, in the order of heights, so one index serves
    // both.
    blocks_[i]->SetPosition({35, y});
    view.AddChild(blocks_[i]);
    y -= heights[i] + MARGIN;
  }
  // Added last so as not to shift the replies' indices; it is kept so that the next UpdatePanel
  // removes it too.
  blocks_.push_back(block);
  view.ScrollToStart();
}

void BbsNewDisscussPanel::Init() {
  LoadLayout("ui/discuss_add_panel.xml");
  SetText("title_text", i18n().Get("discuss_add_btn_text"));
  SetText("add_discuss_btn", i18n().Get("discuss_add_btn_text"));
  SetText("surplus_desc", i18n().Get("discuss_surplus_desc"));
  SetText("surplus_word", std::to_string(rules::INPUT_MAX_BBS));
  // Picture and name are read when Init runs; Show does not refresh them.
  const Troop& troop = *mirrors().troop;
  const rules::MercenaryRow* leader = troop.GetLeaderTemplateInfo();
  // The sprite has to be a non-empty string of digits. The test for emptiness is needed because
  // all_of is true for an empty string.
  const bool usable = leader != nullptr && !leader->sprite.empty() &&
                      std::ranges::all_of(leader->sprite, [](char c) { return c >= '0' && c <= '9'; });
  SetRolePicture(Find<engine::Image>("user_icon"), usable ? leader->sprite : kDefaultLeaderSprite);
  SetText("user_name", troop.GetLeaderName());

  auto& field = Find<engine::TextField>("textfield");
  field.SetPlaceholder(i18n().Get("discuss_input_placeholder"));
  field.SetMaxLength(rules::INPUT_MAX_BBS);
  field.OnEdit([this, &field](engine::EditEvent edit) {
    if (edit == engine::EditEvent::kInserted || edit == engine::EditEvent::kDeleted)
      UpdateSurplus(field, Find("surplus_word"));
  });
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  Find("add_discuss_btn").OnRelease([this, &field] {
    field.CloseKeyboard();
    audio().PlayEffect("click");
    // A copy, since the field is emptied before the text is sent.
    const std::string text = field.string();
    if (text.empty()) return;
    // Without the right to post, the board's own refusal prompts and the text goes with the closing screen.
    field.SetString("");
    UpdateSurplus(field, Find("surplus_word"));
    graphic().DispatchEvent(event::HideWorldSubScene{});
    mirrors().bbs->NewDiscuss(text);
  });
}

void BbsReplyPanel::Init() {
  LoadLayout("ui/discuss_reply_panel.xml");
  SetText("reply_cancel_btn", i18n().Get("reply_cancel_btn_text"));
  SetText("surplus_desc", i18n().Get("reply_surplus_desc"));
  auto& field = Find<engine::TextField>("textfield");
  field.OnEdit([this, &field](engine::EditEvent edit) {
    if (edit == engine::EditEvent::kInserted || edit == engine::EditEvent::kDeleted)
      UpdateSurplus(field, Find("surplus_word"));
  });
  OnClick("reply_cancel_btn", [this] { Leave(); });
  OnClick("add_reply_btn", [this] { Send(); });
}

void BbsReplyPanel::Show(const screen::BbsReplyPanel& arguments) {
  kind_ = arguments.kind;
  const Captions captions = CaptionsOf(kind_);
  SetText("add_reply_btn", i18n().Get(captions.send));
  SetText("user_name", i18n().Get(captions.header));
  auto& field = Find<engine::TextField>("textfield");
  field.SetPlaceholder(i18n().Get(captions.placeholder));
  field.SetMaxLength(rules::INPUT_MAX_BBS);
  // Cancelling does not empty the field, so a draft may still be there and the count has to start
  // from it.
  UpdateSurplus(field, Find("surplus_word"));
  // Returns before target_ is set, and the box is hidden even if it was open.
  if (!arguments.target) return Hide();
  target_ = arguments.target;
  Panel::Show();
}

// A cancelled or sent comment goes back to the comment list of the same mercenary or maze. A reply
// just closes, and the topic's screen is not reopened from here.
void BbsReplyPanel::Leave() {
  Close();
  if (kind_ != COMMENT_TYPE::bbs && target_) OpenPanel(screen::CommentPanel{kind_, static_cast<int>(*target_)});
}

void BbsReplyPanel::Send() {
  auto& field = Find<engine::TextField>("textfield");
  const std::string text = field.string();
  // all_of is true for an empty text as well, so this one test refuses both nothing and nothing
  // but spaces.
  if (!target_ || std::ranges::all_of(text, [](char c) { return c == ' '; })) return;
  // Without the right to post, the board's own refusal prompts, and the box empties and closes as after a send.
  if (kind_ == COMMENT_TYPE::bbs) {
    mirrors().bbs->Reply(*target_, text);
  } else {
    mirrors().bbs->NewComment(kind_, static_cast<int>(*target_), text);
  }
  field.SetString("");
  UpdateSurplus(field, Find("surplus_word"));
  // Comes last, as it still needs kind_ and target_ to find the way back.
  Leave();
}

}  // namespace game
