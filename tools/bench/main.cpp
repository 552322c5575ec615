// kelm-bench: the pull distance of every truck against every sled on flat track dirt, a few set-ups of parts and
// ballast, and the cost of one step of a truck, its chain and its sled.
//
//   kelm-bench             the table, then the step benchmark
//   kelm-bench --table     the table only
//   kelm-bench --step      the step benchmark only (Google Benchmark's flags pass through)
//   kelm-bench --farm      the cost of one step of the whole game on the farm, with its eighteen bales at rest and
//                          with none (Google Benchmark's flags pass through)
//
// The whole game, drawn offscreen (with Mesa's software renderer on 8 threads unless LP_NUM_THREADS says otherwise):
//   kelm-bench --frames [--draws N] [--size WxH] [--shots DIR]
//                                                  frame times of the farm and of a pull at each venue, by quality
//   kelm-bench --launch [--runs N] [--size WxH]    launch to the first farm frame, each in a fresh process
//   kelm-bench --states [--size WxH]               each change of state, the step in each state, and peak memory

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "catalogs/vehicles.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game_bench.h"
#include "rig.h"

namespace {

using game::rig::PullResult;
using game::rig::TruckSetup;

constexpr std::array<float, 5> kSleds{1600, 1800, 2100, 3200, 5000};

std::string Cell(const PullResult& result) {
  std::string cell = std::to_string(static_cast<int>(result.feet));
  if (result.chain_snapped) cell += "s";
  if (result.wheels_lost > 0) cell += "w";
  if (result.wrecked) cell += "x";
  if (result.most_off_line > 3) cell += "o";
  return cell;
}

void Row(const std::string& name, TruckSetup setup) {
  std::printf("%-34s", name.c_str());
  float worst_line = 0, worst_stretch = 0, worst_pitch = 0;
  for (float mass : kSleds) {
    setup.sled_mass = mass;
    const PullResult result = game::rig::Pull(setup);
    worst_line = std::max(worst_line, result.most_off_line);
    worst_stretch = std::max(worst_stretch, result.chain_stretch);
    worst_pitch = std::max(worst_pitch, result.most_pitch);
    std::printf("%8s", Cell(result).c_str());
    std::fflush(stdout);
  }
  std::printf("   %5.2f %5.2f %5.1f\n", worst_line, worst_stretch, worst_pitch);
}

void Table() {
  std::printf("Feet pulled on flat track dirt (s chain snapped, w wheel lost, x wrecked, o over 3 units off line)\n");
  std::printf("%-34s", "truck");
  for (float mass : kSleds) std::printf("%8d", static_cast<int>(mass));
  std::printf("   %5s %5s %5s\n", "line", "chain", "pitch");
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 3; ++i) {
      const std::string name =
          "(" + std::to_string(c) + ", " + std::to_string(i) + ") " + std::string{game::Vehicles::truck_name[c][i]};
      Row(name, {.c = c, .i = i});
    }
  }
  Row("(0, 1) turbo, 1500 front ballast", {.c = 0, .i = 1, .turbo = true, .front_ballast = 1500});
  for (int i = 0; i < 3; ++i) {
    Row("(2, " + std::to_string(i) + ") every part, 2000 front",
        {.c = 2, .i = i, .front_ballast = 2000, .equipped = true});
  }
}

// One step of a truck pulling its sled on its chain, flat out.
void BM_TruckStep(benchmark::State& state) {
  game::rig::Track track({.c = 0, .i = 1, .sled_mass = 2100});
  const game::rig::Driver driver;
  track.Seconds(2);
  for ([[maybe_unused]] auto _ : state) {
    driver.Drive(track, *track.truck);
    track.Step();
  }
}

// The whole game on the farm from a new save, in a folder of its own that goes with it.
class Farm {
 public:
  Farm() : session_(app::SessionOptions{.width = 640, .height = 360, .data_folder = folder_.path}) {
    // Long enough for the farm truck and the bales to settle where they stand.
    for (int k = 0; k < kSettleSteps; ++k) session_.Engine().Step();
  }

  engine::Engine& Engine() { return session_.Engine(); }
  // Takes the bales off the farm: their bodies, their colliders and their scripts.
  bool RemoveBales() {
    const game::Handle<game::Object> bales = Engine().scene.Find("haybales");
    if (!bales) return false;
    Destroy(bales);
    for (int k = 0; k < kSettleSteps; ++k) Engine().Step();
    return true;
  }

 private:
  static constexpr int kSettleSteps = 500;
  // Outlives the game that saves into it.
  struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "kelm-bench-farm";
    Folder() {
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };

  Folder folder_;
  app::Session session_;
};

// One step of the game on the farm, the truck at a stand, with the bales (range 1) or without them (range 0).
void BM_FarmStep(benchmark::State& state) {
  Farm farm;
  if (state.range(0) == 0 && !farm.RemoveBales()) {
    state.SkipWithError("the farm has no bales");
    return;
  }
  for ([[maybe_unused]] auto _ : state) farm.Engine().Step();
  const engine::PhysicsCounts counts = farm.Engine().physics.Counts();
  state.counters["bodies"] = counts.bodies;
  state.counters["awake"] = counts.awake;
  state.counters["alone"] = counts.alone;
  state.counters["pairs"] = counts.pairs;
  state.counters["manifolds"] = counts.manifolds;
  state.counters["points"] = counts.points;
}

