/*
 * Loads a layout with a loading bar, wires its buttons and check box to that bar, then shows it in
 * a window until the engine quits, or saves a single frame as PNG when a path is given.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/render/bitmap.h"
#include "engine/text/fonts.h"
#include "engine/widget/button.h"
#include "engine/widget/layouts.h"
#include "engine/widget/loading_bar.h"

namespace {

std::shared_ptr<engine::Node> MakeSample(engine::Engine& engine) {
  using engine::Button;
  engine.files().SetSearchPaths({"res", "res/ui"});
  engine.fonts().SetAlias("", engine::FontWeight::kBold);
  engine.layouts().SetStyleSheet("ui/styles.xml");
  const auto root = engine.layouts().Load("ui/sample.xml");

  auto& bar = root->Find<engine::LoadingBar>("bar");
  auto& less = root->Find<Button>("less");
  // The handlers hold references to nodes in the tree, not copies, so they are valid only while
  // those nodes live.
  root->Find<Button>("more").OnRelease([&] { bar.SetPercent(bar.percent() + 10); });
  less.OnRelease([&] { bar.SetPercent(bar.percent() - 10); });
  root->Find<engine::CheckBox>("lock").OnChange([&](bool locked) { less.SetEnabled(!locked); });
  // Makes 21 rows, 0% to 100% in steps of 5. Each captures percent by value, since the loop
  // variable is gone by the time a button is released.
  for (int percent = 0; percent <= 100; percent += 5) {
    const auto row = engine::Clone(root->Find<Button>("row"));
    row->SetTitle(fmt::format("{}%", percent));
    row->OnRelease([&bar, percent] { bar.SetPercent(percent); });
    root->Find("list").AddChild(row);
  }
  // The template goes only after the last clone, because every pass looks it up again.
  root->Find("row").RemoveFromParent();
  return root;
}

}  // namespace

int main(int argc, char** argv) try {
  CLI::App app("Shows the engine's widgets, without the game.");
  std::filesystem::path picture;
  app.add_option("--png", picture, "Open no window; save one frame here");
  // Returns from main by itself on bad arguments or a help request.
  CLI11_PARSE(app, argc, argv);

  engine::Engine engine({.resource_root = CRAGWANDER_BUNDLE,
                         .writable_folder = std::filesystem::temp_directory_path(),
                         .offscreen = !picture.empty(),
                         .use_sound_card = false});
  const bool succeeded = engine.errors().Guard([&] {
    engine.OpenWindow("Cragwander widgets", engine.view().design_size());
    engine.stage().ReplaceScene(MakeSample(engine));
    engine.Step(0);
    if (!picture.empty()) return engine.Capture().SavePng(picture);
    while (!engine.quitting()) engine.RunFrame();
  });
  return succeeded ? 0 : 1;
} catch (const std::exception& error) {
  // Reached by what is thrown outside the guard, such as while the engine is constructed.
  fmt::print(stderr, "sample: {}\n", error.what());
  return 1;
}
