/*
 * Owns the registry of screens, ticks the running scene and swaps one top-level scene for another.
 * EnterScene looks up a maker, resets the shared services and the layout, builds the scene, gives
 * it a side border and puts it on the stage. The scenes and the border are held weakly, because
 * the node tree owns them, so each use locks the pointer and copes with null. Init must run before
 * scenes get their frames.
 */
#include "scene/scene_manager.h"

#include "device/side_border.h"
#include "engine/input/input.h"
#include "engine/widget/image.h"
#include "lib/scene_screens.h"
#include "scene/scene.h"

namespace game {
namespace {

constexpr engine::Color kLogoBlue{115, 161, 196};

}  // namespace

SceneManager::SceneManager(Services& services, Mirrors& mirrors)
    : services_(services),
      context_{services, mirrors, *this},
      on_resize_(services.engine.On(engine::EngineEvent::kFrameResized, [this] { RefitBorder(); })) {
  AddScreens(screens_);
}

void SceneManager::Init() {
  current_scene_name_.clear();
  tick_ = services_.engine.scheduler().EveryFrame([this](double elapsed) {
    services_.time.Update(elapsed);
    if (Scene* scene = RunningScene()) scene->Update(elapsed);
  });
}

const ScreenRegistry::SceneMaker& SceneManager::MakerOf(const std::string& name) const {
  const auto entry = screens_.scenes().find(name);
  if (entry == screens_.scenes().end()) throw engine::Error("no scene is named " + name);
  return entry->second;
}

Scene& SceneManager::EnterScene(const ScreenRequest& asked) {
  const ScreenRequest login = screen::LoginScene{};
  // A request for the download scene goes to login instead. AddScreens registers no download
  // scene, so MakerOf would throw for it.
  const ScreenRequest& request = asked.name() == screen::DownloadScene::kName ? login : asked;
  const std::string name = request.name();
  // Looked up before anything is reset, so an unknown name throws while the old scene is still
  // untouched.
  const ScreenRegistry::SceneMaker& make = MakerOf(name);
  services_.graphic.BindEventListener();
  services_.skeleton_manager.Clear();
  setDesignLayout();
  services_.engine.input().CloseKeyboard();

  const std::shared_ptr<Scene> scene = make(context_, request);
  // The name changes only once make has returned, so a scene's constructor still reads the
  // previous name from GetCurrentSceneName.
  scene->SetName(current_scene_name_ = name);
  newest_scene_ = scene;
  AttachBorder(scene.get());
  services_.engine.stage().ReplaceScene(scene);
  return *scene;
}

void SceneManager::PushScene(const ScreenRequest& request) {
  services_.engine.stage().PushScene(MakerOf(request.name())(context_, request));
}

// The cast answers null both for an empty stage and for a running node that is not a Scene.
Scene* SceneManager::RunningScene() const { return dynamic_cast<Scene*>(services_.engine.stage().running_scene()); }

std::string_view SceneManager::RunningSceneName() const {
  const Scene* scene = RunningScene();
  return scene ? std::string_view(scene->name()) : std::string_view();
}

void SceneManager::setDesignLayout() {
  services_.engine.view().SetDesignSize(kDesignSize);
  setBorderShow(true);
}

void SceneManager::setBorderShow(bool show) {
  border_shown_ = show;
  if (const auto layer = border_layer_.lock()) return layer->SetVisible(show);
  // Reached when no border is alive, as when the last scene that held one is gone.
  if (show) AttachBorder(services_.engine.stage().running_scene());
}

std::shared_ptr<engine::Node> SceneManager::createBorder() const {
  std::shared_ptr<engine::Node> layer = device::MakeSideBorder(services_.engine, "ui/edge.png");
  services_.logger.nslog(layer ? "add edge" : "needn't to add edge");
  return layer;
}

void SceneManager::AttachBorder(engine::Node* scene) {
  if (scene == nullptr) return;
  const std::shared_ptr<engine::Node> layer = createBorder();
  border_layer_ = layer;
  if (!layer) return;
  layer->SetVisible(border_shown_);
  scene->AddChild(layer);
}

// A phone's screen keeps its size, but a window does not.
void SceneManager::RefitBorder() {
  if (const auto layer = border_layer_.lock()) layer->RemoveFromParent();
  // The temporary lock keeps the scene alive during the call, and an expired scene gives null,
  // which AttachBorder ignores.
  AttachBorder(newest_scene_.lock().get());
}

void SceneManager::createLogo(engine::Node& scene) {
  const System& system = services_.system;
  const engine::Size visible = services_.engine.view().design_size();
  auto& ground = scene.Add<engine::Widget>();
  ground.SetName("ground");
  ground.SetSize(visible);
  ground.SetBackground(system.isTaiwanNew() && !system.isIOS() ? engine::kWhite : kLogoBlue);

  auto& logo = scene.Add<engine::Image>(system.isTaiwanNew() && system.isIOS() ? "ui/logo2.png" : "ui/logo.png");
  logo.SetName("logo");
  logo.SetZ(1);
  // Fits the picture to the full width: one 320 wide in a design of 640 is scaled by 2. The lower
  // bound of 1 prevents a division by zero.
  logo.SetScale(visible.width / std::max(logo.size().width, 1.0F));
  const float overflow = logo.Bounds().height - visible.height;
  // Moves the picture off the middle by 0.3 of its extra height, so an overflow of 100 shifts y by
  // 30. A picture shorter than the view shifts the other way.
  logo.SetPosition({visible.width / 2, visible.height / 2 - 0.6F * overflow / 2});
  logo_scene_ = engine::Share(scene);
}

void SceneManager::changeLogo() {
  const auto scene = logo_scene_.lock();
  if (!scene) return;
  scene->Find<engine::Image>("logo").SetPicture("ui/logo2.png");
  scene->Find<engine::Widget>("ground").SetBackground(kLogoBlue);
}

}  // namespace game
