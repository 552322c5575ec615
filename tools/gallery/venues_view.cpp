/*
 * Draws every venue from number 1 up, with trucks in place, and times the drawing. For each one a
 * new engine is filled, the trucks are set out and half a second of frames is run. Then each
 * camera takes a picture of that same moment. The venue's plan decides both the trucks and the
 * cameras: PlaceTrucks and ViewsOf read the same lane, tug and hill entries and must agree on
 * positions and headings.
 */
#include "venues_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogs/terrains.h"
#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "content/venues/venues.h"
#include "engine/animation/animator.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "trucks_view.h"

namespace gallery {

namespace {

using namespace engine;
using game::Terrains;
namespace venues = content::venues;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTimedDraws = 5;
constexpr float kSettle = 0.5f;  // s of frames before a picture, so that the flag man and the wheel are in motion

// The name becomes part of the file name. The size is read only for orthographic views; the others
// leave it at 0.
struct View {
  std::string name;
  Pose pose;
  bool orthographic = false;
  float size = 0;
};

// Heading 0 points along +z and 90 along +x, the convention that all headings here follow.
Vec3 Ahead(float heading) {
  return {std::sin(heading * kDegToRad), 0, std::cos(heading * kDegToRad)};
}

// Behind the chassis at an angle off its axis, as the chase cameras are.
View Chase(const std::string& name, Vec3 chassis, float heading, float back, float off, float up, float look_up) {
  // The camera stands `back` units against the direction `heading + off`. For heading 180, back 8
  // and off 35 the angle is 215 degrees, which puts it about 4.6 to +x and 6.6 to +z of the
  // chassis. `up` raises the camera, while `look_up` raises the point it looks at.
  const float a = (heading + off) * kDegToRad;
  const Vec3 from{chassis.x - back * std::sin(a), chassis.y + up, chassis.z - back * std::cos(a)};
  return {name, {from, LookRotation(chassis + Vec3{0, look_up, 0} - from)}};
}

// Each part of the plan is optional and adds its own views; a plan with none of them gives an
// empty list and so no pictures.
std::vector<View> ViewsOf(int v, const venues::VenuePlan& plan) {
  const auto i = static_cast<size_t>(v);
  std::vector<View> views;
  const Vec3 side = Terrains::side_cam_pos[i];
  if (plan.lane) {
    const Vec3 c = plan.lane->start;
    // The lane runs along z, and the sign of its direction picks which way.
    const float heading = plan.lane->direction > 0 ? 0 : 180;
    views.push_back(
        {"toy", {Terrains::toy_camera_pos[i], Euler(Terrains::toy_camera_rot[i])}, true, Terrains::toy_camera_size[i]});
    views.push_back({"side", {c + side, Euler(Terrains::side_cam_rot[i])}});
    views.push_back(Chase("up", c, heading, 1.5f, 0, 1.5f, 1.5f));
    views.push_back(Chase("long", c, heading, 8, 35, 1.5f, 2.5f));
    // The sled's place is taken as 2 units behind the truck's start. The camera's own offset of +5
    // and -12 is fixed in the world and doesn't turn with the heading.
    const Vec3 sled = c - Ahead(heading) * 2.0f;
    const Vec3 angle{c.x + 5, sled.y + 4.49f, c.z - 12};
    views.push_back({"angle", {angle, LookRotation(sled - angle)}});
    // Feet are divided by feet per unit: at 4 feet to the unit, 280 feet would be 70 units down
    // the lane. The trucks aren't moved there, so this shows the far stretch of the lane.
    const Vec3 late = c + Ahead(heading) * (280 / venues::kFeetPerUnit);
    views.push_back(Chase("long_280ft", late, heading, 8, 35, 1.5f, 2.5f));
  }
  if (plan.tug) {
    // One of the two tug trucks: PlaceTrucks stands them 1 unit either side of the tug point along
    // z, and this is the one on the +z side.
    const Vec3 m = *plan.tug + Vec3{0, 0, 1};
    const Vec3 from{m.x + side.x, plan.tug->y - venues::kGroundBelowStart + side.y, m.z + side.z};
    views.push_back({"tug", {from, LookRotation(m - from)}});
  }
  if (plan.hill) {
    const Vec3 c = plan.hill->start;
    // The uphill direction is two-dimensional and its y is the world's z. Given (x, y) in this
    // order, atan2 yields a heading: (0, 1) is 0 degrees and (1, 0) is 90.
    const float heading = std::atan2(plan.hill->uphill.x, plan.hill->uphill.y) * kRadToDeg;
    views.push_back(Chase("hill", c, heading, 8, 35, 3.5f, 1.5f));
    const float s = 30;
    // A point 30 units on, raised by the hill's own profile so that the camera keeps its height
    // above the slope.
    const Vec3 up = c + Vec3{plan.hill->uphill.x * s, venues::HillRise(s), plan.hill->uphill.y * s};
    views.push_back(Chase("hill_up", up, heading, 8, 35, 3.5f, 1.5f));
  }
  return views;
}

void AddLight(Scene& scene) {
  Object& sun = *scene.Create("light", {.rotation = Euler(38, -62, 0)});
  Light& light = *sun.Add<Light>(LightKind::kSun);
  light.intensity = 2;
  light.color = Rgb(0xffe7c4);
  scene.Create("sky")->Add<Sky>(Atmosphere{.zenith = Rgb(0x4a82c9),
                                           .horizon = Rgb(0xffd9a8),
                                           .sky_fill = Rgb(0x93a2c0),
                                           .ground_fill = Rgb(0x6a5a44),
                                           .haze_start = 120,
                                           .haze_end = 900});
}

void PlaceTrucks(Resources& resources, const venues::VenuePlan& plan) {
  if (plan.lane) {
    const Handle<Object> truck = AssembleTruck(resources, 0, 1);
    // The same heading as in ViewsOf, or the chase views would not be behind the truck. Moving the
    // root carries all its parts along.
    truck->SetWorldPose({plan.lane->start, Euler(0, plan.lane->direction > 0 ? 0 : 180, 0)});
  }
  if (plan.tug) {
    // The truck at +z faces +z and the one at -z faces -z, so they stand tail to tail, pulling
    // apart.
    for (const float side : {1.0f, -1.0f}) {
      const Handle<Object> truck = AssembleTruck(resources, 1, 0);
      truck->SetWorldPose({*plan.tug + Vec3{0, 0, side}, Euler(0, side > 0 ? 0 : 180, 0)});
    }
  }
  if (plan.hill) {
    const Handle<Object> truck = AssembleTruck(resources, 2, 0);
    const float heading = std::atan2(plan.hill->uphill.x, plan.hill->uphill.y) * kRadToDeg;
    truck->SetWorldPose({plan.hill->start, Euler(0, heading, 0)});
  }
}

}  // namespace

void VenueViews(const std::filesystem::path& out) {
  for (int v = 1; v < venues::kVenueCount; ++v) {
    // A new engine, context and renderer for each venue, so no objects or resources carry over
    // into the next. The context is declared before the renderer and is destroyed after it.
    Engine engine(EngineOptions{.screen_width = kWidth, .screen_height = kHeight});
    OffscreenContext context;
    Renderer renderer(kWidth, kHeight, FindAssets());
    // The resources are registered before BuildVenue and AssembleTruck, which create their objects
    // from them.
    content::AddSurfaces(engine.resources);
    content::AddModels(engine.resources);
    content::AddGameSceneResources(engine.resources);
    AddLight(engine.scene);
    const venues::VenueParts parts = venues::BuildVenue(engine, v);
    parts.terrain->SetActive(true);
    if (parts.deformable) parts.deformable->SetActive(true);
    const venues::VenuePlan plan = venues::PlanVenue(v);
    PlaceTrucks(engine.resources, plan);
    // The flag man holds up the green flag, as he does when the venue is shown.
    const std::string_view flag_man = Terrains::flag_man_name[static_cast<size_t>(v)];
    if (const Handle<Object> man = flag_man != "null" ? engine.scene.Find(flag_man) : nullptr) {
      man->GetInHierarchy<Animator>()->SetTrigger("hold_green");
    }
    Object& rig = *engine.scene.Create("camera");
    Camera& camera = *rig.Add<Camera>();
    // 0.5 s at 60 frames a second makes 30 frames. They run after the trigger is set, so the
    // gesture has time to start, and none run between the views.
    for (int k = 0; k < static_cast<int>(kSettle * 60); ++k) engine.RunFrame(1.0f / 60);

    for (const View& view : ViewsOf(v, plan)) {
      // The tug-of-war's deck over the lane is laid only for the tug.
      if (parts.tug_stage) parts.tug_stage->SetActive(view.name == "tug");
      rig.SetWorldPose(view.pose);
      // Set for every view, so that the orthographic "toy" camera doesn't carry over into the
      // views after it.
      camera.orthographic = view.orthographic;
      if (view.orthographic) camera.orthographic_size = view.size;
      const Overlay none;
      renderer.Draw({engine.scene, none, kHighestQuality, 1});  // the first draw builds the batches
      // The quickest of a few draws: the machine's other work only ever adds to a frame.
      double ms = 1e9;
      for (int k = 0; k < kTimedDraws; ++k) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw({engine.scene, none, kHighestQuality, 1});
        // Finish is called before the clock is read again, so the wait for the drawing to complete
        // is part of the time.
        renderer.Finish();
        ms = std::min(ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      Image picture = renderer.ReadPicture();
      // The picture's alpha is what the surfaces left in it; a screen shows none.
      for (size_t p = 3; p < picture.rgba.size(); p += 4) picture.rgba[p] = 255;
      const auto file = out / ("venue_" + std::to_string(v) + "_" + view.name + ".png");
      WritePng(picture, file);
      std::printf("%s %.1f ms\n", file.c_str(), ms);
    }
    for (const auto& path : engine.resources.missing.All()) std::printf("missing: %s\n", path.c_str());
  }
}

}  // namespace gallery
