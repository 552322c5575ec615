/*
 * Puts the game's scene together and ties its parts to the controller. BuildGame works in a fixed
 * order: sun, sky, wreck effects, sound holders and the farm come first, then the camera object
 * with the controller on it, then the race venues and the screens, which are built against that
 * controller. Start runs last. AddGameSceneResources is a separate step that BuildGame does not
 * call, so the caller has to see to it.
 */
#include "content/scenes/game_scene.h"

#include <string>

#include "career/farm.h"
#include "career/garage.h"
#include "content/scenes/display_spots.h"
#include "content/scenes/farm.h"
#include "content/scenes/farm_textures.h"
#include "content/screens/driving_screens.h"
#include "content/screens/event_screens.h"
#include "content/screens/farm_screen.h"
#include "content/screens/garage_screen.h"
#include "content/screens/hay_screen.h"
#include "content/screens/practice_screen.h"
#include "content/screens/season_screens.h"
#include "content/screens/store_screen.h"
#include "content/screens/tug_screens.h"
#include "content/venues/venues.h"
#include "controller/kelm.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sky.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "events/spawners.h"

namespace content {

namespace {

constexpr Vec3 kSunAngles{38, -62, 0};  // degrees: a low evening sun from the west
constexpr float kDaylight = 2;
constexpr Vec3 kFirstView{150, 9, 44};  // behind the farm truck's first spot, until the camera takes over

void AddLightAndSky(Engine& engine) {
  Object& sun = *engine.scene.Create("light", {.rotation = Euler(kSunAngles)});
  Light& light = *sun.Add<Light>(LightKind::kSun);
  light.intensity = kDaylight;
  light.color = Rgb(0xffe7c4);
  engine.scene.Create("sky")->Add<Sky>(Atmosphere{
      .zenith = Rgb(0x4a82c9),
      .horizon = Rgb(0xffd9a8),
      .sky_fill = Rgb(0x93a2c0),
      .ground_fill = Rgb(0x6a5a44),
      .haze_start = 120,
      .haze_end = 900,
  });
}

// A fireball that bursts once, and the fire that keeps burning on the wreck.
void AddWreckEffects(Engine& engine) {
  Resources& resources = engine.resources;
  // Falls back to a default Material when the path gives none, so a missing flame material changes
  // how the fire looks but does not stop the scene from being built.
  const auto look = [&resources](const char* path) {
    const auto material = resources.materials.Load(path);
    return material ? *material : Material{};
  };
  // With an emission rate of 0 the burst of 60 is the only source of particles, and none lives
  // longer than 1.2. The controller finds this object and burn_ps by name, so a name must change
  // in both places.
  Object& explosion = *engine.scene.Create("explosion_ps", {.rotation = Euler(-90, 0, 0)});
  explosion.Add<ParticleSystem>(ParticleSettings{
      .emission_rate = 0,
      .burst = 60,
      .duration = 0.1f,
      .start_lifetime = {0.6f, 1.2f},
      .start_speed = {4, 9},
      .start_size = {1.2f, 2.4f},
      .start_color = Rgb(0xffb347),
      .shape_angle = 180,
      .shape_radius = 0.6f,
      .color_over_lifetime = {.colors = {{0, Rgb(0xfff1b0)}, {0.3f, Rgb(0xff6a1a)}, {1, Rgb(0x3a3a3a)}},
                              .alphas = {{0, 1}, {1, 0}}},
      .size_over_lifetime = {.keys = {{0, 0.6f}, {1, 2}}},
      .material = look("Materials/flame_particle"),
  });
  // Emits steadily, unlike the explosion: at a rate of 30 and lifetimes of 0.5 to 1, about 22
  // particles are alive at a time.
  Object& burn = *engine.scene.Create("burn_ps", {.rotation = Euler(-90, 0, 0)});
  burn.Add<ParticleSystem>(ParticleSettings{
      .emission_rate = 30,
      .start_lifetime = {0.5f, 1},
      .start_speed = {1.5f, 3},
      .start_size = {0.5f, 1.1f},
      .start_color = Rgb(0xff8a2a),
      .shape_angle = 15,
      .shape_radius = 0.5f,
      .color_over_lifetime = {.colors = {{0, Rgb(0xffd27a)}, {0.6f, Rgb(0xd23c10)}, {1, Rgb(0x2a2a2a)}},
                              .alphas = {{0, 0.9f}, {1, 0}}},
      .size_over_lifetime = {.keys = {{0, 1}, {1, 0.3f}}},
      .material = look("Materials/flame_particle"),
  });
}

void AddSoundHolders(Engine& engine) {
  // The objects get no component here. Their names are what the controller finds them by.
  for (const char* name : {"audio_0", "audio_1", "audio_2"}) engine.scene.Create(name);
}

// The farm and the eleven race venues, each hidden until the scenery shows it.
void AddVenues(Engine& engine, kelm& game, const scenes::FarmParts& farm) {
  game.scenery.ui.terrain_go[KelmIds::TERRAIN_FARM] = farm.terrain;
  // The farm's parts come from FarmParts, so the loop starts at 1. The same index v is used in all
  // five tables, which keeps one venue's parts together.
  for (int v = 1; v < KelmIds::VENUE_COUNT; ++v) {
    const venues::VenueParts venue = venues::BuildVenue(engine, v);
    game.scenery.ui.terrain_go[v] = venue.terrain;
    game.scenery.ui.terrain_ooc_c[v] = venue.out_of_course;
    game.deformable_go[v] = venue.deformable;
    game.scenery.ui.tug_stage_go[v] = venue.tug_stage;
    game.scenery.ui.stands_go[v] = venue.stands;
  }
  game.garage->ui.shop_door_go = farm.shop_door_go;
  game.farm->zone_rings = farm.zone_rings;
  game.garage->ui.shop_light = farm.shop_light;
  if (farm.display_spots) {
    // The closure refers to the spawners object itself, so each call reads the class of that
    // moment, and the spawners must outlive the display spots. It captures nothing of farm, which
    // is a local of BuildGame.
    farm.display_spots->big_row_stands = [&spawners = *game.spawners] {
      return spawners.store_vehicle_class >= Spawners::first_big_class;
    };
  }
}

}  // namespace

void AddGameSceneResources(Resources& resources) {
  scenes::AddFarmTextures(resources);
  AddFullPullSignPictures(resources);
  AddFarmScreenResources(resources);
  AddGarageScreenResources(resources);
  venues::AddVenueResources(resources);
}

Handle<kelm> BuildGame(Engine& engine, const Settings& settings) {
  AddLightAndSky(engine);
  AddWreckEffects(engine);
  AddSoundHolders(engine);
  // The farm is built before the controller exists, so its parts wait in this local until
  // AddVenues hands them over.
  const scenes::FarmParts farm = scenes::BuildFarm(engine);

  Object& camera = *engine.scene.Create("camera", {.position = kFirstView});
  // The target is 30 away along -x and 8 lower at the same z, so the first view tilts down by
  // about 15 degrees.
  camera.LookAt({120, 1, 44});
  camera.Add<Camera>();
  camera.Add<AudioListener>(engine.audio);
  camera.Add<AudioSource>(engine.audio);
  // AddVenues goes through the controller's garage, farm and spawners right after this, so they
  // have to exist once Add returns, before Start.
  const Handle<kelm> game = camera.Add<kelm>(engine, settings);
  AddVenues(engine, *game, farm);
  BuildDrivingScreens(engine.canvas, *game);
  BuildPracticeScreen(engine, *game);
  BuildEventScreens(engine, *game);
  BuildTugScreens(engine, *game);
  BuildFarmScreens(engine.canvas, *game);
  BuildHayScreens(engine.canvas, *game);
  BuildGarageScreens(engine.canvas, *game);
  BuildSeasonScreens(engine.canvas, *game);
  BuildStoreScreen(engine.canvas, *game);
  // Start has to follow the screens: the garage binds its offer handlers at start-up, to buttons
  // that BuildDrivingScreens makes.
  game->Start();
  return game;
}

}  // namespace content
