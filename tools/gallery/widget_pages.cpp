#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "gallery/gallery.h"
#include "lib/q_label.h"
#include "lib/q_text.h"
#include "rules/config_manager.h"
#include "scene/scene_manager.h"
#include "ui/login/download_panel.h"

namespace gallery {
namespace {

using game::QLabel;

// The library's labels, numbers, badges, rich text, edit box and grey look, on one card over the login scene.
void ShowWidgets(rig::Player& player) {
  player.AwaitScene("login");
  player.world().Settle();
  engine::Engine& engine = player.engine();
  game::Services& services = player.services();
  const auto text = [&](const char* key) { return services.i18n.Get(key); };
  const rules::ConfigManager& tables = services.config_manager();

  auto& holder = player.scene_manager().RunningScene()->Add<engine::Node>();
  holder.SetZ(5000);
  auto& shade = holder.Add<engine::Image>("kit/panel_dark.png");
  shade.SetPosition({320, 568});
  shade.SetSize({608, 1040});

  const auto place = [&](std::shared_ptr<engine::Node> node, engine::Vec2 at) {
    node->SetPosition(at);
    holder.AddChild(std::move(node));
  };

  auto title = QLabel::create(engine, text("download_tip"), "", 30,
                              QLabel::Outline{engine::Color::Rgb(0x201810), 3}, engine::Color::Rgb(0xffde00));
  title->setBlackShadow();
  place(title, {320, 1040});

  // Numbers in each colour of digits, and a fitted one beside its badge, set by their lower left corners.
  const auto number = [&](std::shared_ptr<game::QImageNumber> digits, engine::Vec2 at) {
    digits->SetAnchor({0, 0});
    place(std::move(digits), at);
  };
  number(game::QImageNumber::BigRed(engine, int64_t{-1250}, 1), {60, 940});
  number(game::QImageNumber::BigYellow(engine, int64_t{3800}, 1), {330, 940});
  number(game::QImageNumber::HP46(engine, int64_t{986}, 1), {60, 880});
  number(game::QImageNumber::MP46(engine, int64_t{42}, 1), {250, 880});
  number(game::QImageNumber::BagCell(engine, int64_t{99}, 1), {420, 880});
  place(std::make_shared<game::QVipLabel>(engine, 7), {120, 820});
  place(std::make_shared<game::QVipLabel>(engine, 15), {300, 820});

  // A coin, a diamond and soul chips with their amounts.
  const auto money = [&](std::shared_ptr<game::QIconLabel> label, engine::Vec2 at) {
    label->SetAnchor({0, 0.5F});
    place(std::move(label), at);
  };
  money(game::QTongbiLabel(engine, "95.2M"), {60, 740});
  money(game::QTianbiLabel(engine, "1,280"), {250, 740});
  money(game::QJinghuaLabel(engine, "640"), {430, 740});

  // Rich text: coloured runs, an item with its icon, faces, and a stray bracket that stays as written.
  const std::string item = tables.item_config.At(1000001).name;
  auto rich = std::make_shared<game::QText>(engine, engine::Size{540, 300}, engine::Color::Rgb(0xf4e9d0),
                                            "ui/fonts/chinese.ttf", 24, 6);
  rich->setTextAndPack("<cffde00>" + text("exit_title") + "</c> <b>1</b>\n<i4:0:1000002:1000002>" +
                       tables.item_config.At(1000002).name + "</i> + <s3:0:1000001>" + item + "</s>\n<c80ff6060>" +
                       text("click_to_continue") + "</c> <b>12</b> <b>3</b>\n3 < 5 " +
                       text("login_panel_loading_node_desc"));
  rich->SetAnchor({0, 1});
  place(rich, {50, 680});

  // A field to type into, and an icon greyed out beside its normal self.
  auto field = std::make_shared<game::QEditBox>(engine, engine::Size{400, 64}, 24, 20);
  field->setPlaceHolder(text("login_panel_register_node_desc1"));
  place(field, {320, 330});
  for (const auto& [x, grey] : {std::pair(220.F, false), {420.F, true}}) {
    auto icon = std::make_shared<game::QWidget>(engine, engine::Size{64, 64});
    auto& picture = icon->Add<engine::Image>("icon/item/1000001.png");
    picture.SetPosition({32, 32});
    if (grey) icon->gray(services.shader_manager);
    place(icon, {x, 190});
  }
  player.world().Run(0.5);
}

// The hot update's progress over the login scene, a little over a third of the way. The scene has opened, and
// while the check runs the sign-in buttons are hidden.
void ShowDownload(rig::Player& player) {
  player.AwaitScene("login");
  player.world().Settle();
  player.world().Run(1);
  for (const char* button : {"login_btn", "wechat_btn", "guest_btn"}) player.Find(button).SetVisible(false);
  auto& holder = player.scene_manager().RunningScene()->Add<engine::Node>();
  holder.SetZ(900);
  auto panel = std::make_shared<game::DownloadPanel>(player.scene_manager().context());
  panel->Init();
  holder.AddChild(panel->GetRootNode());
  panel->Show();
  panel->ShowDownload("1.0.0");
  panel->UpdateDownloadProgress(37.9);
  panel->UpdatePercentIcon(0.1);
  holder.OnExit([panel] {});
  player.world().Run(0.2);
}

}  // namespace

void AddWidgetPages(Pages& pages) {
  pages.push_back({"widgets", ShowWidgets});
  pages.push_back({"download_panel", ShowDownload});
}

}  // namespace gallery
