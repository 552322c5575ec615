#pragma once

#include <array>
#include <vector>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;
class vehicle;

// The builders of every event truck, of the truck store's row and of the two chains between the tug-of-war trucks.
// A spawner never removes a truck: the resets that call it empty the slot first.
class Spawners {
 public:
  explicit Spawners(kelm& k) : kelm_(k) {}

  static constexpr int chain_lnks = 20;  // links in each tug chain
  // Where a truck of the store's row stands: its root, and its heading in degrees about y.
  struct StoreSpot {
    Vec3 position;
    float heading;
  };
  // The row of the first three classes: side by side across the showroom, each turned a little to the door.
  static constexpr std::array<StoreSpot, 3> ride_position{
      {{{31, 0.7f, -0.46f}, 340}, {{25.5f, 0.7f, -0.46f}, 340}, {{20, 0.7f, -0.46f}, 340}}};
  // The big trucks of the last two classes stand in echelon, noses to the door and each further along and nearer
  // the glass than the last, so that from the door no one hides the next.
  static constexpr std::array<StoreSpot, 3> big_ride_position{
      {{{26, 0.7f, -4.4f}, 15}, {{20.5f, 0.7f, -2.8f}, 30}, {{15, 0.7f, -1.2f}, 45}}};
  static constexpr int first_big_class = 3;

  float time_of_day = 6;  // the hour last drawn for a pull, 0..11

  // The tug chains by the slot that each starts from: link 0 hangs on that slot's chassis, the last link on the
  // other truck's chassis joint.
  std::array<std::vector<Handle<Object>>, 2> tug_chain_go;
  std::array<std::vector<Handle<RigidBody>>, 2> tug_chain_rb;
  std::array<std::vector<Handle<HingeJoint>>, 2> tug_chain_hj;

  // The truck store's row.
  std::array<Handle<vehicle>, 3> store_ride;
  std::array<Handle<Object>, 3> store_ride_go;
  int store_vehicle_class = 0;

  // The truck of slot `num` with its sled and chain: at the venue's pull start, or on the farm's practice track when
  // `stat` is the farm or the practice pull.
  void CreatePullVehicle(int num, Vec3 pos, Vec3 rot, int stat);
  // Truck (c, i) in slot `num`, at the tug-of-war start of the race's venue; slot 1 faces slot 0.
  void CreateTugVehicle(int num, int c, int i);
  void CreateHillVehicle(int num, Vec3 pos, Vec3 rot);
  // Trucks 0, 1 and 2 of class c, in the store's row for that class.
  void CreateStoreVehicles(int c);
  // Keeps a truck's wheels out of its own body.
  void IgnoreTractorCollision(vehicle& t);
  // The chain from the truck of slot i to the other slot's chassis joint.
  void CreateTugChain(int i);
  // Whether the content holds the models that truck (c, i) is built from; a slot whose truck can't be built stays
  // empty, and the events and the farm go on without it.
  bool CanBuild(int c, int i);

 private:
  // An empty root object with an audio source and a truck on it, ready for the build.
  Handle<vehicle> NewTruck(Handle<Object>& root, const char* name, Vec3 position, Vec3 rotation);
  // The truck in slot `num`, with a new sled holder, built while its root has `rotation`.
  Handle<vehicle> BuildEventTruck(int num, int c, int i, Vec3 rotation, bool with_sled);
  // A pull's daylight: an hour drawn at random, and the headlight on after seven.
  void DrawTimeOfDay(vehicle& t);
  // Daylight, and no headlight: the tug-of-war and the hill climb.
  void FullDaylight();
  void PlaceOnPracticeTrack(vehicle& t);
  void PlaceAtVenue(vehicle& t, Vec3 pos, Vec3 rot);

  kelm& kelm_;
};

}  // namespace game
