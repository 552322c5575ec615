#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/render/material.h"
#include "truck/drive_state.h"
#include "truck/wheel_visuals.h"

namespace game {

// A fixed pool of mud bits thrown up behind the wheels that fall under a simple gravity. Every bit shares one material,
// so that the pool draws as one batch.
class TireMudBits {
 public:
  static constexpr int total_tire_mud_bits = 100;  // groups of four, one bit for each of four wheels
  static constexpr std::array<std::string_view, 4> mud_bit_string = {"mud", "mud_square", "mud_a", "mud_b"};
  // Group slot to (axle, side).
  static constexpr std::array<std::array<int, 2>, 4> trs = {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

  // Builds the pool in the colour of the venue's dirt. Run once, before the truck build.
  void CreateTireMudBits(Scene& scene, Resources& resources, int venue, Random& random);
  // Every physics step, wrecked or not. `fwd` is the catalog's flag for truck (c, i): the front wheels throw too.
  void MoveTireMudBits(const WheelTable& wheels, const DriveState& drive, bool fwd, Random& random);
  // With the truck.
  void Destroy();

  Handle<Object> tire_mud_bits_holder;
  std::vector<std::array<Handle<Object>, 4>> tire_mud_bits;
  std::vector<std::array<Material, 4>> tire_mud_bits_mat;
  std::vector<std::array<Vec3, 4>> tire_mud_bits_vel;   // a physics step's displacement
  std::vector<std::array<Quat, 4>> tire_mud_bits_turn;  // a physics step's turn, made once a throw
  int powered_axles = 2;                                // the first slot in use

 private:
  // `hub`: where the wheel stands.
  void MoveBit(int group, int slot, const WheelParts& wheel, Vec3 hub, const DriveState& drive, Random& random);
};

}  // namespace game
