/*
 * Draws the mine as sprites in three batches under one map node, which also carries the dig
 * marker, the waiting ore and the sparkles, so that all of them move and zoom together. The scene
 * reads cells and dig times from the Mining mirror and redraws cells as events arrive. When the
 * marker's countdown runs out it dispatches FinishDigBlock, and the scene answers by opening the
 * current cell. Touches become a drag, a pinch or a tap, and a tap may ask the mirror to dig or
 * collect. Init comes first, since it finds the picture frames that later drawing looks up.
 */
#include "scene/mining_sub_scene.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/particles.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "logic/mining.h"
#include "rules/config_manager.h"
#include "scene/novice/novice.h"
#include "scene/scene_manager.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/panel_util.h"
#include "ui/mining/mining_panel.h"
#include "util/client_constants.h"

namespace game {
namespace {

using rules::BLOCK_TYPE;
using rules::Cell;
namespace cc = client_constants;

constexpr engine::Size kScreen = SceneManager::kDesignSize;
// The side of a cell in map points before zoom. kScreen is the design size itself, so this comes
// to 56, and kHighestY to 224.
constexpr float B = MiningSubScene::kBlockSize * kScreen.height / SceneManager::kDesignSize.height;
// Row 0 never rises higher than this above the bottom of the screen.
constexpr float kHighestY = 4 * B;
constexpr float kZoomStep = 0.05F;
constexpr float kDragThreshold = 15;
// The grass edge runs below these columns.
constexpr int kGrassFrom = -19;
// Inclusive, so the edge is 32 columns wide.
constexpr int kGrassTo = 12;
// A dig at least this long may be blasted.
constexpr double kTntSeconds = 600;
constexpr double kGainedSeconds = 1.5;
constexpr float kGainedRise = 25;
constexpr char kBetterEffect[] = "res/particle/forest_better_effect.plist";
constexpr char kSterlingEffect[] = "res/particle/forest_sterling_effect.plist";

// The sum of the two offsets, not the straight line: (0, 0) to (30, 40) gives 70. That is enough
// to tell whether two fingers move apart or together.
float Distance(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
// In the map's own points, where a cell is centred on its coordinates times B: cell (2, 1) lies at
// (112, 56). The map node adds the zoom and the camera.
engine::Vec2 CellCentre(Cell cell) { return {static_cast<float>(cell.x) * B, static_cast<float>(cell.y) * B}; }

}  // namespace

// ---- The dig marker.

void DigEffectNode::Init() {
  LoadLayout("ui/mining_dig_effect_node.xml");
  SetText("use_tnt", i18n().Get("mining_use_tnt"));
  dig_ = services().skeleton_manager.GetNode("dig", 1, true);
  root().AddChild(dig_, 1);
  gained_ = &root().Add<engine::Text>("", engine::TextStyle{.font = cc::FONT_FACE::en, .size = 28});
  gained_->SetName("gained");
  gained_->SetOutline({engine::kBlack, 2});
  gained_->SetZ(1);
  gained_->SetVisible(false);
  // The row is looked up at the click, not here, because the current block changes from dig to
  // dig.
  OnClick("use_tnt", [this] {
    const rules::MiningDigInfoRow* row =
        tables().mining_dig_info_config.Find(rules::NumberOf(mirrors().mining->cur_block_type()));
    if (row != nullptr && row->tnt_count > 0)
      OpenPanel(screen::ConfirmMsgbox{.mode = cc::CONFIRM_MSGBOX_MODE::use_tnt});
  });
  Hide();
}

// Picks the state from the mirror: a running dig gets the box, pick and timer; a finished one with
// ore gets the box alone; anything else hides the marker.
void DigEffectNode::Show(engine::Vec2 at, bool audible) {
  SetPosition(at);
  gained_->SetVisible(false);
  const Mining& mining = *mirrors().mining;
  const Mining::DigTime time = mining.GetDigTime();
  if (time.left > 0) {
    dig_full_ = time.full;
    // Time left never exceeds the full time, which keeps the bar at 100 percent or less.
    dig_left_ = std::min(time.left, time.full);
    root().SetVisible(true);
    // The full length decides, not what is left: a dig of 700 seconds still offers TNT when 10
    // remain.
    Find("use_tnt").SetVisible(dig_full_ >= kTntSeconds);
    for (const char* part : {"time_bg", "time_lbar", "time_text", "selection_box"}) Find(part).SetVisible(true);
    dig_->SetVisible(true);
    dig_->SetAnimation(0, "animation", true);
    if (audible) audio().PlayEffect("dig_block", true);
    ShowTimer();
    return;
  }
  // With nothing left, Update counts nothing down and so announces no second finish. A full time
  // of 1 keeps the division in ShowTimer valid.
  dig_full_ = 1;
  dig_left_ = 0;
  // The test for an empty block comes first, so the table is asked only about blocks that are not
  // empty.
  const bool ore_waits = mining.cur_block_type() != BLOCK_TYPE::empty &&
                         tables().Block(mining.cur_block_type()).output_resource_id != 0;
  root().SetVisible(ore_waits);
  if (ore_waits) {
    HideTimer();
    Find("selection_box").SetVisible(true);
  }
  StopDigging();
}

void DigEffectNode::ShowTimer() {
  // 150 seconds left of 600 fill a quarter of the bar.
  Find<engine::LoadingBar>("time_lbar").SetPercent(dig_left_ / dig_full_ * 100);
  SetText("time_text", panel_util::GetTimeStr(dig_left_));
}

void DigEffectNode::HideTimer() {
  for (const char* part : {"use_tnt", "time_bg", "time_lbar", "time_text"}) Find(part).SetVisible(false);
}

void DigEffectNode::StopDigging() {
  dig_->ClearTrack(0);
  dig_->SetVisible(false);
  audio().StopEffect("dig_block");
}

// Replaces the box and timer with the amount. The root is shown again because it may be hidden by
// now; Update hides it once the text has faded.
void DigEffectNode::ShowResourceNum(int amount) {
  gained_->SetString("+" + std::to_string(amount));
  gained_->SetPosition({0, 0});
  gained_->SetOpacity(255);
  gained_->SetVisible(true);
  gained_left_ = kGainedSeconds;
  Find("selection_box").SetVisible(false);
  HideTimer();
  root().SetVisible(true);
}

// Runs two independent clocks: the dig's countdown, then the rise and fade of the gained amount.
void DigEffectNode::Update(double elapsed) {
  if (dig_left_ > 0) {
    dig_left_ -= elapsed;
    if (dig_left_ <= 0) {
      dig_left_ = 0;
      const BLOCK_TYPE kind = mirrors().mining->cur_block_type();
      // Where ore is left the box stays to mark it; otherwise the whole marker goes.
      if (tables().Block(kind).output_resource_id != 0) {
        HideTimer();
      } else {
        root().SetVisible(false);
      }
      StopDigging();
      // Sent once per dig, since dig_left_ is 0 by now and the outer test fails on the next
      // update.
      graphic().DispatchEvent(event::FinishDigBlock{});
    } else {
      ShowTimer();
    }
  }
  if (!gained_->visible()) return;
  gained_left_ -= elapsed;
  if (gained_left_ <= 0) {
    gained_->SetVisible(false);
    root().SetVisible(false);
    return;
  }
  // At 25 points a second for 1.5 seconds, the text climbs about 37 points in all.
  gained_->SetY(gained_->position().y + static_cast<float>(kGainedRise * elapsed));
  // Fades in a straight line: with 0.75 seconds left the opacity is about half of 255.
  gained_->SetOpacity(static_cast<float>(gained_left_ / kGainedSeconds * 255));
}

// Leaves dig_left_ alone, so a hidden marker still counts down in Update and still announces the
// end of the dig.
void DigEffectNode::Hide() {
  root().SetVisible(false);
  audio().StopEffect("dig_block");
}

// ---- The map.

MiningSubScene::MiningSubScene(const ScreenContext& context) : SubScene(context) {}
MiningSubScene::~MiningSubScene() = default;

void MiningSubScene::Init() {
  SetRootNode(engine::Make<engine::Node>(engine()));
  auto& backdrop = root().Add<engine::Image>("mining/backdrop.png");
  backdrop.SetAnchor({0, 0});
  backdrop.SetSize(kScreen);
  backdrop.SetZ(-1);
  // Whatever must follow the camera hangs below this node; the backdrop and the panel hang on the
  // root and stay put.
  map_ = &root().Add<engine::Node>();
  map_->SetZ(0);
  // Open cells and the grass edge share this batch, which lies below the two that hold solid
  // blocks.
  empty_batch_ = &map_->Add<BlockBatch>(B);
  empty_batch_->SetZ(1);
  rock_batch_ = &map_->Add<BlockBatch>(B);
  rock_batch_->SetZ(2);
  block_batch_ = &map_->Add<BlockBatch>(B);
  block_batch_->SetZ(2);

  dig_effect_ = std::make_unique<DigEffectNode>(context());
  dig_effect_->Init();
  map_->AddChild(dig_effect_->GetRootNode(), 3);
  ore_icon_ = &map_->Add<engine::Image>();
  ore_icon_->SetZ(4);
  ore_icon_->SetVisible(false);
  emitter_root_ = &map_->Add<engine::Node>();
  emitter_root_->SetZ(5);

  panel_ = std::make_unique<MiningPanel>(context());
  panel_->Init();
  root().AddChild(panel_->GetRootNode(), 1);

  // Fills frames_ and gives the batches their texture. Without it MakeBlock finds no frame and
  // draws nothing.
  FindFrames();
  RegisterEvents();
  RegisterTips();
  touch_listener_ =
      engine().input().dispatcher()->AddMultiTouchListener(root(), [this](std::span<const engine::Touch> touches) {
        // The listener lives as long as its subscription, so this flag is what keeps a hidden map
        // from reacting.
        if (touch_enabled_) OnTouches(touches);
      });
}

// Collects the names of all pictures that the map may draw and keeps the rectangles of those that
// exist. The batches get a single texture, that of the last frame found, so the block pictures
// must all lie in one atlas.
void MiningSubScene::FindFrames() {
  std::vector<std::string> names = {"block/torch"};
  for (int variant = 1; variant <= 3; ++variant) {
    names.push_back("block/grass" + std::to_string(variant));
    names.push_back("block/grass_dark" + std::to_string(variant));
  }
  for (int number = 1; number <= rules::NumberOf(BLOCK_TYPE::doom_lord); ++number) {
    const auto kind = rules::FromNumber<BLOCK_TYPE>(number);
    // Numbers in the range that stand for no block kind are passed over.
    if (!kind) continue;
    if (const auto stem = cc::RANDOM_BLOCK_SPRITE(*kind)) {
      for (int variant = 1; variant <= 3; ++variant) names.push_back(*stem + std::to_string(variant));
    } else if (const auto name = cc::FIX_BLOCK_SPRITE(*kind)) {
      names.push_back(*name);
    }
  }
  std::shared_ptr<engine::Texture> texture;
  for (const std::string& name : names) {
    const engine::Frame frame = engine().pictures().FindFrame(name + ".png");
    // A missing picture is simply not recorded; later lookups then return no frame and the cell
    // keeps what it had.
    if (!frame) continue;
    frames_[name] = frame.rect;
    texture = frame.texture;
  }
  for (BlockBatch* batch : {empty_batch_, rock_batch_, block_batch_}) batch->SetTexture(texture);
}

// Connects the news from the mirror and the marker to the drawing. The handlers also run while the
// map is hidden, hence the checks of IsVisible before a sound.
void MiningSubScene::RegisterEvents() {
  graphic().RegisterEvent([this](const event::ShowNewMiningBlock& news) {
    Mining& mining = *mirrors().mining;
    for (const rules::Block& block : rules::ReadBlockText(news.block_list)) {
      if (const auto kind = rules::FromNumber<BLOCK_TYPE>(block.kind)) MakeBlock(block.cell, *kind);
    }
    // A reply that arrives after the player has left starts no digging sound.
    ShowDigEffect(IsVisible());
    if (!mining.is_discover_golem()) return;
    graphic().DispatchEvent(event::TriggerNoviceGuide{cc::NOVICE_TRIGGER_TYPE::first_discover_golem});
    // Cleared after the guide is triggered, so that the next batch of blocks does not report the
    // same golem again.
    mining.ClearDiscoverGolem();
  });
  graphic().RegisterEvent([this](const event::FinishDigBlock&) { MakeEmptyCurrent(); });
  // TNT ends the dig early, so the marker is first shown afresh from the mirror's new dig time,
  // and then the cell is opened.
  graphic().RegisterEvent([this](const event::FinishUseTnt&) {
    ShowDigEffect(IsVisible());
    MakeEmptyCurrent();
  });
  graphic().RegisterEvent([this](const event::FinishCollectMine& collect) {
    ore_icon_->SetVisible(false);
    dig_effect_->ShowResourceNum(collect.count);
    audio().PlayEffect("collect_mine");
  });
  // The whole mine is replaced, so every sprite goes rather than single cells.
  graphic().RegisterEvent([this](const event::RefreshMiningArea&) { ClearArea(); });
}

void MiningSubScene::ShowDigEffect(bool audible) {
  dig_effect_->Show(CellCentre(mirrors().mining->cur_position()), audible);
}

void MiningSubScene::RegisterTips() {
  for (const auto& [name, tip] : panel_->tips()) {
    tip->SetTouchEnabled(true);
    // The pointer is copied into the handler, because the loop's binding is gone when a touch
    // arrives.
    tip->OnTouch([this, tip = tip](const engine::Touch& touch) { OnTip(*tip, touch); });
  }
}

// A press shrinks the tip and any end restores it, but only a proper lift, not a cancelled touch,
// moves the camera.
void MiningSubScene::OnTip(engine::Widget& tip, const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::kBegan) return tip.SetScale(0.88F);
  if (touch.phase == engine::TouchPhase::kMoved) return;
  tip.SetScale(1);
  if (touch.phase != engine::TouchPhase::kEnded) return;
  audio().PlayEffect("click");
  // The tag names the tip's group and also keys its place in tip_places_.
  const int tag = tip.tag();
  const auto& lists = mirrors().mining->block_coordinates();
  const auto list = lists.find(static_cast<BlockTip>(tag));
  if (list == lists.end() || list->second.empty()) return;
  size_t& place = tip_places_[tag];
  // Places count from 1, and 0 is a fresh map entry. With three blocks, taps visit 1, 2 and 3; the
  // place is then 4, which is past the end and starts over at 1. A list that has shrunk is caught
  // the same way.
  if (place == 0 || place > list->second.size()) place = 1;
  const Cell cell = list->second[place - 1].cell;
  ++place;
  MoveTo(cell);
  panel_->SetCoordinate(cell);
}

// Brings the map in line with the mirror each time it opens. The order matters: sprites must exist
// before the current cell can be opened, and the ore icon is hidden before MakeEmptyCurrent may
// show it again.
void MiningSubScene::Show() {
  root().SetVisible(true);
  // Sprites outlive a Hide, so they are built only on the first visit and after ClearArea.
  if (!has_sprites_) BuildArea();
  ore_icon_->SetVisible(false);
  const Mining& mining = *mirrors().mining;
  MoveTo(mining.cur_position());
  // A dig that is over but whose block is not yet empty has ore waiting, or ended while the map
  // was away. BuildArea draws such a cell as solid, so it is opened here.
  if (mining.GetDigTime().left <= 0 && mining.cur_block_type() != BLOCK_TYPE::empty) MakeEmptyCurrent();
  panel_->Show();
  ShowDigEffect(true);
  // A finger that was down when the map was hidden may never report its lift, so counting starts
  // afresh.
  fingers_ = 0;
  dragging_ = pinching_ = false;
  pinch_anchor_.reset();
  audio().PlayMusic("mining", true);
  ForEachEmitter([](Emitter& emitter) {
    // A tag of -1 marks an emitter that belongs to no block; it must stay stopped.
    if (emitter.tag != -1) emitter.particles->Restart();
  });
  touch_enabled_ = true;
}

void MiningSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  // Touches stop, and emitters are paused but keep their tags, so that Show can restart exactly
  // those on a block.
  touch_enabled_ = false;
  ForEachEmitter([](Emitter& emitter) {
    if (emitter.tag != -1) emitter.particles->Stop();
  });
  panel_->Hide();
  dig_effect_->Hide();
}

