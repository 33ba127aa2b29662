/*
 * Keeps the tree of nodes and takes it through entering, ticking, drawing and exiting. Parents own
 * their children, who point back with a plain pointer; z and then arrival decide their order,
 * sorted only when asked for. Entering and exiting spread down the tree and call handlers that may
 * change it, so those walks go over copies of the child lists. A tick steps the actions and then
 * calls Update, while Visit hands transform, colour and clip down to the children.
 */
#include "engine/scene/node.h"

#include <fmt/core.h>

#include <utility>

#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/scene/action.h"

namespace engine {

// `step` stays empty until the first tick. Stopping only sets `over`, and Tick erases the entry
// afterwards, so an action can be stopped from within a step without upsetting the loop.
struct Node::RunningAction {
  Action action;
  int tag;
  Action::Step step;
  double seconds = 0;
  bool over = false;
};

Node::Node(Engine& engine) : engine_(engine) {}

Node::Node(const Node& other) : enable_shared_from_this(other), engine_(other.engine_), own_(other.own_) {}

Node::~Node() {
  // A child that someone else also holds outlives its parent and must not point to it.
  for (const auto& child : children_) child->parent_ = nullptr;
  if (ticking_) engine_.stage().StopTicking(*this);
}

std::shared_ptr<Node> Node::Adopt(Node* node) {
  // The last owner to let go hands the node to the stage rather than deleting it here, since that
  // can happen while one of the node's own methods is running.
  return {node, [](Node* unowned) { unowned->engine_.stage().Bury(unowned); }};
}

std::shared_ptr<Node> Node::CloneTree() const {
  std::shared_ptr<Node> clone = CloneSelf();
  // The clone has no parent to inherit the file from, so the resolved name is stored in it.
  clone->SetSourceFile(SourceFile());
  for (const auto& child : children()) clone->AddOwnChild(child->CloneTree());
  return clone;
}

// Takes a new arrival number even when z is unchanged, which brings the node in front of its
// siblings of equal z.
void Node::SetZ(int z) {
  own_.z = z;
  if (parent_ == nullptr) return;
  arrival_ = ++parent_->last_arrival_;
  parent_->children_sorted_ = false;
}

Transform Node::ToParent() const {
  return Transform::Of(own_.position, own_.scale, own_.rotation, own_.anchor * own_.size.ToVec2());
}

Transform Node::ToWorld() const { return parent_ ? parent_->ToWorld() * ToParent() : ToParent(); }

bool Node::IsShown() const { return running_ && own_.visible && (parent_ == nullptr || parent_->IsShown()); }

const std::vector<std::shared_ptr<Node>>& Node::children() const {
  if (!children_sorted_) {
    std::ranges::sort(children_, {}, [](const auto& child) { return std::pair(child->own_.z, child->arrival_); });
    children_sorted_ = true;
  }
  return children_;
}

void Node::AddChild(std::shared_ptr<Node> child) { ChildHost().AddOwnChild(std::move(child)); }

void Node::AddChild(std::shared_ptr<Node> child, int z) {
  child->SetZ(z);
  AddChild(std::move(child));
}

void Node::AddOwnChild(std::shared_ptr<Node> child) {
  // Checked before anything changes, so a refused child keeps its old parent.
  for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
    if (ancestor == child.get()) throw Error("a node cannot hold itself: " + child->name());
  }
  child->RemoveFromParent();
  child->parent_ = this;
  child->arrival_ = ++last_arrival_;
  // In a sorted list the last child has the highest z, so comparing with it is enough. At equal z
  // the newcomer's later arrival already puts it in the right place.
  if (!children_.empty() && children_.back()->z() > child->z()) children_sorted_ = false;
  Node& added = *child;
  children_.push_back(std::move(child));
  if (running_) added.Enter();
}

void Node::RemoveFromParent() {
  // Exiting first lets the handlers still see the parent. They may detach the node themselves, so
  // `parent_` is tested only afterwards.
  Exit();
  if (parent_ == nullptr) return;
  std::erase_if(std::exchange(parent_, nullptr)->children_,
                [this](const auto& child) { return child.get() == this; });
}

void Node::RemoveAllChildren() {
  // The list is taken out first, so handlers cannot disturb the loop, and it keeps the children
  // alive until the loop ends.
  for (const auto& child : std::exchange(ChildHost().children_, {})) {
    child->Exit();
    child->parent_ = nullptr;
  }
}

// Searches level by level, so the nearest match wins. For "a/b" it settles on the first "a" and
// looks for "b" at any depth below it; other nodes named "a" are not tried.
Node* Node::FindOrNull(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view wanted = path.substr(0, slash);
  std::vector<const Node*> queue{this};
  for (size_t next = 0; next < queue.size(); ++next) {
    for (const auto& child : queue[next]->children()) {
      if (child->name() == wanted)
        return slash == std::string_view::npos ? child.get() : child->FindOrNull(path.substr(slash + 1));
      if (!child->children_.empty()) queue.push_back(child.get());
    }
  }
  return nullptr;
}

const std::string& Node::SourceFile() const {
  return own_.source_file.empty() && parent_ != nullptr ? parent_->SourceFile() : own_.source_file;
}

