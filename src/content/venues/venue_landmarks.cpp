// Each venue's landmark, the thing that tells a player where they are at a glance, and the scenery round it. Fixed
// scenery of one colour is merged into one mesh.

#include <cmath>
#include <map>
#include <string>

#include "content/scenes/atlas_mesh.h"
#include "content/venues/venue_parts.h"
#include "controller/ferris_wheel.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace content::venues {

namespace {

using models::Builder;

// AddLandmark adds the venue's number to this, so each venue has its own sequence and gets the
// same scenery every time it is built. All the scatter draws from that one sequence, so one more
// or one fewer draw moves whatever is placed after it.
constexpr uint32_t kSceneSeed = 977;

// Builders by colour, each drawn as one object once the landmark is made.
class Paints {
 public:
  // Makes the builder on first use. The map never moves its entries, so a reference to one colour
  // stays good while others are added.
  Builder& operator[](uint32_t rgb) { return builders_[rgb]; }
  void Draw(Object& frame, const std::string& name, bool shadow = true) {
    for (auto& [rgb, builder] : builders_) {
      // Asking for a colour is enough to make its builder, so one that never got a shape is passed
      // over here.
      if (builder.VertexCount() == 0) continue;
      // The colour goes into the name in decimal: 0xe8e8e8 under "landmark" becomes
      // "landmark_15263976".
      Drawn(frame, name + "_" + std::to_string(rgb), builder.Take(), Colour(rgb), shadow);
    }
  }

