#pragma once

#include <array>

#include "catalogs/vocabulary.h"
#include "content/venues/venue_plan.h"

namespace content::venues {

using namespace game;

// What the scenery switches of a venue: its terrain, the out-of-course trigger round its pull lane, and the ground
// that takes ruts, each absent where the venue has none.
struct VenueParts {
  Handle<Object> terrain;
  Handle<Collider> out_of_course;
  Handle<Object> deformable;
};

// The friction of the venues' dirt, among the game's resources.
void AddVenueResources(Resources& resources);

// Venue v, 1..11, hidden: its ground, lane, stands and crowd, flag man, climb and landmark.
VenueParts BuildVenue(Engine& engine, int v);

}  // namespace content::venues
