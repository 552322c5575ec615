#pragma once

#include <array>
#include <vector>

#include "catalogs/vocabulary.h"
#include "content/venues/venue_plan.h"

namespace content::venues {

using namespace game;

// What the scenery switches of a venue: its terrain, the out-of-course trigger round its pull lane, the ground that
// takes ruts, and the tug-of-war's deck over the lane, each absent where the venue has none.
struct VenueParts {
  Handle<Object> terrain;
  Handle<Collider> out_of_course;
  Handle<Object> deformable;
  Handle<Object> tug_stage;  // under the terrain, hidden: only a tug-of-war shows it
  std::vector<Handle<Object>> stands;
};

// The friction of the venues' dirt, among the game's resources.
void AddVenueResources(Resources& resources);

// Venue v, 1..11, hidden: its ground, lane, stands and crowd, flag man, climb and landmark.
VenueParts BuildVenue(Engine& engine, int v);

}  // namespace content::venues
