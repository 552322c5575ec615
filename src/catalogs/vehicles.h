#pragma once

// The 15 trucks of the game: five classes of three, named by (class c, index i). Classes: 0 farm tractors, 1 pickups,
// 2 super mods, 3 specials, 4 semis. Positions and offsets are in physics distance units (one shows as 4.8 feet),
// rotations Euler angles in degrees, masses in physics mass units, prices in whole dollars.

#include <array>
#include <string_view>

#include "catalogs/table.h"
#include "catalogs/vehicle_rows.h"

namespace game {

struct Vehicles {
  static constexpr int FUEL_GAS = 0;    // exhaust smoke
  static constexpr int FUEL_NITRO = 1;  // flame bursts

  // Identity, store and resources.
  static constexpr PerTruck<std::string_view> truck_name =
      catalog_rows::ByTruck(catalog_rows::kTruckIdentity, &catalog_rows::TruckIdentity::truck_name);
  static constexpr PerTruck<int> truck_cost =
      catalog_rows::ByTruck(catalog_rows::kTruckIdentity, &catalog_rows::TruckIdentity::truck_cost);
  // The body's object template, loaded by exactly this path.
  static constexpr PerTruck<std::string_view> truck_object_string =
      catalog_rows::ByTruck(catalog_rows::kTruckIdentity, &catalog_rows::TruckIdentity::truck_object_string);
  // The body texture under "Textures/"; its normal map adds "_nm".
  static constexpr PerTruck<std::string_view> truck_texture_string =
      catalog_rows::ByTruck(catalog_rows::kTruckIdentity, &catalog_rows::TruckIdentity::truck_texture_string);

