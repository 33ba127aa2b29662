#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include "bench/bench.h"
#include "engine/engine.h"
#include "gallery/gallery.h"
#include "scene/scene_manager.h"

// Every page of the gallery is opened as a new player would reach it, so that a screen that lands
// with a page of its own is measured too. The pages are many and the first pass is quick, so the
// worst few of each figure are measured again at length, alone, before they are reported.
namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The first pass runs in one process a core, less one for the soak beside them and one for the rest
// of the machine, within these bounds; each process's driver draws with one thread of its own, or
// the processes crowd each other out. The worst pages are then measured again in this process, with
// the driver as it comes.
constexpr int kLeastScreeningProcesses = 4;
constexpr int kMostScreeningProcesses = 16;
constexpr const char* kScreeningDriverThreads = "LP_NUM_THREADS=1";
constexpr int kQuickRuns = 8;
constexpr int kCarefulRuns = 60;
constexpr int kRecheckedPages = 3;
// An opening is a single event, so the page of each of the slowest is opened this many times.
constexpr int kRecheckedOpenings = 2;
constexpr int kReopenings = 3;
constexpr double kSixtieth = 1.0 / 60;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The first opening of each screen in one client: from the moment it is asked for to the end of the
// first frame drawn with it. Frames are drawn only while an opening is under way, as a frame that
// shows nothing new costs the same wherever it is drawn. A scene asked for in one frame enters at the
// start of the next, so its time runs from the start of the frame that asked.
class OpeningClock {
 public:
  explicit OpeningClock(rig::Player& player) : player_(player) {
    player.Listen<game::event::ShowWorldSubPanel>([this](const auto& show) { Ask(show.panel.name()); });
    player.Listen<game::event::ShowWorldSubScene>([this](const auto& show) { Ask(show.sub_scene.name()); });
    player.SetFrameHooks({[this] { frame_start_ = Clock::now(); }, [this] { EndFrame(); }});
  }
  ~OpeningClock() { player_.SetFrameHooks({}); }

  // Seconds, by screen name.
  const std::map<std::string, double>& openings() const { return openings_; }

 private:
  struct Opening {
    std::string name;
    Clock::time_point start;
  };

  void Ask(const std::string& name) {
    if (asked_.insert(name).second) drawing_.push_back({name, Clock::now()});
  }

  void EndFrame() {
    const std::string& scene = player_.scene_manager().GetCurrentSceneName();
    const bool new_scene = scene != scene_ && asked_.insert(scene).second;
    scene_ = scene;
    if (drawing_.empty() && entering_.empty() && !new_scene) return;

    player_.engine().Draw(true);
    for (const Opening& opening : drawing_) openings_.emplace(opening.name, Since(opening.start));
    drawing_ = std::exchange(entering_, {});
    if (new_scene) entering_.push_back({scene, frame_start_});
  }

  rig::Player& player_;
  Clock::time_point frame_start_ = Clock::now();
  std::string scene_;
  std::set<std::string> asked_;
  std::vector<Opening> drawing_;
  std::vector<Opening> entering_;
  std::map<std::string, double> openings_;
};

struct PageFigures {
  double frame_ratio = 0;
  int draw_calls = 0;
  std::map<std::string, double> openings;
};