// Returns to the map as it was left: no rebuild, no camera move and no reset of the touch state.
void MiningSubScene::ShowQuick() {
  root().SetVisible(true);
  touch_enabled_ = true;
  audio().PlayMusic("mining", true);
}

// Lighter than Hide: the panel and the emitters are left as they are.
void MiningSubScene::HideQuick() {
  root().SetVisible(false);
  touch_enabled_ = false;
  dig_effect_->Hide();
}

void MiningSubScene::Update(double elapsed) {
  panel_->Update(elapsed);
  // Runs whether or not the map is visible, so a dig can end behind another screen.
  dig_effect_->Update(elapsed);
  if (IsVisible()) AttachEmittersInSight();
}

// Keeps under emitter_root_ the emitters whose blocks are near the screen, by comparing the new
// set with the last one.
void MiningSubScene::AttachEmittersInSight() {
  // The cells on the screen, and one more all round.
  const Cell low = ScreenToCell({0, 0});
  const Cell high = ScreenToCell({kScreen.width, kScreen.height});
  const std::pair<Cell, Cell> sight{{low.x - 1, low.y - 1}, {high.x + 1, high.y + 1}};
  // While the camera rests on the same cells there is nothing to do. Whoever changes sparkling_
  // with a new emitter resets sight_ to get past this test.
  if (sight_ == sight) return;
  sight_ = sight;
  std::vector<EmitterRef> next;
  // Both maps are sorted, so the walk starts at the first row and column in sight and stops after
  // the last, without touching the rest of the mine.
  for (auto row = sparkling_.lower_bound(sight.first.y); row != sparkling_.end() && row->first <= sight.second.y;
       ++row) {
    for (auto cell = row->second.lower_bound(sight.first.x);
         cell != row->second.end() && cell->first <= sight.second.x; ++cell)
      next.push_back(cell->second);
  }
  // A stopped emitter stays until its last sparks have faded.
  for (const EmitterRef ref : in_sight_) {
    if (Of(ref).tag != -1 && std::ranges::find(next, ref) == next.end()) Of(ref).particles->RemoveFromParent();
  }
  for (const EmitterRef ref : next) {
    // One that stayed in sight already has a parent and must not be added twice.
    if (Of(ref).particles->parent() == nullptr) emitter_root_->AddChild(Of(ref).particles);
  }
  in_sight_ = std::move(next);
}