void Node::FailToFind(std::string_view path) const {
  throw Error(fmt::format(R"({}: {} "{}" below "{}")", SourceFile(),
                          FindOrNull(path) ? "another kind of widget is named" : "no widget named", path, name()));
}

void Node::ForEachNode(const std::function<void(Node&)>& visit) {
  visit(*this);
  for (const auto& child : std::vector(children())) child->ForEachNode(visit);
}

// Lists z and arrival from the root down, to be compared pair by pair. A child at z -1 gives (-1,
// 2), (0, 0), which sorts before its parent's (0, 0); one at z 0 gives (0, 1), (0, 0), which sorts
// after.
Node::DrawOrder Node::GetDrawOrder() const {
  // Arrivals start at 1, so the closing (0, 0) puts a node between its children behind and in front.
  DrawOrder order{{0, 0}};
  for (const Node* node = this; node->parent_ != nullptr; node = node->parent_) {
    order.emplace_back(node->own_.z, node->arrival_);
  }
  std::ranges::reverse(order);
  return order;
}

void Node::Enter() {
  if (std::exchange(running_, true)) return;
  AskForTicks();
  for (const auto& child : std::vector(children())) {
    // A handler of an earlier child may have removed this one or taken the whole node out.
    if (running_ && child->parent_ == this) child->Enter();
  }
  engine_.errors().Guard([this] {
    Entered();
    Notify(on_enter_);
  });
}

// Runs from the top down, whereas Enter calls the children's handlers before the node's own.
// Actions stay in the list and are not stepped while the node is out.
void Node::Exit() {
  if (!std::exchange(running_, false)) return;
  engine_.errors().Guard([this] {
    Exited();
    Notify(on_exit_);
  });
  for (const auto& child : std::vector(children_)) child->Exit();
}

void Node::RunAction(const Action& action, int tag) {
  actions_.push_back(std::make_shared<RunningAction>(RunningAction{action, tag}));
  AskForTicks();
}

bool Node::HasAction(int tag) const {
  return std::ranges::any_of(actions_,
                             [tag](const auto& running) { return running->tag == tag && !running->over; });
}

void Node::StopAction(int tag) {
  for (const auto& running : actions_) running->over |= running->tag == tag;
}

void Node::StopAllActions() {
  for (const auto& running : actions_) running->over = true;
}

void Node::SetUpdating(bool updating) {
  own_.updating = updating;
  AskForTicks();
}

void Node::AskForTicks() {
  if (NeedsTick() && !std::exchange(ticking_, true)) engine_.stage().StartTicking(*this);
}

void Node::Tick(double elapsed) {
  // Actions that a step starts wait for the next frame.
  for (size_t i = 0, count = actions_.size(); i < count && running_; ++i) {
    // The reference survives a step that calls RunAction: the list may be reallocated, but each
    // entry has its own place on the heap.
    RunningAction& running = *actions_[i];
    if (running.over) continue;
    // The cap gives the last step exactly the duration: 0.29 plus 0.016 of a 0.3 second action
    // becomes 0.3. `over` is set before that step, so HasAction already answers no within it.
    running.seconds = std::min(running.seconds + elapsed, running.action.duration);
    running.over = running.seconds >= running.action.duration;
    // An action whose start or step fails is dropped instead of failing again every frame.
    running.over |= !engine_.errors().Guard([&] {
      if (!running.step) running.step = running.action.start(*this);
      running.step(running.seconds);
    });
  }
  std::erase_if(actions_, [](const auto& running) { return running->over; });
  if (own_.updating && running_) engine_.errors().Guard([&] { Update(elapsed); });
}

void Node::Visit(Canvas& canvas, const Transform& parent_to_world, Color inherited) {
  if (!own_.visible) return;
  const Transform world = parent_to_world * ToParent();
  const Color color = inherited * own_.color.WithAlpha(own_.opacity == 255 ? 255 : Color::Channel(own_.opacity));
  // Colour and opacity cascade separately. Where one does not, children get white or 255 in its
  // place, which also cuts off what this node inherited.
  const Color passed_down = (own_.cascades_color ? color : kWhite).WithAlpha(own_.cascades_opacity ? color.a : 255);
  if (!own_.clips) return DrawFamily(canvas, world, color, passed_down);

  const Canvas::Scope scope(canvas);
  // Clips only narrow: this one is cut with the clip in force, and an empty result skips the whole
  // family.
  canvas.state.clip = canvas.state.clip.Intersection(world.Apply(Rect::Of(own_.size)));
  if (!canvas.state.clip.empty()) DrawFamily(canvas, world, color, passed_down);
}

void Node::DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) {
  // children() sorts `children_` and returns that same list, so its iterators can be compared with
  // `children_.end()`. Negative z is drawn behind the node, the rest in front.
  auto child = children().begin();
  for (; child != children_.end() && (*child)->z() < 0; ++child) (*child)->Visit(canvas, world, passed_down);
  Draw(canvas, world, color);
  for (; child != children_.end(); ++child) (*child)->Visit(canvas, world, passed_down);
}

}  // namespace engine
