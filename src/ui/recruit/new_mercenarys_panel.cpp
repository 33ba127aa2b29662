/*
 * Reveals a batch of recruited mercenaries as cards that slide in, turn one after another and open
 * a page for each newcomer. Show deals the batch and resets the state, and Update then advances a
 * small state machine by one step a frame. That machine waits on flags set elsewhere: skeleton
 * callbacks report a finished turn, and the page's back button gives the word to go on. At the end
 * a tap may leave, or a box offers to recruit again by the same door. Leaving only raises
 * can_leave_reward_ here; the panel does not hide itself.
 */
#include "ui/recruit/new_mercenarys_panel.h"

#include <algorithm>

#include "engine/scene/action.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/layouts.h"
#include "engine/widget/text.h"
#include "logic/user.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/icon_template.h"
#include "ui/mercenary/mercenary_detail_panel.h"

namespace game {
namespace {

using Door = rules::RECRUIT_TYPE_NAME;
using State = NewMercenarysPanel::FRAGMENT_PART;

constexpr char kCardSkeleton[] = "recruit_start_n_end";
constexpr char kBannerSkeleton[] = "recruit_new";
constexpr char kPortraitSlot[] = "role2";
constexpr char kFrameSlot[] = "herolist_bg5";
constexpr char kTurn[] = "end";
constexpr int kIcons = 5;
constexpr float kIconsY = 306.05F;
constexpr engine::Vec2 kBannerAt{320, 568};
constexpr engine::Color kDim{0, 0, 0, 40};
// Seconds for a whole turn of the light behind the cards.
constexpr double kLightTurn = 40;

// Bottom to top.
enum Layer { kLayout = 0, kFrames = 1, kPortraits = 2, kCardBacks = 3, kDetail = 101, kBanner = 102 };

// The card backs show the quality to come; the king's wears the leader's.
std::string SkinOf(int quality) { return "reel" + std::to_string(std::clamp(quality, 1, 5)); }

// A reward from any other source has no door, and OfferAgain then makes no offer.
std::optional<Door> DoorOf(rules::REWARD_SOURCE source) {
  if (source == rules::REWARD_SOURCE::recruit_normal) return Door::recruiting_door;
  if (source == rules::REWARD_SOURCE::recruit_friendship) return Door::friendship_door;
  return std::nullopt;
}

const char* BannerOf(int quality) {
  if (quality == 6) return "new_leader_king";
  if (quality == 5) return "new_leader";
  return "new";
}

}  // namespace

// One card of the reveal: its back, which is a skeleton, and the frame and portrait beneath it.
// The card owns all three, and the panel keeps the same cards from reveal to reveal, so Show has
// to reset their flags.
struct NewMercenarysPanel::Card {
  // A picture tied to a slot. The pointer is borrowed from the card's own frame or portrait, and
  // the offset is the card's home, because the slot's position is added to it.
  struct Binding {
    const char* slot;
    engine::Image* image;
    engine::Vec2 offset;
  };

  std::shared_ptr<engine::Skeleton> skeleton;
  std::shared_ptr<engine::Image> frame;
  std::shared_ptr<engine::Image> portrait;
  engine::Vec2 home{0, 0};
  int template_id = 0;
  int quality = 1;
  // The turn is over, or was skipped.
  bool complete_end = false;
  // The turn has been started, so that it is not started again in the next frame.
  bool bind_end = false;
  // The newcomer's page has been opened, so that it opens once in a reveal.
  bool show_detail = false;
  bool is_new_mercenary = false;
  std::vector<Binding> bindings;

