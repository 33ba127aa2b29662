#pragma once

// The in-house widget library: this file's touch area, with its geometry, timers and effects, and the
// names of the game's pictures; the labels, digit numbers and badges of q_label.h; and the rich-text
// box and edit box of q_text.h. It is the game's own kit beside the engine's widgets, which know no
// game: lower camel case operations, constants in capitals, and hooks that a user replaces one by one.
// Its use here is the touch area, for layers whose touches must not follow the engine's button rules:
// one that swallows every touch, or one that lets each touch go on to the list or grid beneath it.
// Kept whole and held by its tests, it offers any screen its other parts the day it needs them.
//
// Which screens use which part, all of them the touch area and its hooks:
//   - the login panel's tap-to-continue layer (swallowing, `onClicked`) and the corner that counts
//     taps to the test switch (`onClicked`);
//   - the settings box's language list, an area over each row that lets the list scroll on
//     (`isTouchInNode`, `onTouchBegan`, `onTouchMoved`, `onTouchEnded`);
//   - the formation editor's swipe overlay over its slots, and the mercenary page's slide area in
//     library mode (`onTouchBegan`, `onTouchMoved`, `onTouchEnded`, `onTouchCancelled`).
// The timers, effects, colours, fonts and picture names serve no screen. The gallery's widgets page
// shows the labels, numbers, badge, rich text, edit box and grey look; tests/widgets holds the labels,
// the rich text and the effects, and tests/world the touch area, its geometry and the names.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/base/color.h"
#include "engine/base/scheduler.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/node.h"

namespace game {

class AudioManager;
class GuideManager;
class ShaderManager;

// A bare touch area with hooks of its own, for overlays and tap-anywhere layers, and the small
// geometry that the older widget code was written against. Unlike the engine's widgets it asks only
// its own visible flag, and tells no list above it of its touches. With the default hooks, a touch
// that never strays 60 points from where it began inside the area is a click.
//
// Edges and centres read the anchor and the unscaled size; scale and rotation count nowhere here.
//
// It also carries the library's timed calls and canned effects: shakes for hits, an endless hop, a
// springy press that clicks late, and a grey look. They are built from the engine's actions, so they
// stop with the node.
class QWidget : public engine::Node {
 public:
  using Color = engine::Color;
  using Vec2 = engine::Vec2;

  static constexpr int ZORDER_TASK = 100000;
  static constexpr int ZORDER_UI = 120000;
  static constexpr int ZORDER_DIALOG = 150000;
  static constexpr int ZORDER_GUIDE = 200000;

  static constexpr int FONT_SIZE_TITLE = 24;
  static constexpr int FONT_SIZE_PLAIN = 20;
  static constexpr int SIZE_TITLE = 24;
  static constexpr int SIZE_STROKESYSTEM = 20;
  static constexpr int SIZE_SYSTEM = 22;
  static constexpr int SIZE_SYSTEMSTROKE = 2;
  static constexpr Color FONT_COLOR_TITLE{255, 255, 255, 255};
  static constexpr Color FONT_COLOR_TITLE_BG{0, 0, 0, 255};
  static constexpr Color FONT_COLOR_PLAIN{255, 255, 255, 255};

  static constexpr engine::Size STD_DESIGN_SIZE{960, 640};
  static constexpr float STD_DESIGN_WIDTH = 960;
  static constexpr float STD_DESIGN_HEIGHT = 640;

  // 70 % and 85 % of full, rounded down.
  static constexpr int WINDOW_ALPHA = 255;
  static constexpr int T1_ALPHA = 178;
  static constexpr int BUTTON_ALPHA = 216;
  static constexpr int LISTITEM_ALPHA = 216;
  static constexpr int T2_ALPHA = 178;
  static constexpr int PANELS_ALPHA = 255;

  static constexpr int ACTION_TAG_JUMP = 100;
  static constexpr int ACTION_TAG_POP = 200;
  static constexpr int ACTION_TAG_POPCLOSE = 300;
  static constexpr int ACTION_TAG_SHAKE = 400;

  static constexpr float TOUCH_MOVE_CANCELED_DIS = 60;
  static constexpr int DEFAULT_DORDER = 0;

