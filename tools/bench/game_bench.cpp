#include "game_bench.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/key_names.h"
#include "app/session.h"
#include "career/garage.h"
#include "career/season.h"
#include "career/season_screen.h"
#include "career/store.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/kelm.h"
#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/image.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "events/hill.h"
#include "events/practice.h"
#include "events/pull.h"
#include "events/tug.h"

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using game::kelm;

constexpr std::array<int, 3> kQualities{5, 2, 0};
constexpr float kWarmUp = 3;      // s of play before a scene is timed: the drop weights are on, the flag man waves
constexpr float kGasBefore = 2;   // s flat out before the timed draws of a driven scene
constexpr int kStepsTimed = 250;  // steps timed in each state

double Ms(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

template <class Work>
double TimeMs(Work&& work) {
  const auto start = Clock::now();
  work();
  return Ms(Clock::now() - start);
}

// The processor time of this thread: steps are timed by it, so that others' work on a busy machine does not count.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double ProcessMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The drawing threads that the software renderer runs, for the quiet machine's estimate.
int DrawingThreads() {
  const char* threads = std::getenv("LP_NUM_THREADS");
  return threads != nullptr && std::atoi(threads) > 0 ? std::atoi(threads) : 1;
}

template <class Work>
double ThreadTimeMs(Work&& work) {
  const double start = ThreadMs();
  work();
  return ThreadMs() - start;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A data folder of its own, gone with it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelm-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("can't make a data folder for the bench");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A new game on a new data folder, drawn offscreen as a window would draw it.
class Game {
 public:
  explicit Game(const GameBenchOptions& options)
      : session_(app::SessionOptions{.width = options.width, .height = options.height, .data_folder = folder_.Path()}),
        renderer_(options.width, options.height, session_.Assets()) {}

  app::Session& Session() { return session_; }
  kelm& Kelm() { return *session_.Game(); }
  engine::Engine& Engine() { return session_.Engine(); }

  void Frames(int count) {
    for (int k = 0; k < count; ++k) session_.RunFrame(engine::kStepTime);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / engine::kStepTime))); }

  struct DrawTimes {
    double wall = 0;
    // At most the time that the same draw would take with nothing else running: this thread's work, then the rest
    // of the process's shared between the drawing threads, as though they took turns. They overlap where this thread
    // hands its work over in parts, so that a quiet machine draws in less.
    double quiet = 0;
    engine::DrawnCounts drawn;
  };

  // One frame drawn and waited for, at this quality.
  DrawTimes Draw(int quality) {
    Engine().quality = quality;
    const double process = ProcessMs();
    const double thread = ThreadMs();
    const double wall = TimeMs([&] {
      session_.Draw(renderer_);
      renderer_.Finish();
    });
    const double mine = ThreadMs() - thread;
    return {wall, mine + (ProcessMs() - process - mine) / DrawingThreads(), renderer_.Drawn()};
  }
  double DrawMs(int quality) { return Draw(quality).wall; }
  engine::Image Picture() { return renderer_.ReadPicture(); }

  // Gas and clutch, as a player holds them on the keys.
  void Hold(bool held) {
    for (const char* name : {"Up", "Space"}) {
      const engine::KeyCode key = *app::KeyFromName(name);
      if (held) {
        session_.Fingers().KeyDown(key);
      } else {
        session_.Fingers().KeyUp(key);
      }
    }
  }

  // A season in league `league` whose race `race` is the next, and the money for its fee.
  void OpenSeason(int league, int race) {
    kelm& k = Kelm();
    auto season = std::make_unique<game::Season>(Engine().prefs, *k.career, *k.league);
    season->league = league;
    season->next_race = race;
    season->built = true;
    season->puller_list = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int t = 0; t < game::Season::kTeams; ++t) season->team_name[t] = "team " + std::to_string(t);
    k.total_pullers = game::Season::kTeams;
    for (int t = 0; t < game::Season::kTeams; ++t) k.race_position[t] = t;
    k.season_screen->season = std::move(season);
    k.money = std::max(k.money, 100'000);
  }

 private:
  TempFolder folder_;
  engine::OffscreenContext context_;
  app::Session session_;
  engine::Renderer renderer_;
};

// The first race of any league of this type at this venue: {league, race}.
std::optional<std::pair<int, int>> RaceAt(int venue, int type) {
  for (int l = 0; l < static_cast<int>(game::SLib::race_venue.size()); ++l) {
    for (int r = 0; r < game::Season::kRaces; ++r) {
      if (game::SLib::race_venue[l][r] == venue && game::SLib::race_type[l][r] == type) return std::pair{l, r};
    }
  }
  return std::nullopt;
}