 private:
  std::map<uint32_t, Builder> builders_;
};

// The middle of the venue's events, and the way that its main event faces.
struct Focus {
  // Ground positions are Vec2 throughout, with the world's z in y.
  Vec2 at;
  // Used as a unit vector: Around multiplies it straight by a distance.
  Vec2 ahead;
};

// The lane wins if a plan has both. A plan must have one or the other, as the hill is read without
// a test once there is no lane.
Focus FocusOf(const VenuePlan& plan) {
  if (plan.lane) return {{plan.lane->start.x, plan.lane->Z(200)}, {0, plan.lane->direction}};
  return {{plan.hill->start.x, plan.hill->start.z}, plan.hill->uphill};
}

// A quarter turn on the ground: ahead {0, 1} gives {1, 0}, and ahead {0, -1} gives {-1, 0}.
Vec2 Side(Vec2 ahead) {
  return {ahead.y, -ahead.x};
}

// A point at `forward` ahead of the focus and `right` to its side.
Vec2 Around(const Focus& f, float forward, float right) {
  // With ahead {0, 1}, 40 forward and 42 right lands at f.at + {42, 40}. A negative distance goes
  // behind or to the left.
  return f.at + f.ahead * forward + Side(f.ahead) * right;
}

// Keeps scenery off the lanes, the tug's ground, the climb and the stands.
bool Clear(const VenuePlan& plan, Vec2 p, float margin) {
  // The margin stands for the thing's own reach, as only its middle is tested. A margin of 4 keeps
  // that middle 16 outside the bounds on every side. The bounds count only for a plan with a lane;
  // the hill has its own strip below.
  const Area keep{plan.in_bounds.min - Vec2{margin + 12}, plan.in_bounds.max + Vec2{margin + 12}};
  if (plan.lane && keep.Contains(p)) return false;
  if (plan.tug && glm::length(p - Vec2{plan.tug->x, plan.tug->z}) < margin + 30) return false;
  if (plan.hill) {
    const Vec2 start{plan.hill->start.x, plan.hill->start.z};
    const Vec2 d = p - start;
    // The offset is split into distance up the hill and distance to either side of it, so the
    // strip follows the slope whichever way it faces. It begins 25 before the start and ends 10
    // past the hill's length, each widened by the margin.
    const float along = glm::dot(d, plan.hill->uphill);
    const float across = std::abs(glm::dot(d, Side(plan.hill->uphill)));
    if (along > -25 - margin && along < kHillLength + 10 + margin && across < kHillHalfWidth + 14 + margin) {
      return false;
    }
  }
  return true;
}

// The sink pushes the foot below the ground, so that a flat base shows no gap where the ground
// falls away. It is taken at the middle only, so wide things are given more.
Vec3 OnGround(const VenuePlan& plan, Vec2 p, float sink = 0.3f) {
  return {p.x, plan.GroundAt(p) - sink, p.y};
}

// The heading is in degrees.
Mat4 At(Vec3 position, float heading = 0, Vec3 scale = Vec3{1}) {
  return engine::Compose(position, Euler(0, heading, 0), scale);
}

// Things scattered in a ring round the focus, each on clear ground.
template <class Place>
void Scatter(const VenuePlan& plan, Random& random, int count, float near, float far, float margin, Place place) {
  const Focus f = FocusOf(plan);
  // Twenty tries for each thing wanted, so the loop ends even where little ground is clear, and
  // then fewer than `count` are placed. For 14 mesas it stops after 280 tries.
  for (int tries = 0, placed = 0; placed < count && tries < count * 20; ++tries) {
    const float a = random.Float(0, 2 * engine::kPi);
    // Even in distance, not in area, so things stand thicker towards the near edge of the ring.
    // The ring is measured from the focus, and a rejected try has still used up two draws.
    const float r = random.Float(near, far);
    const Vec2 p = f.at + Vec2{std::sin(a), std::cos(a)} * r;
    if (!Clear(plan, p, margin)) continue;
    place(p, random.Float(0, 360));
    ++placed;
  }
}

// Three frustums stacked without gaps, each a share of the height: at 50 high the body runs from 0
// to 35, the band to 43 and the top to 50. Each base is no wider than the tapered top under it
// (0.78 of the width on 0.8), so changing one share or taper means changing its neighbours.
void Mesa(Paints& paint, Vec3 foot, float width, float height, float heading, uint32_t rock, uint32_t band) {
  Builder shape;
  shape.Frustum({0, height * 0.35f, 0}, {width, height * 0.7f, width * 0.8f}, {0.8f, 0.75f});
  Builder cap;
  cap.Frustum({0, height * 0.78f, 0}, {width * 0.78f, height * 0.16f, width * 0.6f}, {0.95f, 0.95f});
  Builder top;
  top.Frustum({0, height * 0.93f, 0}, {width * 0.72f, height * 0.14f, width * 0.55f}, {0.85f, 0.85f});
  paint[rock].Append(shape, At(foot, heading));
  paint[band].Append(cap, At(foot, heading));
  paint[rock].Append(top, At(foot, heading));
}

void Acacia(Paints& paint, Vec3 foot, float heading, float size) {
  Builder trunk;
  trunk.Tube(std::vector<Vec3>{{0, 0, 0}, {0.3f, 2.5f, 0}, {-0.2f, 4.2f, 0.2f}}, 0.22f, 6);
  Builder crown;
  crown.Sphere({0, 4.6f, 0}, {3.6f, 0.7f, 3.2f}, 10);
  crown.Sphere({1.6f, 4.2f, 1}, {2, 0.5f, 1.8f}, 8);
  // The tree is modelled with its foot at the origin, so the scale grows it upwards from the
  // ground and leaves the foot where it is.
  paint[0x5a4230].Append(trunk, At(foot, heading, Vec3{size}));
  paint[0x6b7f2e].Append(crown, At(foot, heading, Vec3{size}));
}

void Pine(Paints& paint, Vec3 foot, float heading, float size) {
  Builder trunk;
  trunk.Cylinder({0, 1, 0}, engine::kUp, 2, 0.25f, 6);
  Builder needles;
  // Pairs of height and radius, from the bottom up. A height given twice makes a ledge: at 4 the
  // radius jumps from 1.7 to 2.1, which starts the next tier of branches. The lowest needles begin
  // at 1.5, below the trunk's top at 2, so no gap shows between them.
  const std::vector<Vec2> profile = {{1.5f, 2.6f}, {4, 1.7f}, {4, 2.1f}, {6.5f, 1.2f}, {6.5f, 1.5f}, {9, 0}};
  needles.Lathe({0, 0, 0}, engine::kUp, profile, 9);
  paint[0x4a3424].Append(trunk, At(foot, heading, Vec3{size}));
  paint[0x2f5a34].Append(needles, At(foot, heading, Vec3{size}));
}

void Rock(Paints& paint, Vec3 foot, float heading, float size, uint32_t colour) {
  Builder rock;
  rock.Sphere({0, size * 0.3f, 0}, {size, size * 0.7f, size * 0.8f}, 6);
  paint[colour].Append(rock, At(foot, heading));
}

// A tent of the fair: a striped drum and a cone.
void Tent(Paints& paint, Vec3 foot, float radius, uint32_t stripe) {
  constexpr int kStripes = 8;
  for (int s = 0; s < kStripes; ++s) {
    const float a = 2 * engine::kPi * static_cast<float>(s) / kStripes;
    Builder panel;
    // Eight walls at distance `radius` would need to be about 0.83 of it wide to close; at 0.8 a
    // tent of radius 5 has panels 4 wide and slits of about 0.14 between them.
    panel.Box({0, 1.5f, radius}, {radius * 0.8f, 3, 0.1f});
    // The colours alternate all the way round only because the number of stripes is even; an odd
    // number would put two of `stripe` side by side.
    paint[s % 2 == 0 ? stripe : 0xf4f2ea].Append(panel,
                                                 engine::Compose(foot, engine::Euler(0, a * engine::kRadToDeg, 0)));
  }
  Builder roof;
  // The eaves reach 1.1 of the radius, just past the panels' corners at about 1.08, so the roof
  // covers the drum.
  const std::vector<Vec2> cone = {{0, radius * 1.1f}, {radius * 0.9f, 0}};
  roof.Lathe(foot + Vec3{0, 3, 0}, engine::kUp, cone, 16);
  // The foot is already in the lathe's own position, so the matrix must not move it again.
  paint[stripe].Append(roof, Mat4{1});
}

// The indoor stadium's bowl: where its rows run, shared by the stands, the crowd on them and the roof over them.
struct Bowl {
  static constexpr int kRows = 10;
  static constexpr float kRowDepth = 2.2f;
  static constexpr float kRowRise = 1.6f;
  // The inner edge of the stands, which is where row 0 begins. The rows grow outwards from `half`.
  Vec2 mid, half;
  float floor;
  // The height that the crowd stands at: 2.6 above the floor for row 0 and 17 for row 9.
  float RowTop(int r) const { return floor + kRowRise * static_cast<float>(r + 1) + 1; }
  // From the inner edge out to the middle of a row's depth: 1.1 for row 0 and 20.9 for row 9,
  // whose back is then at 22, the same as Out().
  float Grow(int r) const { return kRowDepth * (static_cast<float>(r) + 0.5f); }
  float Out() const { return kRowDepth * kRows; }
  // Seven above the top row, which leaves room for the boxes hung under the roof.
  float WallTop() const { return floor + kRowRise * kRows + 8; }
};

// The stands, the crowd and the roof each work the bowl out from the plan through this, so a
// change to the padding here moves all three together.
Bowl BowlOf(const VenuePlan& plan) {
  const Area inner{plan.in_bounds.min - Vec2{26, 30}, plan.in_bounds.max + Vec2{26, 30}};
  return {(inner.min + inner.max) * 0.5f, (inner.max - inner.min) * 0.5f, plan.base - 0.5f};
}

void Stadium(Paints& paint, const VenuePlan& plan) {
  const Bowl bowl = BowlOf(plan);
  const Vec2 mid = bowl.mid;
  const Vec2 half = bowl.half;
  const float floor = bowl.floor;
  for (int r = 0; r < Bowl::kRows; ++r) {
    const float grow = bowl.Grow(r);
    // Each row a step of its own: no row's face stands hidden behind the next one down.
    const float top = bowl.RowTop(r);
    // Row 0 goes down to the floor and is 2.6 high. Every later row is 1.6 high and starts level
    // with the top of the one before: row 1 runs from 2.6 to 4.2.
    const float h = r == 0 ? top - floor : Bowl::kRowRise;
    const float y = top - h / 2;
    const uint32_t seats = r % 2 == 0 ? 0x2a62c8 : 0x3a72d8;
    for (const float s : {-1.0f, 1.0f}) {
      paint[seats].Box({mid.x + s * (half.x + grow), y, mid.y}, {Bowl::kRowDepth, h, 2 * (half.y + grow)});
      paint[seats].Box({mid.x, y, mid.y + s * (half.y + grow)}, {2 * (half.x + grow), h, Bowl::kRowDepth});
    }
  }
  // The outer wall, the band of boxes under the roof and, over the walkway above the top row, its rail.
  const float out = bowl.Out();
  const float wall_top = bowl.WallTop();
  for (const float s : {-1.0f, 1.0f}) {
    // The wall is 2 thick and centred 1 beyond the rows, so its inner face touches the back of the
    // top row. The extra 2 at each end of its length closes the corners.
    paint[0xb8b8b8].Box({mid.x + s * (half.x + out + 1), (floor + wall_top) / 2, mid.y},
                        {2, wall_top - floor, 2 * (half.y + out + 2)});
    paint[0xb8b8b8].Box({mid.x, (floor + wall_top) / 2, mid.y + s * (half.y + out + 1)},
                        {2 * (half.x + out + 2), wall_top - floor, 2});
    paint[0xe8e8e8].Box({mid.x + s * (half.x + out * 0.6f), wall_top, mid.y}, {out * 0.9f, 0.6f, 2 * (half.y + out)});
    paint[0xe8e8e8].Box({mid.x, wall_top, mid.y + s * (half.y + out * 0.6f)}, {2 * (half.x + out), 0.6f, out * 0.9f});
    // The band hangs from 4.25 to 0.75 below the wall's top, so its underside is 2.75 above the
    // top row.
    paint[0x2a2e36].Box({mid.x + s * (half.x + out * 0.8f), wall_top - 2.5f, mid.y},
                        {out * 0.4f, 3.5f, 2 * (half.y + out * 0.8f)});
    paint[0x2a2e36].Box({mid.x, wall_top - 2.5f, mid.y + s * (half.y + out * 0.8f)},
                        {2 * (half.x + out * 0.8f), 3.5f, out * 0.4f});
  }
}

// The stadium's roof, seen from under it: a dark deck on trusses that span the short way, lamps hung from them and a
// scoreboard over the middle. It is drawn without shadows, so that the floor keeps its light.
void StadiumRoof(Paints& paint, const VenuePlan& plan) {
  const Bowl bowl = BowlOf(plan);
  const float out = bowl.Out();
  // Out to the outer faces of the walls, which are 2 thick, so that the deck covers them.
  const Vec2 reach = bowl.half + Vec2{out + 2};
  // The upper face of the slabs that Stadium centres on the wall's top, which are 0.6 thick.
  const float eaves = bowl.WallTop() + 0.3f;
  constexpr float kRise = 9;  // the deck's crown above its eaves
  // Even, so that an edge between two facets falls on the middle, where the deck is highest and
  // the scoreboard's cable meets it.
  constexpr int kPanels = 8;  // across the short way
  constexpr float kTrussSpacing = 14;
  // A parabola across x: the eaves at either side, where t is -1 or 1, 9 above them in the middle,
  // and 6.75 halfway out. Deck, gables, trusses and scoreboard all take their heights from it, so
  // they stay together if the rise changes.
  const auto deck_y = [&](float x) {
    const float t = (x - bowl.mid.x) / reach.x;
    return eaves + kRise * (1 - t * t);
  };
  // The deck: facets across x, each a slab so that it shows from below and above.
  for (int k = 0; k < kPanels; ++k) {
    const float x0 = bowl.mid.x - reach.x + 2 * reach.x * static_cast<float>(k) / kPanels;
    const float x1 = bowl.mid.x - reach.x + 2 * reach.x * static_cast<float>(k + 1) / kPanels;
    const float y0 = deck_y(x0);
    const float y1 = deck_y(x1);
    const float z0 = bowl.mid.y - reach.y;
    const float z1 = bowl.mid.y + reach.y;
    const Vec3 under[] = {{x0, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y0, z1}};
    const Vec3 over[] = {{x0, y0 + 0.4f, z0}, {x1, y1 + 0.4f, z0}, {x1, y1 + 0.4f, z1}, {x0, y0 + 0.4f, z1}};
    // The two faces of a facet are given points on opposite sides of it, so they are turned
    // opposite ways.
    paint[0x646a76].Face(under, Vec3{(x0 + x1) / 2, (y0 + y1) / 2 + 5, bowl.mid.y});
    paint[0x8a8f98].Face(over, Vec3{(x0 + x1) / 2, (y0 + y1) / 2 - 5, bowl.mid.y});
  }
  // The gable walls at the ends, up to the deck's arch.
  for (const float end : {-1.0f, 1.0f}) {
    const float z = bowl.mid.y + end * reach.y;
    std::vector<Vec3> gable;
    for (int k = 0; k <= kPanels; ++k) {
      const float x = bowl.mid.x - reach.x + 2 * reach.x * static_cast<float>(k) / kPanels;
      // The same steps across x as the deck's facets, so the wall's top follows their straight
      // edges. The 0.2 puts it halfway into the slab, 0.4 thick, and leaves no slit.
      gable.push_back({x, deck_y(x) + 0.2f, z});
    }
    // The arch ran from low x to high x, so the lower corners come back from high to low. The
    // other order would make the outline cross itself. They lie 0.7 below the wall's top, so the
    // two overlap.
    gable.push_back({bowl.mid.x + reach.x, eaves - 1, z});
    gable.push_back({bowl.mid.x - reach.x, eaves - 1, z});
    paint[0xb8b8b8].Face(gable, Vec3{bowl.mid.x, eaves, z - end * 10});
    // The outline itself is moved, so this has to come after the first face is made. The second
    // face is turned the other way, so that the gable shows from both sides.
    for (Vec3& p : gable) p.z += end * 0.5f;
    paint[0xb8b8b8].Face(gable, Vec3{bowl.mid.x, eaves, z + end * 10});
  }
  // The trusses: a bottom chord under the deck and posts up to it.
  const auto trusses = static_cast<int>(2 * reach.y / kTrussSpacing);
  for (int n = 0; n <= trusses; ++n) {
    const float z = bowl.mid.y - reach.y + 2 * reach.y * static_cast<float>(n) / static_cast<float>(trusses);
    std::vector<Vec3> chord;
    for (int k = 0; k <= kPanels; ++k) {
      const float x = bowl.mid.x - reach.x + 2 * reach.x * static_cast<float>(k) / kPanels;
      // The chord keeps 2.2 below the deck all the way along, so it arches too and every post has
      // the same length.
      chord.push_back({x, deck_y(x) - 2.2f, z});
      const Vec3 post[] = {{x, deck_y(x) - 2.2f, z}, {x, deck_y(x), z}};
      paint[0xc8ccd2].Tube(post, 0.15f, 4);
      // Every other truss has lamps, seven of them, as the two ends over the walls are left out.
      if (k > 0 && k < kPanels && n % 2 == 0) {
        paint[0xfff4c8].Box({x, deck_y(x) - 2.9f, z}, {1.6f, 0.5f, 1.6f});  // a lamp
      }
    }
    paint[0xc8ccd2].Tube(chord, 0.25f, 4);
  }
  // The scoreboard hangs over the middle of the floor.
  const Vec2 centre = bowl.mid;
  // The box runs from 6.5 to 3.5 below the crown; the yellow strip sits just under it, and the
  // cable covers the 3.5 above.
  paint[0x1e2228].Box({centre.x, deck_y(centre.x) - 5, centre.y}, {6, 3, 6});
  paint[0xf2c314].Box({centre.x, deck_y(centre.x) - 6.7f, centre.y}, {6.3f, 0.3f, 6.3f});
  const Vec3 cable[] = {{centre.x, deck_y(centre.x) - 3.5f, centre.y}, {centre.x, deck_y(centre.x), centre.y}};
  paint[0x2a2e36].Tube(cable, 0.1f, 4);
}

// The crowd on the stadium's rows: a fan in most seats, each a shirt and a head facing the floor, coloured by their
// vertices so that the whole crowd is one draw.
std::shared_ptr<Mesh> StadiumCrowd(const VenuePlan& plan, Random& random) {
  constexpr std::array<uint32_t, 7> kShirts = {0xd23c2a, 0x2a62c8, 0xf2c314, 0xf4f2ea, 0x3a8a3a, 0x2a2a2a, 0xe8761c};
  constexpr uint32_t kSkin = 0xd9a57c;
  constexpr float kSeat = 1.1f;  // units a fan along a row
  constexpr float kFull = 0.6f;  // of the seats
  const Bowl bowl = BowlOf(plan);
  Mesh mesh;
  // Adds an upright rectangle with four vertices of its own. None are shared, since each quad has
  // its own colour and normal.
  const auto quad = [&mesh](Vec3 centre, Vec3 across, float width, float bottom, float top, Vec3 facing, Color c) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    const Vec3 a = centre + across * (width / 2);
    const Vec3 b = centre - across * (width / 2);
    for (const Vec3 p : {a + Vec3{0, bottom, 0}, b + Vec3{0, bottom, 0}, b + Vec3{0, top, 0}, a + Vec3{0, top, 0}}) {
      mesh.positions.push_back(p);
      mesh.normals.push_back(facing);
      mesh.uvs.push_back(Vec2{0});
      mesh.colors.push_back(c);
    }
    const Vec3 n = glm::cross(mesh.positions[first + 1] - mesh.positions[first],
                              mesh.positions[first + 2] - mesh.positions[first]);
    // The corners go round the same way for every quad, but that way looks to the front on only
    // some sides of the bowl. For a run along x facing +z the cross product points to -z, so the
    // triangles are turned round to agree with the normal.
    if (glm::dot(n, facing) >= 0) {
      mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
      mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
  };
  for (int r = 0; r < Bowl::kRows; ++r) {
    const float y = bowl.RowTop(r);
    const float grow = bowl.Grow(r);
    // Four straight runs, each facing the floor.
    for (int side = 0; side < 4; ++side) {
      // Sides 0 and 1 run along z at the low and high x; sides 2 and 3 run along x at the low and
      // high z. The sign picks the end, and its negative points back to the floor.
      const bool along_x = side >= 2;
      const float sign = side % 2 == 0 ? -1.0f : 1.0f;
      const float reach = along_x ? bowl.half.x + grow : bowl.half.y + grow;
      const Vec3 facing = along_x ? Vec3{0, 0, -sign} : Vec3{-sign, 0, 0};
      const Vec3 across = along_x ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
      // One seat's width is left free at the start and at least that at the end. With a reach of
      // 12, t goes from -10.9 to about 10, which makes 20 seats.
      for (float t = -reach + kSeat; t < reach - kSeat; t += kSeat) {
        // An empty seat uses one draw and a filled one three, so changing kFull changes all the
        // fans that follow, not only how many there are.
        if (random.Float(0, 1) > kFull) continue;
        const float jitter = random.Float(-0.15f, 0.15f);
        const Vec3 seat = along_x ? Vec3{bowl.mid.x + t + jitter, y, bowl.mid.y + sign * (bowl.half.y + grow)}
                                  : Vec3{bowl.mid.x + sign * (bowl.half.x + grow), y, bowl.mid.y + t + jitter};
        const Color shirt = Rgb(kShirts[static_cast<size_t>(random.Int(0, static_cast<int>(kShirts.size())))]);
        quad(seat, across, 0.5f, 0, 0.72f, facing, shirt);
        quad(seat + facing * 0.02f, across, 0.26f, 0.76f, 1.04f, facing, Rgb(kSkin));
      }
    }
  }
  return std::make_shared<Mesh>(std::move(mesh));
}

void FerrisWheel(Object& frame, Vec3 foot, float heading) {
  constexpr float kRadius = 16;
  constexpr int kCars = 16;
  // The rim's lowest point is 3 above the foot. The cars are centred 1.2 lower and have a radius
  // of 1, so the lowest one clears it by 0.8.
  const Vec3 hub = foot + Vec3{0, kRadius + 3, 0};
  Paints legs;
  for (const float side : {-1.5f, 1.5f}) {
    for (const float spread : {-9.0f, 9.0f}) {
      const Vec3 a = hub + Vec3{0, 0, side};
      const Vec3 b = foot + Vec3{spread, 0.2f, side * 3};
      legs[0xe8e8e8].Tube(std::vector<Vec3>{a, b}, 0.4f, 6);
    }
  }
  const Handle<Object> turned = frame.CreateChild("ferris_frame");
  turned->SetPosition(hub);
  turned->SetLocalRotation(Euler(0, heading, 0));
  Builder l;
  // The legs were built in the frame's space, but their parent already stands at the hub. Taking
  // the hub off here keeps it from being added twice, and makes the heading turn them about the
  // hub.
  l.Append(legs[0xe8e8e8], engine::Compose(-hub, engine::kNoRotation));
  Drawn(*turned, "ferris_legs", l.Take(), Colour(0xe8e8e8));

  const Handle<Object> wheel = turned->CreateChild("ferris_wheel");
  Builder rim;
  Builder spokes;
  Builder cars;
  for (const float side : {-1.5f, 1.5f}) {
    std::vector<Vec3> ring;
    // One step past the last, so that the first point comes again and the tube closes into a ring.
    for (int k = 0; k <= 48; ++k) {
      const float a = 2 * engine::kPi * static_cast<float>(k) / 48;
      ring.push_back({std::sin(a) * kRadius, std::cos(a) * kRadius, side});
    }
    rim.Tube(ring, 0.3f, 6);
  }
  for (int k = 0; k < kCars; ++k) {
    const float a = 2 * engine::kPi * static_cast<float>(k) / kCars;
    const Vec3 p{std::sin(a) * kRadius, std::cos(a) * kRadius, 0};
    for (const float side : {-1.5f, 1.5f}) spokes.Tube(std::vector<Vec3>{{0, 0, side}, p + Vec3{0, 0, side}}, 0.12f, 4);
    cars.Cylinder(p - Vec3{0, 1.2f, 0}, Vec3{0, 0, 1}, 2.2f, 1, 10);
  }
  rim.Cylinder(Vec3{0}, Vec3{0, 0, 1}, 4, 1, 12);
  Drawn(*wheel, "ferris_rim", rim.Take(), Colour(0xd42a1e, 0.4f));
  Drawn(*wheel, "ferris_spokes", spokes.Take(), Colour(0xf4f2ea));
  Drawn(*wheel, "ferris_cars", cars.Take(), Colour(0xf2c314, 0.4f));
  // The rim, spokes and cars hang from this object and the legs from its parent, so turning the
  // wheel leaves the legs standing.
  wheel->Add<game::Ferriswheel>();
}

void Temple(Paints& paint, Vec3 foot, float heading) {
  // All the sizes below are before this scale: the pool is 90 across here and 144 in the venue.
  constexpr float kScale = 1.6f;
  const Mat4 at = At(foot, heading, Vec3{kScale});
  Builder water;
  water.Box({0, 0.2f, 0}, {90, 0.4f, 90});
  paint[0x3a7aa8].Append(water, at);
  Builder walk;
  walk.Box({0, 0.5f, 0}, {6, 0.6f, 88});
  walk.Box({0, 0.8f, 0}, {22, 1.2f, 22});
  paint[0xf4f0e6].Append(walk, at);
  Builder gold;
  gold.Box({0, 5, 0}, {16, 9, 16}, 0.3f);
  gold.Sphere({0, 12, 0}, {6, 6, 6}, 16);
  gold.Cylinder({0, 18.5f, 0}, engine::kUp, 2, 0.4f, 8);
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sz : {-1.0f, 1.0f}) {
      gold.Cylinder({sx * 7, 10.5f, sz * 7}, engine::kUp, 2, 1.5f, 10);
      gold.Sphere({sx * 7, 12, sz * 7}, {1.8f, 1.8f, 1.8f}, 10);
    }
  }
  paint[0xe8b830].Append(gold, at);
  // The white halls round the pool.
  Builder halls;
  for (const float s : {-1.0f, 1.0f}) {
    // The halls' inner faces are at 47, just outside the pool's edge at 45, and they are long
    // enough to run into each other at the corners.
    halls.Box({s * 52, 4, 0}, {10, 8, 110});
    halls.Box({0, 4, s * 52}, {110, 8, 10});
  }
  paint[0xece4d4].Append(halls, at);
}