int MiningSubScene::SpriteCount() const {
  return empty_batch_->count() + rock_batch_->count() + block_batch_->count();
}

// Draws every cell that the mirror knows, then the grass in row -1, just below the lowest row.
void MiningSubScene::BuildArea() {
  const Mining& mining = *mirrors().mining;
  for (const auto& [y, row] : mining.GetBlockList().rows()) {
    for (const auto& [x, kind] : row) MakeBlock({x, y}, kind);
  }
  for (int x = kGrassFrom; x <= kGrassTo; ++x) {
    // Grass is dark below an opened cell. A cell that the mirror does not know counts as closed.
    const bool open = mining.GetBlockType(x, 0) == BLOCK_TYPE::empty;
    if (const auto frame = RandomFrame(open ? "block/grass_dark" : "block/grass"))
      empty_batch_->Set({x, -1}, {*frame});
  }
  has_sprites_ = true;
}

// Picks one of three variants, numbered 1 to 3, and returns nothing if that picture was not found.
std::optional<engine::Rect> MiningSubScene::RandomFrame(const std::string& stem) {
  const auto frame = frames_.find(stem + std::to_string(engine().random().Int(1, 3)));
  if (frame == frames_.end()) return std::nullopt;
  return frame->second;
}

std::optional<engine::Rect> MiningSubScene::EmptyFrame() {
  // A roll of 1 to 5 gives the first picture, 6 to 20 the second and the other 80 the third. From
  // depth 100 on, a roll of 1 becomes a torch, about one tunnel cell in a hundred.
  const int r = engine().random().Int(1, 100);
  std::string name = r <= 5 ? "block/empty1" : r <= 20 ? "block/empty2" : "block/empty3";
  // Deep tunnels are lit now and then.
  if (mirrors().mining->GetDepth() >= 100 && r == 1) name = "block/torch";
  const auto frame = frames_.find(name);
  if (frame == frames_.end()) return std::nullopt;
  return frame->second;
}