// Registered once for the whole run; main() picks which of them runs.
BENCHMARK(BM_TruckStep)->Name("truck, chain and sled: one step")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarmStep)
    ->Name("the farm: one step, bales")
    ->ArgName("bales")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// One pull, traced once a second: kelm-bench --one c i sled [turbo] [front ballast] [equipped].
void One(char** argv, int argc) {
  TruckSetup setup{
      .c = std::atoi(argv[0]), .i = std::atoi(argv[1]), .sled_mass = static_cast<float>(std::atof(argv[2]))};
  if (argc > 3) setup.turbo = std::atoi(argv[3]) != 0;
  if (argc > 4) setup.front_ballast = std::atoi(argv[4]);
  if (argc > 5) setup.equipped = std::atoi(argv[5]) != 0;
  const PullResult result = game::rig::Pull(setup, 650, true);
  std::printf("%.1f ft in %.1f s, off line %.2f, stretch %.2f, pitch %.1f, snapped %d, wheels lost %d, wrecked %d\n",
              result.feet, result.seconds, result.most_off_line, result.chain_stretch, result.most_pitch,
              result.chain_snapped, result.wheels_lost, result.wrecked);
}

// A truck left to stand, traced: kelm-bench --settle c i.
void Settle(char** argv) {
  game::rig::Track track(
      {.c = std::atoi(argv[0]), .i = std::atoi(argv[1]), .sled_mass = static_cast<float>(std::atof(argv[2]))});
  for (int k = 0; k < 40; ++k) {
    track.Seconds(0.25f);
    const game::Vec3 at = track.ChassisAt();
    std::printf(
        "t %5.2f  v %6.3f  y %6.3f z %6.3f  pitch %5.2f  wheels %d  ft %5.2f  sled z %6.3f  crash allowance %5.2f\n",
        0.25f * (k + 1), track.Speed(), at.y, at.z, track.Pitch(), track.WheelsOnGround(), track.truck->chassis_total,
        track.truck->sled.sled ? track.truck->sled.sled->Position().z : 0.0f, track.truck->crash_count);
  }
}

// The options of the whole-game modes, or nothing when argv names none of them.
std::optional<int> Game(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode != "--frames" && mode != "--launch" && mode != "--launch-once" && mode != "--states") return std::nullopt;
  // Drawing needs no display; a machine with no graphics card draws on the processor's cores.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "8", 0);
  try {
    bench::GameBenchOptions options;
    for (int k = 2; k < argc; ++k) {
      const std::string option = argv[k];
      const auto value = [&](const std::string& name) -> std::optional<std::string> {
        if (option.starts_with(name + "=")) return option.substr(name.size() + 1);
        if (option == name && k + 1 < argc) return argv[++k];
        return std::nullopt;
      };
      if (const auto size = value("--size")) {
        const app::ScreenSize parsed = app::ParseScreenSize(*size);
        options.width = parsed.width;
        options.height = parsed.height;
      } else if (const auto draws = value("--draws")) {
        options.draws = std::max(1, std::atoi(draws->c_str()));
      } else if (const auto shots = value("--shots")) {
        options.shots = *shots;
      } else if (const auto runs = value("--runs")) {
        options.runs = std::max(1, std::atoi(runs->c_str()));
      } else {
        std::fprintf(stderr, "kelm-bench: unknown option %s\n", option.c_str());
        return 2;
      }
    }
    if (mode == "--frames") bench::FrameTimes(options);
    if (mode == "--launch") bench::LaunchTimes(options, std::filesystem::read_symlink("/proc/self/exe"));
    if (mode == "--launch-once") bench::LaunchOnce(options);
    if (mode == "--states") bench::StateTimes(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kelm-bench: %s\n", error.what());
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (const std::optional<int> status = Game(argc, argv)) return *status;
  if (argc >= 5 && std::strcmp(argv[1], "--settle") == 0) {
    Settle(argv + 2);
    return 0;
  }
  if (argc >= 5 && std::strcmp(argv[1], "--one") == 0) {
    One(argv + 2, argc - 2);
    return 0;
  }
  bool table = true, step = true, farm = false;
  std::vector<char*> passed{argv[0]};
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--table") == 0) {
      step = false;
    } else if (std::strcmp(argv[k], "--step") == 0) {
      table = false;
    } else if (std::strcmp(argv[k], "--farm") == 0) {
      farm = true;
      table = step = false;
    } else {
      passed.push_back(argv[k]);
    }
  }
  if (table) Table();
  if (step || farm) {
    // A filter given on the command line comes later, and wins.
    static char truck_only[] = "--benchmark_filter=^truck";
    static char farm_only[] = "--benchmark_filter=^the farm";
    passed.insert(passed.begin() + 1, farm ? farm_only : truck_only);
    int count = static_cast<int>(passed.size());
    benchmark::Initialize(&count, passed.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return 0;
}