  static constexpr Color COLOR_TITLE_BG{111, 0, 0, 255};
  static constexpr Color COLOR_TITLE{254, 255, 170, 255};
  static constexpr Color COLOR_MASK{0, 0, 0, 128};
  static constexpr Color OUTLINE_CLR_INPUT{154, 91, 60, 255};
  static constexpr Color COLOR_TEXT{128, 0, 0, 255};
  static constexpr Color COLOR_REDCOLOR{179, 50, 0, 255};
  static constexpr Color COLOR_SYSTEMCHAT{255, 242, 27, 255};
  static constexpr Color COLOR_GANGCHAT{51, 255, 56, 255};
  static constexpr Color COLOR_WORDCHAT{168, 159, 237, 255};
  static constexpr Color COLOR_WORDSCHAT{255, 131, 245, 255};
  static constexpr Color COLOR_TITLESTROKE{111, 0, 0, 255};
  static constexpr Color COLOR_GREENSTROKE{0, 51, 99, 255};
  static constexpr Color COLOR_BLUESTROKE{22, 74, 0, 255};
  static constexpr Color COLOR_WHITE{255, 255, 255, 255};
  static constexpr Color COLOR_GREEN{112, 233, 112, 255};
  static constexpr Color COLOR_BLUE{111, 187, 249, 255};
  static constexpr Color COLOR_PURPLE{199, 63, 255, 255};
  static constexpr Color COLOR_RED{253, 77, 79, 255};
  static constexpr Color COLOR_ORANGE{255, 168, 0, 255};
  static constexpr Color COLOR_YELLOW{255, 255, 0, 255};
  static constexpr Color COLOR_GRAY{118, 122, 110, 255};
  // Green, whatever its name says: the old screens that asked for it expect green.
  static constexpr Color COLOR_BLACK{0, 255, 0, 255};
  static constexpr Color COLOR_YELLOWY{255, 255, 124, 255};
  static constexpr Color COLOR_GOLD{251, 191, 11, 255};
  static constexpr Color COLOR_BRIGHTBLUE{0, 252, 252, 255};

  static constexpr Vec2 ANCHOR_TOPLEFT{0, 1};
  static constexpr Vec2 ANCHOR_TOPRIGHT{1, 1};
  static constexpr Vec2 ANCHOR_BOTTOMLEFT{0, 0};
  static constexpr Vec2 ANCHOR_BOTTOMRIGHT{1, 0};
  static constexpr Vec2 ANCHOR_TOPCENTER{0.5F, 1};
  static constexpr Vec2 ANCHOR_BOTTOMCENTER{0.5F, 0};
  static constexpr Vec2 ANCHOR_LEFTCENTER{0, 0.5F};
  static constexpr Vec2 ANCHOR_RIGHTCENTER{1, 0.5F};
  static constexpr Vec2 ANCHOR_CENTER{0.5F, 0.5F};
  static constexpr Vec2 DEFAULT_ANCHOR_POINT{0.5F, 0.5F};

  // The touch sound of button-like areas.
  static constexpr char RES_SOUND_BUTTON[] = "click";

  // The font names, which differ on Android.
  struct Fonts {
    std::string simhei;
    std::string pangwa;
    // Empty: the platform's own.
    std::string system;
    std::string title;
    std::string plain;
  };
  static Fonts FontsFor(bool is_android);

  // A centred, empty area of that size.
  explicit QWidget(engine::Engine& engine, engine::Size size = {});

  // The content box: the size less the borders, and its corners and mid-points.
  struct ContentBox {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    float width = 0;
    float height = 0;
    Vec2 topleft{0, 0};
    Vec2 topright{0, 0};
    Vec2 bottomleft{0, 0};
    Vec2 bottomright{0, 0};
    Vec2 center{0, 0};
    Vec2 topcenter{0, 0};
    Vec2 bottomcenter{0, 0};
    Vec2 leftcenter{0, 0};
    Vec2 rightcenter{0, 0};
  };
  const ContentBox& content() const { return content_; }
  void setBorderTop(float top);
  void setBorderBottom(float bottom);
  void setBorderLeft(float left);
  void setBorderRight(float right);
  void setBorder(float top, float bottom, float left, float right);
  // Works the box out again from the size and the borders.
  void space();

  float w() const { return size().width; }
  float h() const { return size().height; }
  void w(float width) { SetSize({width, h()}); }
  void h(float height) { SetSize({w(), height}); }
  float x() const { return position().x; }
  float y() const { return position().y; }
  void moveBy(float dx, float dy) { SetPosition(position() + Vec2{dx, dy}); }
  void moveByX(float dx) { moveBy(dx, 0); }
  void moveByY(float dy) { moveBy(0, dy); }
  void moveTo(float to_x, float to_y) { moveBy(to_x - x(), to_y - y()); }
  void moveToX(float to_x) { moveByX(to_x - x()); }
  void moveToY(float to_y) { moveByY(to_y - y()); }
  // The position in three coordinates; the third is the z-order.
  void pos3d(float to_x, float to_y, int to_z);
  void cfg(float to_x, float to_y, float anchor_x, float anchor_y, float width, float height);
  // The own rectangle in world points, unscaled.
  engine::Rect getWorldRect() const;
  // The size of that picture as it stands.
  engine::Size getResSize(const std::string& name) const;