// Draws or redraws one cell. Without a frame it returns before touching the batches, so the old
// sprite survives.
void MiningSubScene::MakeBlock(Cell cell, BLOCK_TYPE kind) {
  std::optional<engine::Rect> frame;
  if (kind == BLOCK_TYPE::empty) {
    frame = EmptyFrame();
  } else if (const auto fixed = cc::FIX_BLOCK_SPRITE(kind)) {
    if (const auto found = frames_.find(*fixed); found != frames_.end()) frame = found->second;
  } else if (const auto stem = cc::RANDOM_BLOCK_SPRITE(kind)) {
    frame = RandomFrame(*stem);
  }
  if (!frame) return;
  // A cell that changed kind leaves the batch that it was in.
  for (BlockBatch* batch : {empty_batch_, rock_batch_, block_batch_}) batch->Take(cell);
  BlockBatch& batch = kind == BLOCK_TYPE::empty  ? *empty_batch_
                      : kind == BLOCK_TYPE::rock ? *rock_batch_
                                                 : *block_batch_;
  BlockBatch::Sprite sprite{*frame};
  // The sterling test comes first, so a kind that passed both would get the sterling effect.
  const Sparkle sparkle = cc::STERLING_BLOCK(kind) ? Sparkle::kSterling
                          : cc::BETTER_BLOCK(kind) ? Sparkle::kBetter
                                                   : Sparkle::kNone;
  if (sparkle != Sparkle::kNone) {
    // An emitter is reused only when it has no block and its last sparks are out; otherwise the
    // pool grows.
    std::vector<Emitter>& pool = Pool(sparkle);
    // One that still belongs to a block is only paused while the map is hidden.
    auto free = std::ranges::find_if(
        pool, [](const Emitter& emitter) { return emitter.tag == -1 && !emitter.particles->active(); });
    if (free == pool.end()) {
      pool.push_back({engine::Make<engine::Particles>(
          engine(), sparkle == Sparkle::kSterling ? kSterlingEffect : kBetterEffect)});
      free = pool.end() - 1;
    }
    // The tag is the place in the pool plus one, so the first emitter gets 1. Pools never shrink,
    // which keeps tags valid.
    free->tag = static_cast<int>(free - pool.begin()) + 1;
    free->cell = cell;
    // It joins the screen when its block comes into sight.
    free->particles->RemoveFromParent();
    // Stored as pool and index, not as a pointer, because a growing vector may move its emitters.
    sparkling_[cell.y][cell.x] = {sparkle, static_cast<size_t>(free->tag - 1)};
    // Forces the next update to look again even if the camera has not moved.
    sight_.reset();
    free->particles->SetPosition(CellCentre(cell));
    free->particles->Restart();
    // The sprite carries the tag so that MakeEmptyCurrent can find the emitter again.
    sprite.tag = free->tag;
  }
  batch.Set(cell, sprite);
}