// The city's towers: glass and concrete, their windows a texture tiled one window to a pane of it, some of them lit.
// Each tint of glass is one draw, and the crowns on the roofs are one more.
void Skyscrapers(Engine& engine, Object& frame, Paints& paint, const VenuePlan& plan, Random& random) {
  constexpr std::array<uint32_t, 4> kGlass = {0x8aa8c8, 0xb0c4d8, 0xc4c8cc, 0x8894a4};
  std::array<scenes::AtlasMesh, kGlass.size()> towers;
  Scatter(plan, random, 70, 90, 420, 12, [&](Vec2 p, float heading) {
    const float w = random.Float(14, 28);
    const float h = random.Float(30, 140);
    const float d = w * random.Float(0.7f, 1.2f);
    const Vec3 foot = OnGround(plan, p, 0.5f);
    // The tower's box is laid along the axes and takes no rotation, so the heading is rounded to a
    // quarter turn and an odd one swaps width and depth. A heading of 100 rounds to one turn and
    // swaps them; 200 rounds to two and does not.
    const bool turned = static_cast<int>(std::round(heading / 90)) % 2 != 0;
    const Vec3 size{turned ? d : w, h, turned ? w : d};
    // One count of windows serves the whole box, taken from its wider side, so the narrower sides
    // show the same number squeezed closer.
    const scenes::UvRect windows{Vec2{0}, Vec2{std::max(w, d) / kWindowTileWidth, h / kWindowTileHeight}};
    // The 4 is the number of tints in kGlass, and has to change with it.
    towers[static_cast<size_t>(random.Int(0, 4))].Box(foot + Vec3{0, h / 2, 0}, size, windows);
    Builder crown;
    // The crown is 0.6 of the width both ways, and the depth is never below 0.7 of it, so it stays
    // within the roof whichever way the tower lies.
    crown.Box({0, h + 1.5f, 0}, {w * 0.6f, 3, w * 0.6f});
    paint[0xd0ccc4].Append(crown, At(foot, std::round(heading / 90) * 90));
  });
  for (size_t k = 0; k < kGlass.size(); ++k) {
    const Material glass{.shader = Shader::kDiffuse,
                         .main_texture = engine.resources.textures.Load(std::string{kWindowsTexture}),
                         .shininess = 0.3f,
                         .color = Rgb(kGlass[k])};
    Drawn(frame, "towers_" + std::to_string(k), towers[k].Take(), glass, false);
  }
}

