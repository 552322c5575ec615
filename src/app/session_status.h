#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The truck that the player drives, as a driver sees it.
struct TruckStatus {
  int c = 0;                  // its class
  int i = 0;                  // its number within the class
  float x = 0, y = 0, z = 0;  // m
  float heading = 0;          // degrees
  float pitch = 0;            // degrees, nose up
  float speed = 0;            // m/s
  float gas = 0;              // 0..1
  float clutch = 0;           // 0..1
  float temp = 0;
  float damage = 0;
  float feet = 0;    // distance pulled
  float height = 0;  // m climbed
  bool running = false;
  bool crashed = false;
  int wheels = 0;
  int wheels_on_ground = 0;
};

// What a session shows of itself to a driver. The game's own fields stay empty while there is no game in the scene.
struct SessionStatus {
  std::optional<std::string> state;
  int money = 0;
  bool done = false;
  std::optional<std::string> venue;
  size_t objects = 0;
  std::vector<std::string> missing;  // resource paths asked for and not found
  std::optional<TruckStatus> truck;
};

}  // namespace app