// Turns the current cell into tunnel and shows the ore that is left in it. It may run again for
// the same cell: no solid sprite is found then, and only the ore icon is set.
void MiningSubScene::MakeEmptyCurrent() {
  const Mining& mining = *mirrors().mining;
  const Cell cell = mining.cur_position();
  const BLOCK_TYPE kind = mining.cur_block_type();
  // Taking the sprite out of its solid batch and putting it into the empty one below changes its
  // layer as well as its picture.
  std::optional<BlockBatch::Sprite> sprite = block_batch_->Take(cell);
  if (!sprite) sprite = rock_batch_->Take(cell);
  if (sprite) {
    if (const auto frame = EmptyFrame()) sprite->source = *frame;
    // Only cells of row 0 touch the grass, and only these columns have any.
    if (cell.y == 0 && cell.x >= kGrassFrom && cell.x <= kGrassTo) {
      if (BlockBatch::Sprite* grass = empty_batch_->Find({cell.x, -1})) {
        if (const auto frame = RandomFrame("block/grass_dark")) grass->source = *frame;
      }
    }
    if (cc::STERLING_BLOCK(kind) || cc::BETTER_BLOCK(kind)) {
      std::vector<Emitter>& pool = Pool(cc::STERLING_BLOCK(kind) ? Sparkle::kSterling : Sparkle::kBetter);
      // The tag is checked against the pool before it serves as an index; tag 1 is element 0.
      if (sprite->tag >= 1 && sprite->tag <= std::ssize(pool)) {
        Emitter& emitter = pool[sprite->tag - 1];
        emitter.tag = -1;
        // Stopped but not detached, so the last sparks can fade; the tag of -1 tells
        // AttachEmittersInSight to leave it in place.
        emitter.particles->Stop();
        if (const auto row = sparkling_.find(cell.y); row != sparkling_.end()) row->second.erase(cell.x);
      }
      sprite->tag = -1;
    }
    empty_batch_->Set(cell, *sprite);
  }
  if (kind == BLOCK_TYPE::empty) return;
  // A resource id of 0 means that the block yields nothing to collect. Otherwise the icon stays
  // over the cell until FinishCollectMine hides it.
  const int ore = tables().Block(kind).output_resource_id;
  if (ore == 0) return;
  const auto type = rules::FromNumber<rules::RESOURCE_TYPE>(ore);
  if (!type) return;
  ore_icon_->SetPicture(tables().Resource(*type).icon);
  ore_icon_->SetPosition(CellCentre(cell));
  ore_icon_->SetVisible(true);
}