  void tl() { SetAnchor(ANCHOR_TOPLEFT); }
  void tr() { SetAnchor(ANCHOR_TOPRIGHT); }
  void bl() { SetAnchor(ANCHOR_BOTTOMLEFT); }
  void br() { SetAnchor(ANCHOR_BOTTOMRIGHT); }
  void tc() { SetAnchor(ANCHOR_TOPCENTER); }
  void bc() { SetAnchor(ANCHOR_BOTTOMCENTER); }
  void lc() { SetAnchor(ANCHOR_LEFTCENTER); }
  void rc() { SetAnchor(ANCHOR_RIGHTCENTER); }
  void c() { SetAnchor(ANCHOR_CENTER); }
  void setDefaultAnchor() { SetAnchor(DEFAULT_ANCHOR_POINT); }
  static bool pointEqual(Vec2 p, Vec2 q) { return p.x == q.x && p.y == q.y; }

  // Edges in the parent, for the nine named anchors; any other anchor counts as the bottom right.
  float left() const;
  float right() const;
  float top() const;
  float bottom() const;
  Vec2 center() const;
  float centerX() const { return center().x; }
  float centerY() const { return center().y; }
  Vec2 topLeft() const { return {left(), top()}; }
  Vec2 topRight() const { return {right(), top()}; }
  Vec2 bottomLeft() const { return {left(), bottom()}; }
  Vec2 bottomRight() const { return {right(), bottom()}; }

  // Colours held as one number, AARRGGBB.
  static uint8_t getAlphaComponent(uint32_t c) { return static_cast<uint8_t>(c >> 24); }
  static uint8_t getRedComponent(uint32_t c) { return static_cast<uint8_t>(c >> 16); }
  static uint8_t getGreenComponent(uint32_t c) { return static_cast<uint8_t>(c >> 8); }
  static uint8_t getBlueComponent(uint32_t c) { return static_cast<uint8_t>(c); }
  static Color toC4B(uint32_t c) {
    return {getRedComponent(c), getGreenComponent(c), getBlueComponent(c), getAlphaComponent(c)};
  }
  static Color toC3B(uint32_t c) { return toC4B(c).WithAlpha(255); }

  void add(std::shared_ptr<engine::Node> child, int z = DEFAULT_DORDER, int tag = kNoTag);
  // A node that the widget keeps, and may drop again.
  void setInst(std::shared_ptr<engine::Node> node) { inst_ = std::move(node); }
  engine::Node* inst() const { return inst_.get(); }
  void removeInst();
  // The running scene's first child, or the scene itself when it has none.
  engine::Node* getDefaultContainer() const;
  // A new area of this one's size that shows a picture of it and all it holds, drawn once as they
  // stand now: later changes to this one do not reach it.
  std::shared_ptr<QWidget> getRenderNode();
  // Drops the pictures that no node holds; the second says so on the console first.
  void gc();
  void gc2();

  // Timers of the area's own, one for each name: scheduling a name again replaces its timer. An
  // interval of 0 is every frame. They end with the area, so none can call into a dead one. One
  // that starts paused is held, and never fires. The entry's id comes back; nothing for no tick.
  std::optional<int> scheduleFunc(const std::string& name, engine::Scheduler::Tick tick, double interval,
                                  bool paused = false);
  void unscheduleFunc(const std::string& name) { timers_.erase(name); }
  bool isScheduled(const std::string& name) const { return timers_.contains(name); }
  // Calls the work once, after the delay. A second one before the first has run takes its place.
  void scheduleFuncOnce(std::function<void()> work, double delay, bool paused = false);

  // Listens on the dispatcher that is current now. Switched on again, it replaces its listener.
  void setEnableTouch(bool on, bool swallow = false);
  bool touchEnabled() const { return static_cast<bool>(touch_listener_); }
  // Played through that player as a touch begins inside the area.
  void setOnTouchEffect(std::string sound, AudioManager& player);
  void setDefaultEffect(AudioManager& player) { setOnTouchEffect(RES_SOUND_BUTTON, player); }
  const std::optional<std::string>& onTouchEffect() const { return touch_effect_; }
  // Every finger of an event at once, with no hit test and no swallowing.
  void setEnableMultiTouch(bool on);
  // Readings of the accelerometer go to `onAccelerated` while on; switching it on or off switches
  // the phone's accelerometer too.
  void setEnableAccelerometer(bool on);
  // Calls the lifecycle hooks below as the area joins and leaves the running scene, and as it is
  // released. Scenes change at once here, so a transition ends as it starts.
  void setEnableNodeEvent(bool on);