  void BindImages() {
    bindings = {{kPortraitSlot, portrait.get(), home}, {kFrameSlot, frame.get(), home}};
    for (const Binding& binding : bindings) binding.image->SetVisible(true);
  }
  // The bound pictures ride on their slots.
  void Follow() const {
    for (const Binding& binding : bindings) {
      const engine::SlotTransform slot = skeleton->GetSlotTransform(binding.slot);
      binding.image->SetPosition(binding.offset + slot.position);
      binding.image->SetScale(slot.scale);
      binding.image->SetOpacity(slot.opacity);
    }
  }
};

NewMercenarysPanel::NewMercenarysPanel(const ScreenContext& context) : Panel(context) {}
// Defined here, where Card is a complete type, as destroying the owned cards requires.
NewMercenarysPanel::~NewMercenarysPanel() = default;

void NewMercenarysPanel::Init() {
  SetRootNode(engine::Make<engine::Node>(engine()));
  root().SetSize(engine().view().design_size());

  // Dims the screen beneath and takes every touch that the reveal's own controls leave, so that nothing beneath
  // is reached.
  dim_layer_ = engine::Make<engine::Widget>(engine());
  dim_layer_->SetName("dim_layer");
  dim_layer_->SetSize(engine().view().design_size());
  dim_layer_->SetBackground(kDim);
  root().AddChild(dim_layer_, kLayout);
  std::shared_ptr<engine::Node> layout = engine().layouts().Load("ui/new_mercenarys_panel.xml");
  root().AddChild(layout, kLayout);
  layout->Find("light").RunAction(engine::action::Forever(engine::action::RotateBy(kLightTurn, 360)));

  for (int i = 0; i < kCards; ++i) {
    auto& card = *(cards_[i] = std::make_unique<Card>());
    card.home = Home(i + 1);
    card.skeleton = services().skeleton_manager.GetNode(kCardSkeleton, 1, true);
    card.skeleton->SetName("card" + std::to_string(i + 1));
    // The callback holds a reference to the card itself, which stays at its address on the heap
    // while the panel owns it.
    card.skeleton->OnComplete([&card](const engine::AnimationEvent& event) {
      if (event.animation == kTurn) card.complete_end = true;
    });
    card.frame = engine::Make<engine::Image>(engine());
    card.portrait = engine::Make<engine::Image>(engine());
    for (const auto& image : {card.frame, card.portrait}) {
      // The pictures wait hidden at the card's home until its turn begins.
      image->SetPosition(card.home);
      image->SetVisible(false);
    }
    card.portrait->SetName("portrait" + std::to_string(i + 1));
    root().AddChild(card.frame, kFrames);
    root().AddChild(card.portrait, kPortraits);
    root().AddChild(card.skeleton, kCardBacks);
  }

  // The reveal has a detail page of its own, set above the cards and below the banner.
  detail_ = std::make_unique<MercenaryDetailPanel>(context());
  detail_->Init();
  root().AddChild(detail_->GetRootNode(), kDetail);
  detail_->Hide();

  banner_ = services().skeleton_manager.GetNode(kBannerSkeleton);
  banner_->SetName("banner");
  banner_->SetPosition(kBannerAt);
  banner_->SetVisible(false);
  root().AddChild(banner_, kBanner);
  // The ribbon's words ride on it, above the page.
  banner_text_ = engine::Share(Find("banner_text"));
  banner_text_->RemoveFromParent();
  root().AddChild(banner_text_, kBanner + 1);
  banner_tracker_ = SkeletonManager::CreateFocusTracker(banner_, "ribbon");

  icons_.clear();
  for (int i = 0; i < kIcons; ++i) {
    auto& icon = *icons_.emplace_back(std::make_unique<IconTemplateWithTextPanel>(context()));
    icon.Init(&Find("again_box"));
    icon.Hide();
  }
  SetText("again_box/title/name", i18n().Get("new_mercenarys_panel_recruit_type"));
  SetText("again_box/cost_title", i18n().Get("msgbox_recruiting_door_title"));
  SetText("again_box/confirm_btn", i18n().Get("new_mercenarys_panel_temp_confirm_btn"));
  SetText("again_box/cancel_btn", i18n().Get("new_mercenarys_panel_temp_cancel_btn"));
  SetText("skip_btn", i18n().Get("new_mercenarys_panel_skip_btn_text"));
  Find("again_box").SetVisible(false);

  graphic().RegisterEvent([this](const event::ChangeCanLeaveRewardToTrue&) {
    if (IsVisible()) can_leave_reward_ = true;
  });
  OnClick(*dim_layer_, [this] {
    // A tap counts once End has run and no page is open.
    if (can_leave_ && !detail_->IsVisible()) Leave();
  });
  OnClick("skip_btn", [this] {
    // Takes effect from the next card that has not begun to turn; a running turn plays out, and
    // newcomers' pages still open.
    can_skip_ = true;
    Find("skip_btn").SetVisible(false);
  });
  // The page of this reveal goes back to the cards, not to the world.
  OnClick(dynamic_cast<engine::Widget&>(detail_->back_btn()), [this] {
    // Releases Pause, where the state machine waits while the page is open.
    go_ = true;
    HideBanner();
    detail_->Hide();
  });
  OnClick("again_box/confirm_btn", [this] {
    graphic().DispatchEvent(event::ChangeCanLeaveRewardToTrue{});
    if (const auto door = mirrors().troop->GetCurRecruitType()) mirrors().troop->RecruitMercenary(*door);
  });
  for (const char* button : {"again_box/cancel_btn", "again_box/close_btn"}) {
    OnClick(button, [this] {
      mirrors().troop->SetCurRecruitType(std::nullopt);
      graphic().DispatchEvent(event::ChangeCanLeaveRewardToTrue{});
    });
  }
  // With no cards dealt, Update does nothing until the first Show.
  num_ = 0;
  mercenarys_fragment_ = State::none;
  root().SetVisible(false);
}

engine::Vec2 NewMercenarysPanel::Home(int card) {
  // Cards count from 1 and the division rounds up. Card 1 is row 1, column 1, at {110, 708}; card
  // kPerRow + 1 starts row 2 at {110, 568}.
  const int row = (card + kPerRow - 1) / kPerRow;
  const int column = card - kPerRow * (row - 1);
  return {110 + 140 * static_cast<float>(column - 1), 708 - 140 * static_cast<float>(row - 1)};
}

// Takes the same count from 1 as Home.
engine::Skeleton& NewMercenarysPanel::card(int card) const { return *cards_.at(card - 1)->skeleton; }

void NewMercenarysPanel::Show(const std::vector<Mercenary>& list, rules::REWARD_SOURCE source) {
  can_leave_reward_ = false;
  // Kept to compare with the current recruit type when the offer to recruit again is due.
  batch_door_ = DoorOf(source);
  Panel::Show();
  Find("again_box").SetVisible(false);
  HideBanner();
  detail_->Hide();
  // Mercenaries beyond kCards get no card.
  num_ = std::min<int>(kCards, static_cast<int>(list.size()));
  for (int i = 0; i < kCards; ++i) {
    Card& card = *cards_[i];
    if (i < num_ && list[i] && list[i]->template_info != nullptr) {
      const rules::MercenaryRow& row = *list[i]->template_info;
      card.template_id = row.ID;
      card.quality = row.quality;
      card.frame->SetPicture(client_constants::MERCENARY_BG_SPRITE::At(row.quality));
      card.portrait->SetPicture(panel_util::PortraitOf(row));
      card.skeleton->SetSkin(SkinOf(row.quality));
      card.is_new_mercenary = list[i]->is_new;
    }
    card.frame->SetVisible(false);
    card.portrait->SetVisible(false);
    // Drops the last reveal's ties, so that Follow moves nothing until BindImages runs.
    card.bindings.clear();
    card.complete_end = false;
    card.bind_end = false;
    card.show_detail = false;
    // Cards start to the side by the same distance. Those beyond num_ stay there, as Slide moves
    // only the dealt ones.
    card.skeleton->SetPosition({card.home.x + kSlideFrom, card.home.y});
    card.skeleton->ClearTracks();
    // Clearing the tracks alone would leave the back as the last turn ended it.
    card.skeleton->SetToSetupPose();
    card.skeleton->SetVisible(true);
  }
  sliding_ = true;
  go_ = false;
  pause_timer_ = 0;
  can_leave_ = false;
  play_count_ = 0;
  can_skip_ = false;
  can_show_agin_panel_ = false;
  Find("skip_btn").SetVisible(true);
  mercenarys_fragment_ = State::mercenarys_begin;
  audio().PlayEffect("se_recruit1");
}

void NewMercenarysPanel::Hide() {
  can_leave_reward_ = false;
  Panel::Hide();
}

void NewMercenarysPanel::Update(double elapsed) {
  if (num_ == 0 || !IsVisible()) return;
  // A long frame counts as kMaxFrame at most, so a stall cannot swallow the pause before the first
  // card.
  elapsed_ = std::min(elapsed, kMaxFrame);
  Step();
  // After the step, so that a banner bound in this frame is also placed in it.
  banner_tracker_->Update();
}

void NewMercenarysPanel::HideBanner() {
  banner_tracker_->Hide();
  banner_text_->SetVisible(false);
}

void NewMercenarysPanel::Step() {
  // The usual path is begin, translate, pause, play and end, then none. A newcomer's page leads
  // from play back to translate, which passes straight on to pause because the slide is over.
  switch (mercenarys_fragment_) {
    case State::mercenarys_begin: mercenarys_fragment_ = State::mercenarys_translate; break;
    case State::mercenarys_translate: Slide(); break;
    case State::mercenarys_pause: Pause(elapsed_); break;
    case State::play_mercenary_start_animation: PlayNext(); break;
    case State::mercenarys_end: End(); break;
    case State::none: OfferAgain(); break;
  }
}

// A fixed distance a frame, so that every card arrives in the same frame whatever the frame rate.
void NewMercenarysPanel::Slide() {
  if (sliding_) {
    for (int i = 0; i < num_; ++i) {
      engine::Skeleton& skeleton = *cards_[i]->skeleton;
      const engine::Vec2 home = cards_[i]->home;
      if (skeleton.position().x > home.x) {
        // May carry the card past its home by less than one step; the next frame sets it exactly
        // there.
        skeleton.SetX(skeleton.position().x - kSlideStep);
      } else {
        skeleton.SetPosition(home);
        // The loop still runs on, so the remaining cards are set home in this same frame.
        sliding_ = false;
      }
    }
  }
  if (!sliding_) mercenarys_fragment_ = State::mercenarys_pause;
}

void NewMercenarysPanel::Pause(double elapsed) {
  // The timer has three phases: counting up to kPause, giving the word once, and then 1 for spent.
  // Hence kPause plus kMaxFrame must stay below 1: a count that jumped from under kPause to 1 or
  // more would miss the middle phase, and the first card would not turn.
  if (pause_timer_ <= kPause) {
    pause_timer_ += elapsed;
  } else if (pause_timer_ < 1) {
    // Once a reveal: after a page the back button gives the word.
    go_ = true;
    pause_timer_ = 1;
  }
  if (go_) mercenarys_fragment_ = State::play_mercenary_start_animation;
}

// Acts on the first card that needs something, so that cards turn strictly one after another.
void NewMercenarysPanel::PlayNext() {
  for (int i = 0; i < num_; ++i) {
    Card& card = *cards_[i];
    if (!card.complete_end) {
      // Does nothing in the card's first frame, when it has no bindings yet; later it moves the
      // pictures along with the turn.
      card.Follow();
      if (!card.bind_end) {
        card.BindImages();
        // Heard for skipped cards too.
        if (card.quality >= 5) audio().PlayEffect("se_recruit2");
        if (can_skip_) {
          card.skeleton->SetVisible(false);
          card.frame->SetOpacity(255);
          card.portrait->SetOpacity(255);
          card.portrait->SetScale(card.skeleton->GetSlotTransform(kPortraitSlot).scale);
          card.bind_end = true;
          // Set by hand, since without a turn no completion will arrive.
          card.complete_end = true;
        } else {
          card.skeleton->AddAnimation(0, kTurn, false);
          card.bind_end = true;
        }
      }
      play_count_ = i + 1;
      return;
    }
    // Checked after the turn, so a newcomer's page opens before the next card moves.
    if (card.is_new_mercenary && !card.show_detail) return ShowDetail(card, i == num_ - 1);
  }
  // Reached once the loop finds nothing left to do. The index is valid because Update stops
  // earlier when num_ is 0.
  const Card& last = *cards_[num_ - 1];
  if (last.complete_end && (!last.is_new_mercenary || last.show_detail))
    mercenarys_fragment_ = State::mercenarys_end;
}

void NewMercenarysPanel::ShowDetail(Card& card, bool last) {
  card.show_detail = true;
  // Holds the next card in Pause until the back button sets it again. With three cards and the
  // second one new, cards 1 and 2 turn, the page opens, and card 3 turns after the press.
  go_ = false;
  detail_->Show({.mode = client_constants::MERCENARY_DETAIL_MODE::recruit, .id = card.template_id});
  banner_tracker_->Bind(BannerOf(card.quality), kBannerAt, banner_text_, {.opacity = true});
  // After the last card there is nothing to wait for, so the end is reached while the page is
  // still open; leaving and the offer check for the page themselves.
  mercenarys_fragment_ = last ? State::mercenarys_end : State::mercenarys_translate;
}

void NewMercenarysPanel::End() {
  Find("skip_btn").SetVisible(false);
  can_leave_ = true;
  go_ = false;
  // Tells this rest in none from the idle state before any reveal, so that OfferAgain acts only
  // after an end.
  can_show_agin_panel_ = true;
  mercenarys_fragment_ = State::none;
}

// Once the cards have turned, the offer to recruit again by the same door; without one the cards stay until a tap.
void NewMercenarysPanel::OfferAgain() {
  // Tried each frame until the offer is made, so it appears when the last page closes.
  if (!can_show_agin_panel_ || detail_->IsVisible()) return;
  const std::optional<Door> door = mirrors().troop->GetCurRecruitType();
  // The current type may have been cleared, or may differ from the door that this batch came
  // through; neither brings an offer.
  if (!door || door != batch_door_) return;
  ShowTempNode(*door);
  can_show_agin_panel_ = false;
}

void NewMercenarysPanel::ShowTempNode(Door door) {
  const bool gold = door == Door::recruiting_door;
  SetText("again_box/desc", i18n().Get(gold ? "msgbox_recruiting_door_cost" : "msgbox_friendship_door_cost"));
  // The gold price is asked of the user's mirror at the time of the offer, while the friendship
  // price comes from the rules.
  const rules::Cost cost = gold ? rules::Cost{rules::RESOURCE_TYPE::gold_coin, mirrors().user->GetRecruitCost()}
                                : rules::RECRUIT_COST(Door::friendship_door);
  panel_util::LoadCostResourceInfo({cost}, icons_, kIconsY);
  Find("again_box").SetVisible(true);
}

void NewMercenarysPanel::Leave() {
  // Forgets the door, so that OfferAgain finds none in later frames.
  mirrors().troop->SetCurRecruitType(std::nullopt);
  can_leave_reward_ = true;
}

}  // namespace game
