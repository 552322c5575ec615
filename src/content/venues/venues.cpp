#include "content/venues/venues.h"

#include <string>

#include "content/venues/venue_parts.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace content::venues {

namespace {

// The height that the venue's terrain object stands at: the tug-of-war camera rises from it.
float FrameHeight(const VenuePlan& plan) {
  return plan.tug ? plan.tug->y - kGroundBelowStart : plan.base;
}

}  // namespace

VenueParts BuildVenue(Engine& engine, int v) {
  const VenuePlan plan = PlanVenue(v);
  VenueParts parts;
  parts.terrain = engine.scene.Create("terrain_" + std::to_string(v), {{0, FrameHeight(plan), 0}});
  // Everything below is placed in world coordinates.
  Object& frame = *parts.terrain->CreateChild("scenery");
  frame.SetPosition(Vec3{0});
  AddGround(engine, frame, plan, parts.deformable, parts.tug_stage);
  AddLaneMarks(engine, frame, plan);
  parts.out_of_course = AddOutOfCourse(engine, frame, plan);
  parts.stands = AddStandsAndCrowd(frame, plan);
  AddFlagMan(frame, plan);
  AddHill(engine, frame, plan);
  AddLandmark(engine, frame, plan);
  parts.terrain->SetActive(false);
  return parts;
}

}  // namespace content::venues