  // Engine, drive and heat.
  static constexpr PerTruck<float> mass =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::mass);
  static constexpr PerTruck<float> power =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::power);
  static constexpr PerTruck<float> motortorque_max =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::motortorque_max);
  // Added to the truck's brake in every truck step while braking.
  static constexpr PerTruck<float> brake =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::brake);
  // Fraction of the gap to 1.4 that the engine temperature closes in each truck step while rpm x 1.2 is above it.
  static constexpr PerTruck<float> temp_heat_rate =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::temp_heat_rate);
  // Engine type 1..6.
  static constexpr PerTruck<int> motor =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::motor);
  // Per class: FUEL_GAS or FUEL_NITRO.
  static constexpr std::array<int, 5> fuel_type = {FUEL_GAS, FUEL_GAS, FUEL_NITRO, FUEL_GAS, FUEL_GAS};
  static constexpr PerTruck<bool> is_fwd =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::is_fwd);
  // Whether the front wheels throw mud as well as the rear ones.
  static constexpr PerTruck<bool> fwd =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::fwd);
  // Whether a truck towing a sled plays the sample-based pull sound.
  static constexpr PerTruck<bool> advanced_sound =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::advanced_sound);
  // Number of exhaust emitters: smoke stacks, or flame outlets in banks of 8.
  static constexpr PerTruck<int> particle_systems =
      catalog_rows::ByTruck(catalog_rows::kTruckDrive, &catalog_rows::TruckDrive::particle_systems);
  // Per emitter: offset from the body's world position, and world rotation.
  static constexpr PerTruck<catalog_rows::Emitters> particle_system_locations = catalog_rows::kExhaust.locations;
  static constexpr PerTruck<catalog_rows::Emitters> particle_system_rotations = catalog_rows::kExhaust.rotations;

  // Body and chassis placement.
  static constexpr PerTruck<Vec3> chassis_position =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::chassis_position);
  static constexpr PerTruck<Vec3> chassis_scale =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::chassis_scale);
  static constexpr PerTruck<bool> chassis_visible =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::chassis_visible);
  // Offset of the body model from the chassis mesh.
  static constexpr PerTruck<Vec3> shell_position =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::shell_position);
  static constexpr PerTruck<Vec3> shell_rotation = catalog_rows::EveryTruck(Vec3{0, 90, 0});
  static constexpr PerTruck<Vec3> shell_scale =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::shell_scale);
  // False for every truck: each body gets its own convex collider.
  static constexpr PerTruck<bool> shell_mesh = catalog_rows::EveryTruck(false);
  static constexpr PerTruck<bool> has_dude =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::has_dude);
  // Offset of the driver figure from the chassis's world position.
  static constexpr PerTruck<Vec3> dude_position =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::dude_position);
  static constexpr PerTruck<Vec3> a_arm_scale =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::a_arm_scale);
  // Hitch of the sled chain from the chassis's world position; z < 0 is behind the chassis.
  static constexpr PerTruck<Vec3> pull_chain_loc =
      catalog_rows::ByTruck(catalog_rows::kTruckBody, &catalog_rows::TruckBody::pull_chain_loc);

  // Ballast, front and rear, from the chassis's world position.
  static constexpr PerTruck<PerBallast<Vec3>> weight_pos =
      catalog_rows::ByTruck(catalog_rows::kTruckBallast, &catalog_rows::TruckBallast::weight_pos);
  static constexpr PerTruck<PerBallast<Vec3>> weight_rot =
      catalog_rows::ByTruck(catalog_rows::kTruckBallast, &catalog_rows::TruckBallast::weight_rot);
  // Base mass of each weight; the bought ballast is added.
  static constexpr PerTruck<PerBallast<float>> weight_mass = catalog_rows::EveryTruck(PerBallast<float>{500, 500});
  // Scale of a ballast weight, by its stored mass / 100.
  static constexpr std::array<Vec3, 7> weight_localScale = {{
      {0.75, 0.75, 0.5},
      {0.75, 0.75, 0.5},
      {0.75, 0.75, 0.9},
      {1, 1, 0.5},
      {1, 1, 0.75},
      {1, 1, 1},
      {1, 1, 1.2},
  }};

  // Wheels and suspension, per axle (front first) and side. The length of a wheel_pos row is the truck's axle count.
  // x and z of wheel_pos are from the chassis's world position, y from the build height.
  static constexpr PerTruck<PerAxle<PerSide<Vec3>>> wheel_pos =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::wheel_pos);
  // Rim model scale: x width, y and z diameter.
  static constexpr PerTruck<PerAxle<PerSide<Vec3>>> wheel_scale =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::wheel_scale);
  // 2, or 4 for dual tyres.
  static constexpr PerTruck<PerAxle<int>> wheels_per_axle =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::wheels_per_axle);
  static constexpr PerTruck<PerAxle<bool>> wheel_is_drive_axel =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::wheel_is_drive_axel);
  // Rim and tire types of the wheel catalog.
  static constexpr PerTruck<PerAxle<int>> rim =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::rim);
  static constexpr PerTruck<PerAxle<int>> tire =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::tire);
  // Radius of the physics wheel, and of the capsule collider on the wheel mesh.
  static constexpr PerTruck<PerAxle<PerSide<float>>> wheel_wc_radius =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::wheel_wc_radius);
  static constexpr PerTruck<PerAxle<PerSide<float>>> wheel_cc_radius =
      catalog_rows::ByAxle(catalog_rows::kTruckAxles, &catalog_rows::TruckAxle::wheel_cc_radius);
  static constexpr PerTruck<float> wheel_mass =
      catalog_rows::ByTruck(catalog_rows::kTruckSuspension, &catalog_rows::TruckSuspension::wheel_mass);
  static constexpr PerTruck<float> wheel_breakforce =
      catalog_rows::ByTruck(catalog_rows::kTruckSuspension, &catalog_rows::TruckSuspension::wheel_breakforce);
  static constexpr PerTruck<float> suspensionDistance =
      catalog_rows::ByTruck(catalog_rows::kTruckSuspension, &catalog_rows::TruckSuspension::suspensionDistance);
  static constexpr PerTruck<float> jointspring =
      catalog_rows::ByTruck(catalog_rows::kTruckSuspension, &catalog_rows::TruckSuspension::jointspring);
  static constexpr PerTruck<float> jointdamper =
      catalog_rows::ByTruck(catalog_rows::kTruckSuspension, &catalog_rows::TruckSuspension::jointdamper);
  static constexpr PerTruck<float> jointtarget =
      catalog_rows::ByTruck(catalog_rows::kTruckSuspension, &catalog_rows::TruckSuspension::jointtarget);
  // Growth of the rim and tyre scale (y and z) per unit of the wheel-size setting.
  static constexpr PerTruck<float> wheel_size_range =
      catalog_rows::ByTruck(catalog_rows::kTruckSuspension, &catalog_rows::TruckSuspension::wheel_size_range);

  // Engine sound, per engine type. Clip paths are under "Audio/"; times in seconds.
  static constexpr PerEngineType<std::string_view> eng_audio_idle =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_audio_idle);
  static constexpr PerEngineType<std::string_view> eng_audio_start =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_audio_start);
  static constexpr PerEngineType<std::string_view> eng_audio_fo =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_audio_fo);
  static constexpr PerEngineType<std::string_view> eng_audio_stop =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_audio_stop);
  static constexpr PerEngineType<float> eng_idle_wait_reset =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_idle_wait_reset);
  // Spread of the idle interval, in hundredths of a second.
  static constexpr PerEngineType<float> eng_idle_wait_random_seed =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_idle_wait_random_seed);
  static constexpr PerEngineType<float> eng_fo_wait_reset =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_fo_wait_reset);
  // Spread of the firing interval, in hundredths of a second.
  static constexpr PerEngineType<float> eng_fo_wait_random_seed =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_fo_wait_random_seed);
  static constexpr PerEngineType<float> eng_start_wait =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_start_wait);
  static constexpr PerEngineType<float> eng_stop_wait =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_stop_wait);
  static constexpr PerEngineType<float> eng_vol = catalog_rows::EngineColumn(&catalog_rows::EngineType::eng_vol);
  static constexpr PerEngineType<float> pitch_min = catalog_rows::EngineColumn(&catalog_rows::EngineType::pitch_min);
  // Firing pitch added per unit of engine rpm.
  static constexpr PerEngineType<float> pitch_range =
      catalog_rows::EngineColumn(&catalog_rows::EngineType::pitch_range);

  // The pull sound, per engine sound set (engine type - 1) and sound slot. Clip paths are under "Audio/".
  static constexpr PerSoundSet<std::string_view> sound_string = catalog_rows::ByIndex<6>(
      catalog_rows::kSoundSets, &catalog_rows::SoundSet::set, &catalog_rows::SoundSet::sound_string);
  static constexpr PerSoundSet<float> sound_times = catalog_rows::ByIndex<6>(
      catalog_rows::kSoundSets, &catalog_rows::SoundSet::set, &catalog_rows::SoundSet::sound_times);

  // The number of axles of truck (c, i): 2, or 3.
  static constexpr int AxleCount(int c, int i) { return static_cast<int>(wheel_pos[c][i].size()); }
};

}  // namespace game