  // Where the current touch began, in world points, and whether it may still become a click.
  Vec2 initpos() const { return initpos_; }
  bool enable() const { return enable_; }
  bool isUsing() const { return is_using_; }
  void setUsing(bool using_now) { is_using_ = using_now; }
  // A press mask that a button-like area shows while held; a cancelled or fired click removes it.
  void setMask(std::shared_ptr<engine::Node> mask) { mask_ = std::move(mask); }
  engine::Node* mask() const { return mask_.get(); }
  // Ends a would-be click once the finger has gone 60 points from its start along either axis.
  bool isCancelClickEvent(const engine::Touch& touch);

  // Each may be replaced. A touch that the system cancels calls only `onTouchCancelled`.
  // The default records where the touch began.
  std::function<bool(const engine::Touch&)> isTouchInNode;
  // Answers whether the widget takes the touch.
  std::function<bool(const engine::Touch&)> onTouchBegan;
  std::function<void(const engine::Touch&)> onTouchMoved;
  std::function<void(const engine::Touch&)> onTouchEnded;
  std::function<void()> onClicked;
  std::function<void(const engine::Touch&)> onTouchCancelled;
  std::function<void(std::span<const engine::Touch>)> onTouchesBegan;
  std::function<void(std::span<const engine::Touch>)> onTouchesMoved;
  std::function<void(std::span<const engine::Touch>)> onTouchesEnded;
  std::function<void()> onEnter;
  std::function<void()> onExit;
  std::function<void()> onEnterTransitionFinish;
  std::function<void()> onExitTransitionStart;
  std::function<void()> onCleanup;
  // The default says on the console what it was told. Units of gravity, and seconds.
  std::function<void(double x, double y, double z, double timestamp)> onAccelerated;
  // Focus is none of this area's business: by default these do nothing.
  std::function<void(bool focused)> setFocus;
  std::function<void(engine::Node* item, int index)> onGotFocus;
  std::function<void(engine::Node* item, int index)> onLostFocus;

  // Calls `function` after `delay` seconds, then every `interval` seconds if it is above 0. Only the
  // last one started is remembered, for `stopCallFunc`.
  void runCallFunc(std::function<void()> function, double delay, double interval = 0);
  void stopCallFunc();
  // Calls `function` once after `delay`, carried by a throw-away node under `parent`.
  static void startFunc(std::function<void()> function, double delay, engine::Node& parent);

  void pop(engine::Node& owner);
  // Fades in over a second, in the middle of the screen, as the guide's newest element; the widget
  // must already be in the scene.
  void show(GuideManager& guide);
  void popClose();

  // Eight quick steps sideways and back.
  void shake();
  // A heavy shake of `amplitude` points across, and more up and down on a tall screen.
  void crit2(float amplitude);
  void jump(bool on);
  // Springs to `scale`; 0.1 seconds in, clicks if `click` and the touch was not given up.
  void scaleTo(double duration, float scale, bool click);
  // The widget's own pictures in grey, or as they are.
  void gray(const ShaderManager& shaders);
  void normal();

  bool isShaking = false;
  bool jumping = false;
  float initx = 0;
  float inity = 0;
  std::optional<float> oldScale;
  bool isDeath = false;

 private:
  // Each timed call has a tag of its own, so that stopping one leaves the others.
  int call_func_tag_ = 0;
  int next_call_func_tag_ = 1000;
  ContentBox content_;
  struct Entry {
    int id;
    engine::Subscription timer;
  };
  std::map<std::string, Entry> timers_;
  engine::Subscription once_;
  std::shared_ptr<engine::Node> inst_;
  std::shared_ptr<engine::Node> mask_;
  Vec2 initpos_{0, 0};
  bool enable_ = false;
  bool is_using_ = false;
  std::optional<std::string> touch_effect_;
  AudioManager* touch_effect_player_ = nullptr;
  engine::Subscription touch_listener_;
  engine::Subscription multi_touch_listener_;
  engine::Subscription acceleration_listener_;
};

// Picture and animation names of characters, items and stages, for code that names them by number.
// A negative id stands for the player's own character.
struct ResourceNames {
  struct Look {
    int job = 0;
    int sex = 0;
  };
  // The signed-in player's.
  Look player;

  std::string getHeadResName(int id) const;
  static std::string getHeadResName(int job, int sex);
  std::string getPortraitResName(int id) const;
  static std::string getPortraitResName(int job, int sex);
  static std::string getRoleResName(int a, int b);
  static std::string getItemResName(int icon_id);
  static std::string getFaceResName(int face_id);
  std::string getCtnResName(int icon_id) const;
  static std::string getBgResName(int image_id);
  static std::string getBgResBg(int image_id);
  static std::string getBgResFg(int image_id);
  static std::string getBgResMid(int image_id);
};

}  // namespace game