// Opens the page in a world of its own, then measures its frame in so many runs.
PageFigures Measure(const gallery::Page& page, FrameFloor& floor, int runs) {
  PageFigures figures;
  rig::World world;
  rig::PlayerOptions options = page.player;
  options.lang = "en";
  rig::Player& player = world.AddPlayer(options);
  {
    const OpeningClock clock(player);
    if (page.film) {
      page.film(player, [](const std::string&) {});
    } else {
      page.open(player);
    }
    figures.openings = clock.openings();
  }
  if (runs > 0) {
    figures.frame_ratio = FrameRatio(floor, runs, [&] {
      world.Step();
      figures.draw_calls = player.engine().Draw(true);
    });
  }
  for (const std::string& error : world.TakeErrors()) fmt::print(stderr, "{}: {}\n", page.name, error);
  return figures;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// The registered screens whose opening no page timed: those that no page reaches, and those that
// open other than by name, such as the first scene.
void ListUnopened(const std::set<std::string>& opened) {
  rig::World world;
  const game::ScreenRegistry& screens = world.AddPlayer().scene_manager().screens();
  std::vector<std::string> unopened;
  const auto note = [&](const std::string& name) {
    if (!opened.contains(name)) unopened.push_back(name);
  };
  for (const auto& [name, maker] : screens.scenes()) note(name);
  for (const auto& [name, entry] : screens.sub_scenes()) note(name);
  for (const auto& [name, entry] : screens.panels()) note(name);
  if (!unopened.empty()) fmt::print(stderr, "openings not timed: {}\n", fmt::join(unopened, ", "));
}

// Runs each of the children at once, each command after its environment, and answers each one's lines.
std::vector<std::vector<std::string>> RunAtOnce(const std::string& self,
                                                const std::vector<std::pair<std::string, std::string>>& modes) {
  std::vector<FILE*> pipes;
  for (const auto& [environment, mode] : modes) {
    FILE* pipe = popen(fmt::format("{} {} {}", environment, self, mode).c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot start " + self);
    pipes.push_back(pipe);
  }
  std::vector<std::vector<std::string>> lines(pipes.size());
  for (size_t i = 0; i < pipes.size(); ++i) {
    char line[512];
    while (std::fgets(line, sizeof line, pipes[i]) != nullptr) lines[i].emplace_back(line);
    if (pclose(pipes[i]) != 0) throw std::runtime_error(modes[i].second + " failed");
  }
  return lines;
}

}  // namespace

bool RunScreensChild(const std::string& mode) {
  if (mode == "--soak") {
    Soak();
    return true;
  }
  int part = 0;
  int parts = 0;
  if (std::sscanf(mode.c_str(), "--screens=%d/%d", &part, &parts) != 2 || parts <= 0) return false;
  const gallery::Pages pages = gallery::AllPages();
  FrameFloor floor;
  // What the process sets up once, such as its fonts, belongs to starting, not to a screen.
  Measure(pages.at(part), floor, 0);
  for (size_t i = part; i < pages.size(); i += parts) {
    const PageFigures figures = Measure(pages[i], floor, kQuickRuns);
    fmt::print("page {} {} {}\n", i, figures.frame_ratio, figures.draw_calls);
    for (const auto& [screen, seconds] : figures.openings) fmt::print("open {} {} {}\n", i, seconds, screen);
  }
  return true;
}

void Screens(const std::string& self) {
  const gallery::Pages pages = gallery::AllPages();
  // A first pass over the pages in several processes at once, beside the soak, finds the worst
  // candidates; each is then measured again alone.
  std::vector<std::pair<std::string, std::string>> modes{{"", "--soak"}};
  // The short form keeps to the fewest, as it runs beside other tests.
  const int processes = ShortForm() ? kLeastScreeningProcesses
                                    : std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 2,
                                                 kLeastScreeningProcesses, kMostScreeningProcesses);
  // What the user gives the driver stands.
  const char* driver_threads = std::getenv("LP_NUM_THREADS") ? "" : kScreeningDriverThreads;
  for (int part = 0; part < processes; ++part)
    modes.emplace_back(driver_threads, fmt::format("--screens={}/{}", part, processes));
  const std::vector<std::vector<std::string>> lines = RunAtOnce(self, modes);

  std::vector<std::pair<double, const gallery::Page*>> ratios;
  std::pair<int, std::string> most_calls{-1, ""};
  std::map<std::string, std::vector<double>> openings;
  std::map<std::string, const gallery::Page*> opened_by;
  for (size_t child = 1; child < lines.size(); ++child) {
    for (const std::string& line : lines[child]) {
      size_t index = 0;
      double value = 0;
      int calls = 0;
      char screen[256] = {};
      if (std::sscanf(line.c_str(), "page %zu %lf %d", &index, &value, &calls) == 3) {
        ratios.emplace_back(value, &pages.at(index));
        most_calls = std::max(most_calls, {calls, pages.at(index).name});
      } else if (std::sscanf(line.c_str(), "open %zu %lf %255s", &index, &value, screen) == 3) {
        openings[screen].push_back(value);
        opened_by.emplace(screen, &pages.at(index));
      }
    }
  }

  FrameFloor floor;
  Measure(pages.front(), floor, 0);
  std::ranges::sort(ratios, std::greater{});
  std::pair<double, std::string> worst_ratio{0, ""};
  for (int i = 0; i < std::min<int>(kRecheckedPages, static_cast<int>(ratios.size())); ++i) {
    const gallery::Page& page = *ratios[i].second;
    worst_ratio = std::max(worst_ratio, {Measure(page, floor, kCarefulRuns).frame_ratio, page.name});
  }

  // Openings of the first pass overlapped; the slowest few are timed again, alone.
  std::vector<std::pair<double, std::string>> slowest;
  slowest.reserve(openings.size());
  for (const auto& [screen, seconds] : openings) slowest.emplace_back(Median(seconds), screen);
  std::ranges::sort(slowest, std::greater{});
  std::pair<double, std::string> worst_opening{0, ""};
  for (int i = 0; i < std::min<int>(kRecheckedOpenings, static_cast<int>(slowest.size())); ++i) {
    const std::string& screen = slowest[i].second;
    std::vector<double> samples;
    for (int run = 0; run < kReopenings; ++run) {
      const PageFigures again = Measure(*opened_by.at(screen), floor, 0);
      if (const auto found = again.openings.find(screen); found != again.openings.end())
        samples.push_back(found->second);
    }
    if (!samples.empty()) worst_opening = std::max(worst_opening, {Median(samples), screen});
  }

  Report("worst_frame_ratio", worst_ratio.first, worst_ratio.second);
  Report("worst_draw_calls", most_calls.first, most_calls.second);
  Report("worst_open_frames", worst_opening.first / kSixtieth, worst_opening.second);
  for (const std::string& line : lines.front()) fmt::print("{}", line);
  std::fflush(stdout);

  std::set<std::string> opened;
  for (const auto& [screen, seconds] : openings) opened.insert(screen);
  ListUnopened(opened);
}

}  // namespace bench