// Into the event of the season's next race, as its start button does.
void StartRace(Game& game, std::pair<int, int> race) {
  game.OpenSeason(race.first, race.second);
  game.Kelm().pull->pullselect();
}

struct SceneTimes {
  std::string name;
  std::array<double, kQualities.size()> ms{};
  std::array<double, kQualities.size()> quiet_ms{};
  std::array<engine::DrawnCounts, kQualities.size()> drawn{};  // at the last draw
};

// Warmed up, then each quality's draws, one frame of play between them.
SceneTimes TimeScene(Game& game, const std::string& name, const GameBenchOptions& options, bool driven) {
  game.Seconds(kWarmUp);
  if (driven) {
    game.Hold(true);
    game.Seconds(kGasBefore);
  }
  SceneTimes times{name};
  for (size_t q = 0; q < kQualities.size(); ++q) {
    game.DrawMs(kQualities[q]);  // a change of quality builds its shadow map and targets anew
    std::vector<double> draws, quiet;
    for (int k = 0; k < options.draws; ++k) {
      game.Frames(1);
      const Game::DrawTimes drawn = game.Draw(kQualities[q]);
      draws.push_back(drawn.wall);
      quiet.push_back(drawn.quiet);
      times.drawn[q] = drawn.drawn;
    }
    if (!options.shots.empty()) {
      std::filesystem::create_directories(options.shots);
      engine::WritePng(game.Picture(), options.shots / (name + " q" + std::to_string(kQualities[q]) + ".png"));
    }
    times.ms[q] = Median(draws);
    times.quiet_ms[q] = Median(quiet);
  }
  if (driven) game.Hold(false);
  return times;
}

void PrintLoad() {
  double load[3] = {};
  if (getloadavg(load, 3) == 3) std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

void PrintScene(const SceneTimes& times) {
  std::printf("%-28s", times.name.c_str());
  for (size_t q = 0; q < kQualities.size(); ++q) std::printf("%8.1f (%5.1f)", times.ms[q], times.quiet_ms[q]);
  std::printf("\n");
  std::fflush(stdout);
}

void PrintTriangles(const std::vector<SceneTimes>& scenes) {
  std::printf("Triangles drawn, thousands: in the picture + into the shadow map (draw calls)\n%-28s", "scene");
  for (int q : kQualities) std::printf("%20s", ("quality " + std::to_string(q)).c_str());
  std::printf("\n");
  for (const SceneTimes& times : scenes) {
    std::printf("%-28s", times.name.c_str());
    for (const engine::DrawnCounts& drawn : times.drawn) {
      std::printf("%8.1f +%5.1f (%4zu)", static_cast<double>(drawn.triangles) / 1e3,
                  static_cast<double>(drawn.shadow_triangles) / 1e3, drawn.draws);
    }
    std::printf("\n");
  }
}

}  // namespace

void FrameTimes(const GameBenchOptions& options) {
  PrintLoad();
  std::printf(
      "Frame times, median of %d draws at %dx%d, ms: as drawn (and at most this on a quiet machine, from processor "
      "time)\n%-28s",
      options.draws, options.width, options.height, "scene");
  for (int q : kQualities) std::printf("%16s", ("quality " + std::to_string(q)).c_str());
  std::printf("\n");
  Game game(options);
  game.DrawMs(engine::kHighestQuality);
  // The sounds made and the pictures painted ahead would count as drawing.
  engine::AudioClip::WaitForClipsMadeSoon();
  engine::Texture::WaitForPaintedSoon();
  std::vector<SceneTimes> scenes;
  scenes.push_back(TimeScene(game, "farm", options, false));
  PrintScene(scenes.back());
  for (int v = 1; v < kelm::VENUE_COUNT; ++v) {
    const auto race = RaceAt(v, game::SLib::RACE_TYPE_PULL);
    if (!race) continue;
    StartRace(game, *race);
    scenes.push_back(TimeScene(game, "pull at " + std::string(game::Terrains::texture[v]), options, true));
    PrintScene(scenes.back());
    game.Kelm().ChangeState(kelm::STATE_SEASON);
    game.Frames(2);
  }
  PrintTriangles(scenes);
  std::printf("peak memory %.0f MiB\n", PeakMiB());
}

void LaunchOnce(const GameBenchOptions& options) {
  Game game(options);
  game.DrawMs(engine::kHighestQuality);
  std::printf("drawn\n");
  std::fflush(stdout);
}

