/*
 * Lists the leader's letters in a ring of reused rows and opens one letter at a time in an
 * animated envelope. The mirror keeps letters oldest first, while the ring counts entries from the
 * newest, so positions are turned round in both directions. A tap opens the reading panel and then
 * marks the letter read in the mirror. When that panel has played its exit after an unread letter,
 * it sends UpdateQuestPanel, and the list is laid out again.
 */
#include "ui/quest/quest_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/troop.h"

namespace game {
namespace {

constexpr uint32_t BG_TAB_SELECTED = 0xffffff;
// The same as 0x7f7f7f, a middle grey that darkens the tab standing behind.
constexpr uint32_t BG_TAB_NORMAL = 8355711;
constexpr double kBackDelay = 1;
constexpr engine::Vec2 kEnvelopeAt{320, 568};
// What the letter list's rank says while the leader has done no errands: the same in every language.
constexpr char kRankLevel[] = "默默无闻的杂鱼";
// Paired by index with kTexts: the text at i follows the envelope's slot at i.
constexpr const char* kSlots[] = {"txt1", "txt2", "txt3"};
constexpr const char* kTexts[] = {"txt1_recipient", "txt2_normal", "txt3_writer"};

}  // namespace

void QuestPanel::Init() {
  LoadLayout("ui/entrust_panel.xml");
  const std::string& leader = mirrors().troop->GetLeaderName();
  SetText("title_bg/name", i18n().Format("quest_mail_title", {leader}));
  Find<engine::LoadingBar>("information/exp_loadingbar").SetPercent(0);
  Find("information/exp_loadingbar_head").SetVisible(false);
  Find("information/rank_expnum").SetVisible(false);
  SetRoleAnimation();
  Find("tab_quest").SetVisible(false);
  Find("tab_mail/tab_mail_tip").SetVisible(false);
  Find("template").SetVisible(false);
  Find("template2").SetVisible(false);
  Find("quest_list").SetVisible(false);

  // The row height is taken from the pattern, so the ring's pitch and content height follow the
  // layout.
  const float height = Find("template").size().height;
  auto& view = Find<engine::ScrollView>("mail_list");
  ring_.emplace(
      view, Ring(height, view.size().width),
      [this](int slot) {
        std::shared_ptr<engine::Node> node = engine::Clone(Find("template"));
        node->SetName("letter_row");
        // Top centre, as Ring reckons its row positions.
        node->SetAnchor({0.5F, 1});
        node->Find("levelup_icon").SetVisible(false);
        OnClick(dynamic_cast<engine::Widget&>(*node), [this, slot] {
          // Looked up at the tap, because the ring moves a slot on to other entries as the list
          // scrolls. The list may also have been dropped by an update, or the slot may hold no
          // entry, and the tap is then ignored. With 5 letters, entry 0 opens position 4, the
          // newest.
          const int entry = ring_->EntryOf(slot);
          if (shown_ && entry >= 0 && static_cast<size_t>(entry) < shown_->size())
            ReadMail(slot, shown_->size() - 1 - static_cast<size_t>(entry));
        });
        // Rows are appended as they are made, so that a slot's number is its index in rows_;
        // LoadRow and ReadMail rely on this.
        rows_.push_back(node);
        return node;
      },
      [this](int slot, int entry) { LoadRow(slot, entry); });

  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  OnClick("tab_mail", [this] {
    Find("tab_mail").SetZ(2);
    Find("tab_quest").SetZ(1);
    Find("tab_mail").SetColor(engine::Color::Rgb(BG_TAB_SELECTED));
    Find("tab_quest").SetColor(engine::Color::Rgb(BG_TAB_NORMAL));
  });
  graphic().RegisterEvent([this](const event::UpdateQuestPanel&) {
    // Forgetting the list forces a new layout even when its address and length are unchanged, as
    // after a letter was merely read. A hidden panel does it at its next Show.
    shown_ = nullptr;
    if (IsVisible()) UpdatePanel();
  });
}

void QuestPanel::SetRoleAnimation() {
  engine::Node& area = Find("information");
  Find("information/role_icon").SetVisible(false);
  SetText("information/rank_level", kRankLevel);
  const Troop& troop = *mirrors().troop;
  // Without a leader the name and the figure are left out, but the rank text above is already set.
  if (!troop.GetLeader() || !troop.GetLeader()->template_info) return;
  SetText("information/name", i18n().Format("quest_complete_txt", {troop.GetLeaderName(), 0}));
  auto& figure = area.Add<engine::Image>();
  figure.SetPosition(Find("information/role_icon").position());
  figure.SetZ(10);
  role_.Init(figure, troop.GetLeader()->template_info->sprite);
  role_.WalkAnimation(Facing::kFront, 0.3);
}

void QuestPanel::Show() {
  Panel::Show();
  UpdatePanel();
}

void QuestPanel::UpdatePanel() {
  const Quest::List& letters = mirrors().quest->GetMailList();
  // Showing the panel again with the same list keeps the rows as they are.
  if (shown_ == &letters && shown_count_ == letters.size()) return;
  // Set before the ring is reset, since LoadRow reads the letters through it.
  shown_ = &letters;
  shown_count_ = letters.size();
  // Every layout makes its rows anew.
  ring_->Trim(0);
  // Cleared together with the ring's rows; otherwise new rows would be appended behind the old
  // ones and slots would point at the wrong nodes.
  rows_.clear();
  ring_->Reset(static_cast<int>(letters.size()));
}

void QuestPanel::LoadRow(int slot, int entry) {
  engine::Node& row = *rows_[slot];
  // Entry 0 is the last letter of the list: with 5 letters, entry 4 is position 0.
  const Letter& letter = *shown_->at(shown_->size() - 1 - static_cast<size_t>(entry));
  row.Find<engine::Text>("title").SetString(letter.title);
  row.Find<engine::Text>("writer").SetString(letter.writer);
  row.Find("tab_mail_tip").SetVisible(!letter.is_read);
}

void QuestPanel::ReadMail(int slot, size_t position) {
  const std::shared_ptr<Letter>& letter = shown_->at(position);
  // Opened before the letter is marked read, because the reading panel notes at its opening
  // whether the letter was unread, and refreshes the list on closing by that note.
  OpenPanel(screen::ReadingMailPanel{letter, mirrors().troop->GetLeaderName()});
  if (letter->is_read) return;
  // Takes the mark off at once; the full layout waits until the letter is closed.
  rows_[slot]->Find("tab_mail_tip").SetVisible(false);
  mirrors().quest->ReadMail(position);
}

void ReadingMailPanel::Init() {
  LoadLayout("ui/entrust_read_panel.xml");
  engine::Node& shadow = Find("box_shadow");
  // Beneath the envelope, which is added at -1.
  shadow.SetZ(-2);
  shadow.SetOpacity(0);
  envelope_ = services().skeleton_manager.GetNode("read_mail", 1, true);
  envelope_->SetPosition(kEnvelopeAt);
  root().AddChild(envelope_, -1);
  envelope_->OnComplete([this](const engine::AnimationEvent& event) { OnComplete(event.animation); });
  OnClick("reading/back_btn", [this] {
    Find("reading/back_btn").SetVisible(false);
    // The exit starts only from the entrance, so a further press cannot start it over.
    if (current_ == "normal_enter") Play("normal_exit");
  });
}

void ReadingMailPanel::Show(const screen::ReadingMailPanel& arguments) {
  if (IsVisible() || !arguments.letter) return;
  const Letter& letter = *arguments.letter;
  Find("reading/back_btn").SetVisible(false);
  Panel::Show();
  // A random letter and a fixed one may share an id.
  const std::pair<bool, int> which{letter.is_random_mail, letter.ID};
  // The texts are written again only for a different letter than last time.
  if (last_ != which) {
    SetText("reading/txt1_recipient", i18n().Get("mail_to") + arguments.leader_name);
    // A letter's row without a content or a writer leaves that line as it stood.
    if (!letter.content.empty()) SetText("reading/txt2_normal", letter.content);
    if (!letter.writer.empty()) SetText("reading/txt3_writer", letter.writer);
    last_ = which;
  }
  was_read_ = letter.is_read;
  // Restarts the wait after which Update brings the back button.
  back_delay_ = kBackDelay;
  gathered_ = 0;
  Play("normal_enter");
}

void ReadingMailPanel::Play(const std::string& animation) {
  current_ = animation;
  done_ = false;
  // Played once and not looped, so that its completion can end the following of the slots in
  // Update.
  envelope_->SetAnimation(0, animation, false);
}

void ReadingMailPanel::Update(double elapsed) {
  if (!IsVisible()) return;
  // Texts follow the envelope while an animation runs and keep their last place once it is done.
  if (current_ && !done_) {
    for (size_t i = 0; i < std::size(kSlots); ++i) {
      const engine::SlotTransform slot = envelope_->GetSlotTransform(kSlots[i]);
      engine::Node& text = Find(std::string("reading/") + kTexts[i]);
      text.SetPosition(kEnvelopeAt + slot.position);
      text.SetScale(slot.scale);
      text.SetOpacity(slot.opacity);
    }
  }
  // Zero means that the button has been brought, so it does not return after a press. With a delay
  // of 1 and frames of 0.4, it appears on the third, at 1.2.
  if (back_delay_ <= 0) return;
  gathered_ += elapsed;
  if (gathered_ < back_delay_) return;
  back_delay_ = 0;
  gathered_ = 0;
  Find("reading/back_btn").SetVisible(true);
}

void ReadingMailPanel::OnComplete(const std::string& animation) {
  if (animation == "normal_exit") {
    // The world scene hides it, and lifts its mask.
    Close();
    // Only a letter that was unread at its opening changes the list.
    if (!was_read_) graphic().DispatchEvent(event::UpdateQuestPanel{});
    current_.reset();
  }
  done_ = true;
}

}  // namespace game