// Forgets all that was drawn and returns the emitters to their pools. A visible map is rebuilt at
// once through Show, which also takes the camera back to the current cell; a hidden one waits for
// its next Show.
void MiningSubScene::ClearArea() {
  has_sprites_ = false;
  tip_places_.clear();
  sparkling_.clear();
  sight_.reset();
  for (BlockBatch* batch : {empty_batch_, rock_batch_, block_batch_}) batch->RemoveAllSprites();
  ForEachEmitter([](Emitter& emitter) {
    if (emitter.tag == -1) return;
    emitter.tag = -1;
    emitter.particles->Stop();
  });
  if (IsVisible()) Show();
}

// Visits the free emitters too, so visitors have to test the tag themselves.
void MiningSubScene::ForEachEmitter(const std::function<void(Emitter&)>& visit) {
  for (std::vector<Emitter>* pool : {&better_, &sterling_}) {
    for (Emitter& emitter : *pool) visit(emitter);
  }
}

// ---- The camera.

void MiningSubScene::MoveTo(Cell cell) {
  const float step = B * block_scale_;
  // Puts the cell in the middle of the screen, except that the height is capped: for a cell in row
  // 0 the map's origin goes no higher than 224, so the ground stays low on the screen.
  map_->SetPosition({kScreen.width / 2 - static_cast<float>(cell.x) * step,
                     std::min(kScreen.height / 2 - static_cast<float>(cell.y) * step, kHighestY)});
}