void Pyramid(Paints& paint, Vec3 foot, float side, float heading) {
  Builder shape;
  // The height is 0.64 of the side, so a side of 140 stands 89.6 high. Centring it at half of that
  // puts the base at the foot.
  shape.Frustum({0, side * 0.32f, 0}, {side, side * 0.64f, side}, {0.02f, 0.02f});
  paint[0xd8b878].Append(shape, At(foot, heading));
}

void Castle(Paints& paint, Vec3 foot, float heading) {
  const Mat4 at = At(foot, heading);
  Builder stone;
  constexpr float kHalf = 22;
  for (const float s : {-1.0f, 1.0f}) {
    stone.Box({s * kHalf, 5, 0}, {3, 10, 2 * kHalf});
    stone.Box({0, 5, s * kHalf}, {2 * kHalf, 10, 3});
    for (int k = -5; k <= 5; ++k) {  // battlements
      // Eleven to a wall, 4 apart from -20 to 20. They stand on the wall's top at 10, and are 0.2
      // thicker than the wall so that their faces do not lie in the same plane.
      stone.Box({s * kHalf, 10.6f, static_cast<float>(k) * 4}, {3.2f, 1.2f, 1.6f});
      stone.Box({static_cast<float>(k) * 4, 10.6f, s * kHalf}, {1.6f, 1.2f, 3.2f});
    }
  }
  stone.Box({4, 11, -4}, {16, 22, 14}, 0.2f);  // the keep
  Builder roofs;
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sz : {-1.0f, 1.0f}) {
      stone.Cylinder({sx * kHalf, 8, sz * kHalf}, engine::kUp, 16, 4, 12);
      // The eaves are 0.6 wider than the tower, and the cone starts at 16, where the tower ends.
      const std::vector<Vec2> cone = {{0, 4.6f}, {8, 0}};
      roofs.Lathe({sx * kHalf, 16, sz * kHalf}, engine::kUp, cone, 12);
    }
  }
  const std::vector<Vec2> keep_roof = {{0, 6}, {7, 0}};
  // Four sides make the lathe a pyramid, to suit the square-cornered keep; it starts at the keep's
  // top.
  roofs.Lathe({4, 22, -4}, engine::kUp, keep_roof, 4);
  paint[0x9a9488].Append(stone, at);
  paint[0x3a4a6a].Append(roofs, at);
}

