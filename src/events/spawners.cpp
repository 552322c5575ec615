#include "events/spawners.h"

#include <string>

#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "catalogs/vehicles.h"
#include "controller/kelm.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/vehicle.h"

namespace game {
namespace {

// The farm's practice track: the truck looks along +x, and the sled trails it a little turned.
constexpr Vec3 kPracticeStart{2.4f, 0.5f, 85};
constexpr Vec3 kPracticeTruckTurn{0, 88, 0};
constexpr Vec3 kPracticeSledTurn{0, 94, 0};

constexpr int kHours = 12;
constexpr int kFirstDarkHour = 7;      // from this hour on the headlight is lit
constexpr float kDaylight = 2;         // the main light's full intensity
constexpr Vec3 kHeadlightAt{0, 1, 5};  // from the chassis

constexpr Vec3 kBuiltTurned{0, 90, 0};  // the root that tug and hill trucks are built under
constexpr float kStoreHeight = 0.5f;

constexpr float kTugLinkSpacing = 0.1f;
constexpr float kTugLinkMass = 50;
constexpr float kTugPinOffset = 0.08f;  // units from the chain's line to the pin between two links
// A tug chain's pins are held in the first 12 of the solver's iterations: its many links cost a quarter of a step
// less, and a match goes as it did with all of them (the same winner, within a second).
constexpr int kTugChainIterations = 12;

// The season's league gives the sled its paint; 0 without a season.
int SledSkin(const Season* season) {
  return season != nullptr ? season->league : 0;
}

}  // namespace

bool Spawners::CanBuild(int c, int i) {
  Resources& resources = kelm_.GetEngine().resources;
  // Each unknown path is logged once, as it is asked for.
  return resources.templates.Load("chassis") && resources.templates.Load(Vehicles::truck_object_string[c][i]);
}

Handle<vehicle> Spawners::NewTruck(Handle<Object>& root, const char* name, Vec3 position, Vec3 rotation) {
  Engine& engine = kelm_.GetEngine();
  root = engine.scene.Create(name, {.position = position, .rotation = Euler(rotation)});
  root->Add<AudioSource>(engine.audio);
  Handle<vehicle> truck = root->Add<vehicle>();
  truck->kelm_ref = &kelm_;
  truck->is_main = false;
  return truck;
}

Handle<vehicle> Spawners::BuildEventTruck(int num, int c, int i, Vec3 rotation, bool with_sled) {
  kelm_.tractor[num] = nullptr;
  kelm_.sled_go = kelm_.GetEngine().scene.Create("sled_go");
  if (!CanBuild(c, i)) return nullptr;
  Handle<vehicle> truck = kelm_.tractor[num] = NewTruck(kelm_.tractor_go[num], "tractor_go", Vec3{0}, rotation);
  const int skin = with_sled ? SledSkin(kelm_.season_screen->season.get()) : -1;
  truck->TruckCreate(0, num, kelm_.tractor_go[num], c, i, 0, 0, kelm_.venue, Vehicles::chassis_position[c][i], Vec3{0},
                     with_sled, with_sled, skin);
  return truck;
}

void Spawners::CreatePullVehicle(int num, Vec3 pos, Vec3 rot, int stat) {
  Handle<vehicle> truck = BuildEventTruck(num, kelm_.c, kelm_.i, Vec3{0}, true);
  if (!truck) return;
  DrawTimeOfDay(*truck);
  if (stat == kelm::STATE_MAIN || stat == kelm::STATE_PRACTICE_PULL) {
    PlaceOnPracticeTrack(*truck);
  } else {
    PlaceAtVenue(*truck, pos, rot);
  }
  const Handle<Object>& flag_man = kelm_.scenery.flag_man_go;
  if (flag_man && truck->chassis) flag_man->LookAt(truck->chassis->Position());
  IgnoreTractorCollision(*truck);
  if (num == kelm_.me) kelm_.controls.SetClutch({0, 0}, truck);
}

void Spawners::DrawTimeOfDay(vehicle& t) {
  const int hour = kelm_.GetEngine().random.Int(0, kHours);
  time_of_day = static_cast<float>(hour);
  const Handle<Object>& headlight = kelm_.headlight_go;
  if (hour < kFirstDarkHour) {
    if (kelm_.light) kelm_.light->intensity = kDaylight;
    Show(headlight, false);
    return;
  }
  if (kelm_.light) kelm_.light->intensity = time_of_day / kHours + 1;
  if (!headlight || !t.chassis) return;
  Show(headlight, true);
  headlight->SetPosition(t.chassis->Position() + kHeadlightAt);
  headlight->SetParent(t.chassis);
}

void Spawners::FullDaylight() {
  if (kelm_.light) kelm_.light->intensity = kDaylight;
  Show(kelm_.headlight_go, false);
}

void Spawners::PlaceOnPracticeTrack(vehicle& t) {
  t.root->SetPosition(kPracticeStart);
  t.root->SetEulerAngles(kPracticeTruckTurn);
  kelm_.sled_go->SetPosition(kPracticeStart);
  kelm_.sled_go->SetEulerAngles(kPracticeSledTurn);
  t.base_rotation = kPracticeTruckTurn;
  // The practice pull is measured along x, from where the truck stands.
  t.chassis_last = t.root->Position().x;
}

void Spawners::PlaceAtVenue(vehicle& t, Vec3 pos, Vec3 rot) {
  t.sled_home = pos;
  kelm_.sled_go->SetPosition(pos);
  kelm_.sled_go->SetEulerAngles(rot);
  t.root->SetPosition(pos);
  t.root->SetEulerAngles(rot);
  t.base_rotation = rot;
  const int axis = Terrains::sled_dir[static_cast<size_t>(kelm_.RaceVenue())];
  t.chassis_last = axis <= 1 ? t.root->Position().z : t.root->Position().x;
}

void Spawners::CreateTugVehicle(int num, int c, int i) {
  Handle<vehicle> truck = BuildEventTruck(num, c, i, kBuiltTurned, false);
  FullDaylight();
  if (!truck) return;
  const auto v = static_cast<size_t>(kelm_.RaceVenue());
  const Vec3 start = Terrains::start_rot[v][Terrains::kTugStart];
  // Slot 1 faces slot 0, rolled by a degree.
  const Vec3 turn{start.x, start.y + 180.0f * static_cast<float>(num), start.z + static_cast<float>(num)};
  truck->root->SetPosition(Terrains::start_pos[v][Terrains::kTugStart]);
  truck->root->SetEulerAngles(turn);
  truck->base_rotation = turn;
  IgnoreTractorCollision(*truck);
}

void Spawners::CreateHillVehicle(int num, Vec3 pos, Vec3 rot) {
  Handle<vehicle> truck = BuildEventTruck(num, kelm_.c, kelm_.i, kBuiltTurned, false);
  FullDaylight();
  if (!truck) return;
  truck->root->SetPosition(pos);
  truck->chassis_last = truck->root->Position().z;
  truck->root->SetEulerAngles(rot);
  truck->base_rotation = rot;
  if (truck->chassis) truck->chassis_last_height = truck->chassis->Position().y;
  IgnoreTractorCollision(*truck);
}

void Spawners::CreateStoreVehicles(int c) {
  store_vehicle_class = c;
  const auto& row = c >= first_big_class ? big_ride_position : ride_position;
  for (int n = 0; n < static_cast<int>(store_ride.size()); ++n) {
    if (!CanBuild(c, n)) continue;
    const std::string name = "tractor_go[" + std::to_string(n) + "]";
    const Vec3 position = row[n].position;
    const Vec3 turn{0, row[n].heading, 0};
    Handle<vehicle> truck = store_ride[n] = NewTruck(store_ride_go[n], name.c_str(), position, Vec3{0});
    truck->is_store = true;
    truck->is_running = false;
    truck->TruckCreate(0, n, store_ride_go[n], c, n, 0, 0, kelm_.venue, position, Vec3{0}, false, false, -1);
    const Vec3 at = store_ride_go[n]->Position();
    store_ride_go[n]->SetPosition({at.x, kStoreHeight, at.z});
    IgnoreTractorCollision(*truck);
    store_ride_go[n]->SetEulerAngles(turn);
    truck->base_rotation = turn;
  }
}

void Spawners::IgnoreTractorCollision(vehicle& t) {
  // A wheel collider is a ray that is blind to its own truck already, so only the tyre capsules need telling.
  Physics& physics = kelm_.GetEngine().physics;
  const bool shell = Vehicles::shell_mesh[t.c][t.i];
  for (int a = 0; a < t.wheels.Axles(); ++a) {
    for (int w = 0; w < t.wheels.WheelsOn(a); ++w) {
      const Handle<CapsuleCollider>& capsule = t.wheels.wheel_cc[a][w];
      if (!capsule) continue;
      if (!shell) {
        if (t.truck_mc) physics.IgnoreCollision(*capsule, *t.truck_mc);
        continue;
      }
      for (const Handle<Object>& part : t.truck_m) {
        if (!part) continue;
        if (const Handle<MeshCollider> body = part->Get<MeshCollider>()) physics.IgnoreCollision(*capsule, *body);
      }
    }
  }
}

void Spawners::CreateTugChain(int i) {
  Engine& engine = kelm_.GetEngine();
  const Handle<vehicle>& from = kelm_.tractor[i];
  const Handle<vehicle>& to = kelm_.tractor[1 - i];
  tug_chain_go[i].assign(chain_lnks, nullptr);
  tug_chain_rb[i].assign(chain_lnks, nullptr);
  tug_chain_hj[i].assign(chain_lnks, nullptr);
  if (!from || !from->chassis) return;
  const float toward = i == 0 ? -1.0f : 1.0f;
  for (int j = 0; j < chain_lnks; ++j) {
    Vec3 at = from->chassis->Position();
    at.z += toward * kTugLinkSpacing * static_cast<float>(j);
    // Neighbouring links stand at right angles about the chain.
    Handle<Object> link = engine.resources.Instantiate("chain_link", at, Euler(0, 0, static_cast<float>(j % 2) * 90));
    if (!link) return;
    link->name = "tug_chain[" + std::to_string(i) + "][" + std::to_string(j) + "]";
    tug_chain_go[i][j] = link;
    tug_chain_rb[i][j] = link->Add<RigidBody>(engine.physics, kTugLinkMass);
    const Handle<RigidBody> previous = j == 0 ? from->chassis_rb : tug_chain_rb[i][j - 1];
    // Each link turns on the one before at a pin that stands off the chain's line, across the link's own hinge, to
    // one side and then the other: laid straight, the chain still has slack to hang in, so its weight doesn't pull
    // the two trucks together before they pull.
    Hinge hinge;
    if (j > 0) {
      Vec3 pin = at - Vec3{0, 0, toward * kTugLinkSpacing / 2};
      const float side = (j / 2) % 2 == 0 ? kTugPinOffset : -kTugPinOffset;
      pin += j % 2 == 0 ? Vec3{0, side, 0} : Vec3{side, 0, 0};
      hinge.anchor = link->ToLocal(pin);
    }
    tug_chain_hj[i][j] = link->Add<HingeJoint>(engine.physics, previous, hinge);
    tug_chain_hj[i][j]->SetSolverIterations(kTugChainIterations);
    link->SetParent(j == 0 ? from->chassis : tug_chain_go[i][j - 1]);
  }
  if (to && to->chassis_hj) {
    to->chassis_hj->SetSolverIterations(kTugChainIterations);
    to->chassis_hj->Connect(tug_chain_rb[i][chain_lnks - 1]);
  }
}

}  // namespace game
