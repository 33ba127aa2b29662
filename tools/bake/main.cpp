/*
 * Reads the two folders from the command line, lets each stage register its work with one Oven,
 * and runs it. Nothing is baked before Run; a failed job or an exception gives exit code 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bake/stages.h"

int main(int argc, char** argv) try {
  CLI::App app("Turns the game's sources into the bundle that it runs from.");
  bake::Path source;
  bake::Path build;
  app.add_option("--source", source, "The repository root")->required();
  app.add_option("--build", build, "The build folder; the bundle is made inside it")->required();
  CLI11_PARSE(app, argc, argv);

  bake::Oven oven(absolute(source), absolute(build));
  bake::AddArt(oven);
  bake::AddBitmapFonts(oven);
  bake::AddCopies(oven);
  bake::AddSounds(oven);
  bake::AddTables(oven);
  bake::AddManifest(oven);
  return oven.Run() ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "bake: {}\n", error.what());
  return 1;
}
