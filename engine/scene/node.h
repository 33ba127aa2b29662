#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

class Canvas;
class Engine;
struct Action;

// A place in the scene graph. Children stand in their parent's rectangle, counted from its bottom
// left, and are drawn by z: below 0 behind the parent; of two with the same z, the one whose z was
// set last lies on top.
//
// Nodes are made with `Make` or `Add` and shared. One that loses its last owner is destroyed at the
// end of the frame, so a callback may remove the very node that called it.
class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(Engine& engine);
  virtual ~Node();
  Node& operator=(const Node&) = delete;

  Engine& engine() const { return engine_; }

  // Identity.
  const std::string& name() const { return own_.name; }
  void SetName(std::string name) { own_.name = std::move(name); }
  int tag() const { return own_.tag; }
  void SetTag(int tag) { own_.tag = tag; }
  // The file that this subtree came from; a failed `Find` names it.
  const std::string& SourceFile() const;
  void SetSourceFile(std::string file) { own_.source_file = std::move(file); }

  // Place. The anchor is the part of the size, 0 to 1, that lies at the position.
  Vec2 position() const { return own_.position; }
  void SetPosition(Vec2 position) { own_.position = position; }
  void SetX(float x) { own_.position.x = x; }
  void SetY(float y) { own_.position.y = y; }
  Vec2 anchor() const { return own_.anchor; }
  void SetAnchor(Vec2 anchor) { own_.anchor = anchor; }
  Size size() const { return own_.size; }
  virtual void SetSize(Size size) { own_.size = size; }
  Vec2 scale() const { return own_.scale; }
  void SetScale(Vec2 scale) { own_.scale = scale; }
  void SetScale(float scale) { own_.scale = Vec2(scale); }
  // Degrees, clockwise.
  float rotation() const { return own_.rotation; }
  void SetRotation(float degrees) { own_.rotation = degrees; }
  int z() const { return own_.z; }
  void SetZ(int z);

  Transform ToParent() const;
  Transform ToWorld() const;
  Vec2 ToWorld(Vec2 local) const { return ToWorld().Apply(local); }
  Vec2 ToLocal(Vec2 world) const { return ToWorld().Inverse().Apply(world); }
  Rect Bounds() const { return ToParent().Apply(Rect::Of(size())); }
  Rect WorldBounds() const { return ToWorld().Apply(Rect::Of(size())); }

  // Looks. `visible` is this node's own flag; `IsShown` also asks its ancestors and the stage.
  bool visible() const { return own_.visible; }
  void SetVisible(bool visible) { own_.visible = visible; }
  bool IsShown() const;
  Color color() const { return own_.color; }
  void SetColor(Color color) { own_.color = color.WithAlpha(255); }
  // 0 to 255.
  float opacity() const { return own_.opacity; }
  void SetOpacity(float opacity) { own_.opacity = opacity; }
  // Whether children are multiplied by this node's colour, or opacity. Both start on.
  void SetCascadeColor(bool on) { own_.cascades_color = on; }
  void SetCascadeOpacity(bool on) { own_.cascades_opacity = on; }
  // Whether children are cut off at this node's rectangle, for the eye and for touches.
  bool clips() const { return own_.clips; }
  void SetClips(bool clips) { own_.clips = clips; }

  // Family. A child that has a parent is taken from it.
  Node* parent() const { return parent_; }
  // In drawing order.
  const std::vector<std::shared_ptr<Node>>& children() const;
  void AddChild(std::shared_ptr<Node> child);
  void AddChild(std::shared_ptr<Node> child, int z);
  template <class T, class... Arguments>
  T& Add(Arguments&&... arguments);
  void RemoveFromParent();
  void RemoveAllChildren();

  // The nearest descendant of that name; "title/name" looks for "name" below "title".
  Node* FindOrNull(std::string_view path) const;
  // Throws unless there is one, and of that type.
  template <class T = Node>
  T& Find(std::string_view path) const {
    T* found = dynamic_cast<T*>(FindOrNull(path));
    if (found == nullptr) FailToFind(path);
    return *found;
  }
  // This node, then its descendants.
  void ForEachNode(const std::function<void(Node&)>& visit);

  // Orders any two nodes of one scene by which is drawn first.
  using DrawOrder = std::vector<std::pair<int, uint64_t>>;
  DrawOrder GetDrawOrder() const;

  // Life. A node runs while it is part of the running scene; only then do its actions advance.
  bool running() const { return running_; }
  void OnEnter(std::function<void()> handler) { on_enter_ = std::move(handler); }
  void OnExit(std::function<void()> handler) { on_exit_ = std::move(handler); }
  // Runs once the node has lost its last owner, at the end of the frame, just before it goes.
  void OnCleanup(std::function<void()> handler) { on_cleanup_ = std::move(handler); }

  static constexpr int kNoTag = -1;
  void RunAction(const Action& action, int tag = kNoTag);
  bool HasAction(int tag) const;
  void StopAction(int tag);
  void StopAllActions();

  // Draws the subtree. `inherited` is the colour and opacity that the parent passes down.
  void Visit(Canvas& canvas, const Transform& parent_to_world, Color inherited);

  // Takes over a new node. Use `Make`.
  static std::shared_ptr<Node> Adopt(Node* node);
  // A copy of the subtree, without handlers and actions. Use `Clone`.
  std::shared_ptr<Node> CloneTree() const;

 protected:
  Node(const Node& other);
  // Every subclass answers `Adopt(new Subclass(*this))`.
  virtual std::shared_ptr<Node> CloneSelf() const { return Adopt(new Node(*this)); }

  virtual void Draw(Canvas& /*canvas*/, const Transform& /*world*/, Color /*color*/) {}
  // Draws the children behind, this node, and the children in front.
  virtual void DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down);

  // Runs every frame while the node runs, shown or not, after `SetUpdating(true)`.
  virtual void Update(double /*elapsed*/) {}
  void SetUpdating(bool updating);
  virtual void Entered() {}
  virtual void Exited() {}

  // The node that holds what `AddChild` is given; a scroll view answers its content.
  virtual Node& ChildHost() { return *this; }
  void AddOwnChild(std::shared_ptr<Node> child);

 private:
  friend class Stage;
  struct RunningAction;

  // What a clone copies.
  struct Properties {
    std::string name;
    std::string source_file;
    int tag = kNoTag;
    int z = 0;
    Vec2 position{0, 0};
    Vec2 anchor{0, 0};
    Vec2 scale{1, 1};
    Size size;
    float rotation = 0;
    float opacity = 255;
    Color color;
    bool visible = true;
    bool cascades_color = true;
    bool cascades_opacity = true;
    bool clips = false;
    bool updating = false;
  };

  [[noreturn]] void FailToFind(std::string_view path) const;
  void Enter();
  void Exit();
  void Tick(double elapsed);
  bool NeedsTick() const { return running_ && (own_.updating || !actions_.empty()); }
  void AskForTicks();

  Engine& engine_;
  Properties own_;
  Node* parent_ = nullptr;
  mutable std::vector<std::shared_ptr<Node>> children_;
  mutable bool children_sorted_ = true;
  uint64_t arrival_ = 0;
  uint64_t last_arrival_ = 0;
  bool running_ = false;
  bool ticking_ = false;
  std::vector<std::shared_ptr<RunningAction>> actions_;
  std::function<void()> on_enter_;
  std::function<void()> on_exit_;
  std::function<void()> on_cleanup_;
};

template <class T, class... Arguments>
std::shared_ptr<T> Make(Engine& engine, Arguments&&... arguments) {
  return std::static_pointer_cast<T>(Node::Adopt(new T(engine, std::forward<Arguments>(arguments)...)));
}

template <class T>
std::shared_ptr<T> Clone(const T& node) {
  return std::static_pointer_cast<T>(node.CloneTree());
}

// One more owner for a node that has one.
template <class T>
std::shared_ptr<T> Share(T& node) {
  return std::static_pointer_cast<T>(node.shared_from_this());
}

template <class T, class... Arguments>
T& Node::Add(Arguments&&... arguments) {
  const std::shared_ptr<T> child = Make<T>(engine_, std::forward<Arguments>(arguments)...);
  AddChild(child);
  return *child;
}

}  // namespace engine