// Half a step is taken into account because cells are centred on their points. With the map at (0,
// 0) and zoom 1, the point (100, 100) gives ceil(72 / 56) = 2 and floor(128 / 56) = 2. On an exact
// border, x goes to the lower cell and y to the upper one.
Cell MiningSubScene::ScreenToCell(engine::Vec2 point) const {
  const float step = B * block_scale_;
  const engine::Vec2 origin = map_->position();
  return {static_cast<int>(std::ceil((point.x - origin.x - step / 2) / step)),
          static_cast<int>(std::floor((point.y - origin.y + step / 2) / step))};
}

// Gives the cell's centre on the screen, the reverse of ScreenToCell.
engine::Vec2 MiningSubScene::CellToScreen(Cell cell) const {
  const float step = B * block_scale_;
  return map_->position() + engine::Vec2(static_cast<float>(cell.x) * step, static_cast<float>(cell.y) * step);
}

// ---- Touches.

void MiningSubScene::OnTouches(std::span<const engine::Touch> touches) {
  if (touches.empty()) return;
  // The first touch's phase stands for the whole group.
  switch (touches.front().phase) {
    case engine::TouchPhase::kBegan: return TouchesBegan(touches);
    case engine::TouchPhase::kMoved: return TouchesMoved(touches);
    case engine::TouchPhase::kEnded: return TouchesEnded(touches, false);
    // A cancelled touch is a lift that taps nothing.
    case engine::TouchPhase::kCancelled: return TouchesEnded(touches, true);
  }
}

// The first finger sets the start of a possible drag or tap; later ones set the distance that the
// first pinch move is compared with.
void MiningSubScene::TouchesBegan(std::span<const engine::Touch> touches) {
  fingers_ += static_cast<int>(touches.size());
  if (fingers_ == 1) {
    drag_start_ = touches.front().location;
    pinch_distance_ = 0;
    panel_->SetCoordinate(ScreenToCell(drag_start_));
  } else if (services().system.isIOS()) {
    if (touches.size() >= 2) pinch_distance_ = Distance(touches[0].location, touches[1].location);
  } else {
    // Here the second finger is measured against the place where the first one landed.
    pinch_distance_ = Distance(drag_start_, touches.front().location);
  }
}

