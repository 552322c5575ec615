#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "catalogs/vocabulary.h"

namespace game {

class Hay;
class bridgecollider;
class TruckHost;

// The twelve venues, the farm being venue 0: which one is shown, its flag man, and the farm's one-time finishing.
class Scenery {
 public:
  struct Ui {
    std::array<Handle<Object>, 12> terrain_go;       // by venue
    std::array<Handle<Collider>, 12> terrain_ooc_c;  // out-of-course triggers, by venue
    std::array<Handle<Object>, 12> tug_stage_go;     // the tug-of-war's deck over the pull lane, where it has one
    std::array<std::vector<Handle<Object>>, 12>
        stands_go;  // the stands beside the pull lane, which the orbits keep out of
  };

  Scenery(TruckHost& host, Scene& scene, Hay& hay) : host_(host), scene_(scene), hay_(hay) {}

  Ui ui;
  Handle<Object> flag_man_go;
  Handle<Animator> flag_man_an;
  Handle<bridgecollider> bc;  // the farm bridge's sensor, read by the farm hub step
  bool farm_loaded = false;
  bool farm_texturemapped = false;

  // Shows venue v alone, with its deformable ground but without its tug-of-war deck, and sets its flag man holding
  // the green flag.
  void SetTerrain(int v);
  void DoAnimation(int speed, std::string_view trigger);
  // The farm's bridge, trailers, bales and hay counter, once.
  void LoadFarm();
  // Puts the farm buildings' parts on their tiles of the shared texture atlas, once.
  void SetupFarm();

 private:
  Object* Farm() const;

  TruckHost& host_;
  Scene& scene_;
  Hay& hay_;
};

}  // namespace game