void LaunchTimes(const GameBenchOptions& options, const std::filesystem::path& self) {
  PrintLoad();
  std::vector<double> times;
  const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
  for (int run = 0; run < options.runs; ++run) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::string program = self.string();
    std::string flag = "--launch-once";
    std::string size_flag = "--size=" + size;
    char* arguments[] = {program.data(), flag.data(), size_flag.data(), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ) != 0) {
      throw std::runtime_error("can't start " + program);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string said;
    char letter = 0;
    while (read(pipe_ends[0], &letter, 1) == 1 && letter != '\n') said += letter;
    const double ms = Ms(Clock::now() - start);
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (said != "drawn") throw std::runtime_error("the launch drew no farm frame");
    times.push_back(ms);
    std::printf("launch to the first farm frame: %.0f ms\n", ms);
    std::fflush(stdout);
  }
  std::printf("median of %d launches: %.0f ms\n", options.runs, Median(times));
}

void StateTimes(const GameBenchOptions& options) {
  PrintLoad();
  Game game(options);
  game.DrawMs(engine::kHighestQuality);
  engine::AudioClip::WaitForClipsMadeSoon();
  engine::Texture::WaitForPaintedSoon();
  kelm& k = game.Kelm();
  std::printf("%-36s%9s%9s%9s%9s%9s%9s%9s%8s%7s%7s%7s%7s%7s\n", "change of state", "change", "+frame", "step", "p95",
              "max", "physics", "wall", "bodies", "awake", "alone", "pairs", "tested", "points");

  // Each state's steps, while the player drives where there is a truck to drive.
  const auto time_state = [&](const std::string& name, const std::function<void()>& change) {
    const double change_ms = TimeMs(change);
    const double first_frame_ms = TimeMs([&] {
      game.Frames(1);
      game.DrawMs(engine::kHighestQuality);
    });
    game.Seconds(kWarmUp);
    game.Hold(true);
    std::vector<double> steps, physics, wall;
    engine::Engine& e = game.Engine();
    for (int s = 0; s < kStepsTimed; ++s) {
      double physics_ms = 0;
      const auto start = Clock::now();
      steps.push_back(ThreadTimeMs([&] {
        e.scene.BeginStep();
        physics_ms = ThreadTimeMs([&] { e.physics.Step(); });
        e.scene.EndStep();
      }));
      wall.push_back(Ms(Clock::now() - start));
      physics.push_back(physics_ms);
    }
    game.Hold(false);
    game.Frames(1);
    const engine::PhysicsCounts counts = e.physics.Counts();
    std::printf("%-36s%9.1f%9.1f%9.3f%9.3f%9.3f%9.3f%9.3f%8d%7d%7d%7d%7d%7d\n", name.c_str(), change_ms,
                change_ms + first_frame_ms, Median(steps), Percentile(steps, 0.95),
                *std::max_element(steps.begin(), steps.end()), Median(physics), Median(wall), counts.bodies,
                counts.awake, counts.alone, counts.pairs, counts.manifolds, counts.points);
    std::fflush(stdout);
  };

  // The ways that the game's own buttons and zones take.
  const auto farm = [&] { k.mainselect(); };
  time_state("farm to garage", [&] { k.garage->garageselect(); });
  time_state("garage to farm", farm);
  time_state("farm to truck store", [&] { k.store->ridesselect(); });
  time_state("truck store to farm", farm);
  time_state("farm to practice pull", [&] { k.practice->practiceselect(); });
  time_state("practice pull to farm", [&] { k.practice->practicequitselect(); });
  time_state("farm to season", [&] { k.season_screen->seasonselect(); });
  time_state("departure skipped", [&] { k.season_screen->main2seasonskipselect(); });
  // Each event from the season screen, with the season's next race there.
  const auto event = [&](int type, const std::string& kind, const std::function<void()>& leave) {
    for (int v = 1; v < kelm::VENUE_COUNT; ++v) {
      const auto race = RaceAt(v, type);
      if (!race) continue;
      game.OpenSeason(race->first, race->second);
      time_state("season to " + kind + " at " + std::string(game::Terrains::texture[v]), [&] { k.pull->pullselect(); });
      leave();
    }
  };
  event(game::SLib::RACE_TYPE_PULL, "pull", [&] { time_state("pull to season", [&] { k.pull->leavepullselect(); }); });
  event(game::SLib::RACE_TYPE_TUG, "tug bracket", [&] {
    time_state("bracket to tug-of-war", [&] { k.tug->tugselect(); });
    time_state("tug-of-war to season", [&] { k.tug->tugtournamentdoneselect(); });
  });
  event(game::SLib::RACE_TYPE_HILL, "hill", [&] { time_state("hill to season", [&] { k.hill->leavehillselect(); }); });
  time_state("season to farm", farm);
  std::printf("objects at the end %zu\npeak memory %.0f MiB\n", game.Engine().scene.ObjectCount(), PeakMiB());
}

}  // namespace bench