void MiningSubScene::TouchesMoved(std::span<const engine::Touch> touches) {
  if (touches.size() == 1) {
    // After a pinch, the finger that remains does not drag; the flag holds until the last one is
    // lifted.
    if (pinching_) return;
    const engine::Vec2 point = touches.front().location;
    if (!dragging_) {
      const engine::Vec2 moved = point - drag_start_;
      // A finger may tremble by less than 15 points on both axes and still count as a tap: (10,
      // 14) does, (15, 0) starts a drag.
      if (std::abs(moved.x) < kDragThreshold && std::abs(moved.y) < kDragThreshold) return;
      dragging_ = true;
      // Dragging counts from here, not from the start, so the map does not jump by the threshold.
      drag_last_ = point;
      return;
    }
    engine::Vec2 position = map_->position() + (point - drag_last_);
    position.y = std::min(position.y, kHighestY);
    map_->SetPosition(position);
    drag_last_ = point;
    return;
  }
  const engine::Vec2 a = touches[0].location;
  const engine::Vec2 b = touches[1].location;
  // Fixed at the first move of a pinch: the cell between the fingers then stays at that screen
  // point for the whole gesture.
  if (!pinch_anchor_) {
    const engine::Vec2 middle = (a + b) * 0.5F;
    pinch_anchor_ = {middle, ScreenToCell(middle)};
  }
  pinching_ = true;
  dragging_ = false;
  const float distance = Distance(a, b);
  // Each event changes the zoom by one step, however far the fingers moved, and stays between the
  // two limits.
  if (distance > pinch_distance_) block_scale_ = std::min(kMaxZoom, block_scale_ + kZoomStep);
  if (distance < pinch_distance_) block_scale_ = std::max(kMinZoom, block_scale_ - kZoomStep);
  // Steps of 0.05 that add up stay on their grid.
  block_scale_ = std::round(block_scale_ * 20) / 20;
  pinch_distance_ = distance;
  map_->SetScale(block_scale_);
  const auto& [middle, cell] = *pinch_anchor_;
  const float step = B * block_scale_;
  // Solves for the map position that puts the anchor cell back at the middle. At zoom 1.05 a step
  // is 58.8, so cell (2, 1) needs the map at the middle less (117.6, 58.8).
  map_->SetPosition(middle - engine::Vec2(static_cast<float>(cell.x) * step, static_cast<float>(cell.y) * step));
}

void MiningSubScene::TouchesEnded(std::span<const engine::Touch> touches, bool cancelled) {
  // Show may have set the count to 0 with a finger still down, so its lift must not take it below
  // 0.
  fingers_ = std::max(0, fingers_ - static_cast<int>(touches.size()));
  // Tested before the flags are cleared below; otherwise the end of a drag would count as a tap.
  if (!cancelled && touches.size() == 1 && !dragging_ && !pinching_) Tapped(touches.front().location);
  if (fingers_ > 0) return;
  dragging_ = pinching_ = false;
  pinch_anchor_.reset();
}

// Either asks first or digs at once, depending on the block under the finger. Cells that the
// mirror does not know are ignored.
void MiningSubScene::Tapped(engine::Vec2 point) {
  const Cell cell = ScreenToCell(point);
  Mining& mining = *mirrors().mining;
  const auto kind = mining.GetBlockType(cell.x, cell.y);
  if (!kind) return;
  if (*kind == BLOCK_TYPE::rock_purple_gold) {
    return OpenPanel(screen::ConfirmMsgbox{
        .mode = cc::CONFIRM_MSGBOX_MODE::destroy_rock_purple, .data1 = cell.x, .data2 = cell.y});
  }
  const rules::MiningDigInfoRow& row = tables().Block(*kind);
  const int first_time = row.need_time.front();
  // The cell is captured by value and the mirror fetched anew, because a message box may run this
  // long after Tapped has returned.
  const auto dig = [this, cell] {
    if (mirrors().mining->DigOrCollectBlock(cell.x, cell.y)) panel_->CheckGolem();
  };
  // Asks only for a first time from 2 to 999998, and not when the tap would merely collect. The
  // text gets the time divided by 60, so 90 reads as 1.5.
  if (first_time > 1 && first_time < 999999 && !mining.IsCollect(cell.x, cell.y)) {
    return OpenPanel(screen::AlertMsgboxPanel{
        i18n().Get("mining_dig_time_title"), i18n().Format("mining_dig_time", {row.name, first_time / 60.0}), dig});
  }
  dig();
}

}  // namespace game
