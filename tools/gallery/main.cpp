/*
 * Shoots the chosen pages in the chosen languages, saves the pictures and prints their faults to
 * stderr. The exit code is 1 if a shot had a fault.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "gallery/gallery.h"
#include "gallery/sheets.h"

int main(int argc, char** argv) {
  CLI::App app("Opens the game's screens offscreen, and saves each as DIR/LANG/NAME.png.");
  std::filesystem::path out;
  std::vector<std::string> languages(std::begin(gallery::kLanguages), std::end(gallery::kLanguages));
  std::vector<std::string> names;
  const gallery::Pages pages = gallery::AllPages();
  // No page is called "sheets"; listing it here lets the check accept it. Given alone, it writes
  // the contact sheets and no screens.
  std::vector<std::string> known{"sheets"};
  for (const gallery::Page& page : pages) known.push_back(page.name);

  app.add_option("--out", out, "Where the pictures go")->required()->type_name("DIR");
  // The full list is both the default and the allowed set, copied into the check before parsing
  // replaces it.
  app.add_option("--lang", languages, "Only this language")
      ->check(CLI::IsMember(languages))
      ->allow_extra_args(false);
  app.add_option("NAME", names, "Only these screens; sheets gives contact sheets of the art")
      ->check(CLI::IsMember(known));
  CLI11_PARSE(app, argc, argv);

  if (std::ranges::count(names, "sheets") != 0) gallery::WriteSheets(out / "sheets");

  bool faultless = true;
  for (const gallery::Page& page : pages) {
    if (!names.empty() && std::ranges::count(names, page.name) == 0) continue;
    for (const std::string& lang : languages) {
      for (const gallery::Shot& shot : gallery::Shoot(page, lang)) {
        shot.picture.SavePng(out / lang / (shot.name + ".png"));
        for (const std::string& fault : shot.faults) fmt::print(stderr, "{}/{}: {}\n", lang, shot.name, fault);
        faultless &= shot.faults.empty();
      }
    }
  }
  return faultless ? 0 : 1;
}