// The land that rises round a venue: low hills far out, so that its horizon is not a ruled line.
void Hills(Paints& paint, const VenuePlan& plan, Random& random, uint32_t colour, float height) {
  Scatter(plan, random, 24, 450, 800, 40, [&](Vec2 p, float heading) {
    Builder hill;
    // The middle lies 2 under the ground, so only the upper part shows, as a mound. A height of 60
    // gives hills of between 30 and 72, less that sink.
    hill.Sphere({0, 0, 0}, {random.Float(80, 160), height * random.Float(0.5f, 1.2f), random.Float(60, 120)}, 12);
    paint[colour].Append(hill, At(OnGround(plan, p, 2), heading));
  });
}

void Dress(Engine& engine, Object& frame, const VenuePlan& plan, Paints& paint, Random& random) {
  const Focus f = FocusOf(plan);
  const auto ground = [&plan](Vec2 p, float sink = 0.3f) { return OnGround(plan, p, sink); };
  // There is no default, so a landmark without a case here gets no scenery but the hills, in
  // HillColour's default green.
  switch (plan.landmark) {
    case Landmark::kStadium:
      Stadium(paint, plan);
      break;
    case Landmark::kRedMesas:
      Scatter(plan, random, 14, 140, 520, 40, [&](Vec2 p, float h) {
        Mesa(paint, ground(p), random.Float(40, 90), random.Float(30, 75), h, 0xb0502a, 0xc8703c);
      });
      Scatter(plan, random, 40, 30, 160, 4,
              [&](Vec2 p, float h) { Rock(paint, ground(p), h, random.Float(1, 3), 0x9a4424); });
      break;
    case Landmark::kRedHill:
      Scatter(plan, random, 10, 160, 520, 40, [&](Vec2 p, float h) {
        Mesa(paint, ground(p), random.Float(30, 60), random.Float(25, 60), h, 0xa8482a, 0xc06a3a);
      });
      Scatter(plan, random, 60, 20, 140, 3,
              [&](Vec2 p, float h) { Rock(paint, ground(p), h, random.Float(0.8f, 3), 0x8a3a1e); });
      break;
    case Landmark::kSavannah: {
      Scatter(plan, random, 45, 40, 320, 6,
              [&](Vec2 p, float h) { Acacia(paint, ground(p, 0.1f), h, random.Float(1, 1.6f)); });
      // Fixed relative to the focus and not tested by Clear, as are the wheel, the temple, the
      // canyon's walls, the pyramids and the castle; their distances alone keep them off the play.
      const Vec2 peak = Around(f, 650, 250);
      Builder mountain;
      const std::vector<Vec2> profile = {{0, 260}, {90, 120}, {130, 30}, {140, 0}};
      mountain.Lathe(ground(peak, 4), engine::kUp, profile, 16);
      paint[0x6a6a78].Append(mountain, Mat4{1});
      Builder snow;
      // The snow starts on the rock's ring at height 90 and bulges past it: at 120 its radius is
      // 60 against the rock's 52.5. From 130 to the peak both have the same slope, and the lift of
      // 0.4 keeps those surfaces from fighting.
      const std::vector<Vec2> cap = {{90, 120}, {120, 60}, {140, 0}};
      snow.Lathe(ground(peak, 4) + Vec3{0, 0.4f, 0}, engine::kUp, cap, 16);
      paint[0xf4f4f4].Append(snow, Mat4{1});
      break;
    }
    case Landmark::kFairground: {
      FerrisWheel(frame, ground(Around(f, 40, 42), 0), 90);
      const std::array<uint32_t, 3> stripes = {0xd42a1e, 0x2a62c8, 0x3a8a3a};
      // Shared by all the calls through the reference capture, so the tents take the three colours
      // in turn.
      int k = 0;
      Scatter(plan, random, 9, 50, 140, 8,
              [&](Vec2 p, float) { Tent(paint, ground(p), random.Float(4, 7), stripes[k++ % 3]); });
      break;
    }
    case Landmark::kGoldenTemple:
      Temple(paint, ground(Around(f, 230, 50), 0), 90);
      Scatter(plan, random, 30, 160, 400, 10, [&](Vec2 p, float h) { Acacia(paint, ground(p, 0.1f), h, 1.3f); });
      break;
    case Landmark::kCanyon:
      for (const float side : {-1.0f, 1.0f}) {
        // Nine to a side, 40 apart, from 120 behind the focus to 200 ahead of it.
        for (int k = -3; k < 6; ++k) {
          const Vec2 p = Around(f, static_cast<float>(k) * 40, side * random.Float(48, 60));
          Mesa(paint, ground(p, 2), random.Float(40, 60), random.Float(70, 110), random.Float(0, 30), 0x9a5030,
               0xb86a40);
        }
      }
      break;
    case Landmark::kCity:
      Skyscrapers(engine, frame, paint, plan, random);
      break;
    case Landmark::kPyramids:
      Pyramid(paint, ground(Around(f, 170, -60), 1), 140, 15);
      Pyramid(paint, ground(Around(f, 300, 80), 1), 110, 15);
      Pyramid(paint, ground(Around(f, 120, 170), 1), 60, 15);
      Scatter(plan, random, 20, 30, 200, 4,
              [&](Vec2 p, float h) { Rock(paint, ground(p), h, random.Float(0.6f, 2), 0xc8a468); });
      break;
    case Landmark::kWoodedRidge:
      Scatter(plan, random, 220, 24, 260, 2,
              [&](Vec2 p, float h) { Pine(paint, ground(p, 0.1f), h, random.Float(1, 1.8f)); });
      break;
    case Landmark::kCastle:
      Castle(paint, ground(Around(f, 80, 90), 1), 20);
      Scatter(plan, random, 40, 60, 300, 8,
              [&](Vec2 p, float h) { Pine(paint, ground(p, 0.1f), h, random.Float(1, 1.5f)); });
      break;
  }
}

