// kelm-bench: the pull distance of every truck against every sled on flat track dirt, a few set-ups of parts and
// ballast, and the cost of one step of a truck, its chain and its sled.
//
//   kelm-bench             the table, then the step benchmark
//   kelm-bench --table     the table only
//   kelm-bench --step      the step benchmark only (Google Benchmark's flags pass through)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogs/vehicles.h"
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

BENCHMARK(BM_TruckStep)->Name("truck, chain and sled: one step")->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--settle") == 0) {
    Settle(argv + 2);
    return 0;
  }
  if (argc >= 5 && std::strcmp(argv[1], "--one") == 0) {
    One(argv + 2, argc - 2);
    return 0;
  }
  bool table = true, step = true;
  std::vector<char*> passed{argv[0]};
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--table") == 0) {
      step = false;
    } else if (std::strcmp(argv[k], "--step") == 0) {
      table = false;
    } else {
      passed.push_back(argv[k]);
    }
  }
  if (table) Table();
  if (step) {
    int count = static_cast<int>(passed.size());
    benchmark::Initialize(&count, passed.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return 0;
}