uint32_t HillColour(Landmark landmark) {
  switch (landmark) {
    case Landmark::kRedMesas:
    case Landmark::kRedHill:
    case Landmark::kCanyon:
      return 0xa0583a;
    case Landmark::kPyramids:
    case Landmark::kSavannah:
      return 0xc8aa70;
    case Landmark::kCity:
      return 0x8a94a0;
    default:
      return 0x6a8a50;
  }
}

}  // namespace

void AddLandmark(Engine& engine, Object& frame, const VenuePlan& plan) {
  Random random(kSceneSeed + static_cast<uint32_t>(plan.venue));
  Paints paint;
  // Dress, Hills and the crowd draw from the same random in this order, so a change to a
  // landmark's scatter also moves its hills.
  Dress(engine, frame, plan, paint, random);
  // Kept apart from the landmark's paints, since a Paints is drawn with one shadow setting for all
  // its colours.
  Paints far;
  Hills(far, plan, random, HillColour(plan.landmark), plan.landmark == Landmark::kCity ? 20 : 60);
  // The landmarks stand far out, beyond the shadows' reach; only the stadium's bowl and the wheel are near.
  paint.Draw(frame, "landmark", plan.landmark == Landmark::kStadium);
  far.Draw(frame, "far_hills", false);
  if (plan.landmark == Landmark::kStadium) {
    // The roof shares colours with the stands, such as the walls' grey. In one Paints they would
    // be merged into a single mesh, and the roof would cast shadows as the stands do.
    Paints roof;
    StadiumRoof(roof, plan);
    roof.Draw(frame, "stadium_roof", false);
    // White, as the fans' colours are in the vertices.
    Drawn(frame, "stadium_crowd", StadiumCrowd(plan, random), Colour(0xffffff, 0.1f), false);
  }
}

}  // namespace content::venues
