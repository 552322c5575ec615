#include "engine/render/lighting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/light.h"

namespace engine {

namespace {

// Intensity 2 is full daylight: a white surface facing such a sun comes out nearly white.
constexpr float kSunPerIntensity = 0.42f;
constexpr float kLocalPerIntensity = 1.0f;
// The sky's and the ground's fill, so that faces turned from the sun keep their colour on a summer evening.
constexpr float kFillStrength = 1.4f;
// Where a spot's edge starts to soften, as a share of its half angle.
constexpr float kSpotSoftEdge = 0.8f;

FrameLighting::Local LocalLight(const Light& light, const Mat4& matrix) {
  const float half_angle = light.spot_angle * 0.5f * kDegToRad;
  return {
      .position = Vec3{matrix[3]},
      .direction = glm::normalize(Vec3{matrix[2]}),
      .color = LinearRgb(light.color) * light.intensity * kLocalPerIntensity,
      .shape = {std::max(light.range, 1e-3f), std::cos(half_angle), std::cos(half_angle * kSpotSoftEdge),
                light.kind == LightKind::kSpot ? 1.0f : 0.0f},
  };
}

// The box round a light's reach.
Bounds ReachOf(const FrameLighting::Local& local) {
  return {local.position - Vec3{local.shape.x}, local.position + Vec3{local.shape.x}};
}

}  // namespace

uint32_t FrameLighting::LocalsReaching(const Bounds& bounds) const {
  uint32_t which = 0;
  for (size_t index = 0; index < locals.size(); ++index) {
    if (DistanceTo(bounds, locals[index].position) < locals[index].shape.x) which |= 1u << index;
  }
  return which;
}

bool FrameLighting::ShadowsReach(const Bounds& bounds) const {
  if (!shadows) return false;
  // Well clear of the box, against the rounding of what the pixels are given between the corners.
  constexpr float kClear = 1e-3f;
  Vec3 low{kInfinity};
  Vec3 high{-kInfinity};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 point{(corner & 1) != 0 ? bounds.max.x : bounds.min.x, (corner & 2) != 0 ? bounds.max.y : bounds.min.y,
                     (corner & 4) != 0 ? bounds.max.z : bounds.min.z};
    const Vec4 in_map = shadow_matrix * Vec4{point, 1};
    if (in_map.w <= 0) return true;
    const Vec3 at = Vec3{in_map} / in_map.w;
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  return high.x > shadow_box.x - kClear && high.y > shadow_box.y - kClear && high.z > -kClear &&
         low.x < shadow_box.z + kClear && low.y < shadow_box.w + kClear && low.z < 1 + kClear;
}

FrameLighting GatherLighting(const SceneContents& contents, const View& view, int most_locals) {
  const Vec3 camera_position = view.position;
  const Atmosphere& atmosphere = contents.atmosphere;
  FrameLighting lighting{
      .camera_position = camera_position,
      .zenith = LinearRgb(atmosphere.zenith),
      .horizon = LinearRgb(atmosphere.horizon),
      .sky_fill = LinearRgb(atmosphere.sky_fill) * kFillStrength,
      .ground_fill = LinearRgb(atmosphere.ground_fill) * kFillStrength,
      .haze = {atmosphere.haze_start, std::max(atmosphere.haze_end, atmosphere.haze_start + 1e-3f)},
  };
  for (const SceneContents::Placed& placed : contents.lights) {
    const Light& light = *placed.light;
    if (light.kind == LightKind::kSun) {
      if (lighting.sun_travel) continue;  // the first sun lights the scene
      lighting.sun_travel = glm::normalize(Vec3{placed.matrix[2]});
      lighting.sun_color = LinearRgb(light.color) * light.intensity * kSunPerIntensity;
    } else if (const FrameLighting::Local local = LocalLight(light, placed.matrix); view.Sees(ReachOf(local))) {
      // A light whose reach is out of view lights nothing that is seen.
      lighting.locals.push_back(local);
    }
  }
  // The nearest ones, measured to the edge of their reach.
  const auto reach_distance = [&](const FrameLighting::Local& local) {
    return glm::distance(local.position, camera_position) - local.shape.x;
  };
  std::sort(lighting.locals.begin(), lighting.locals.end(),
            [&](const auto& a, const auto& b) { return reach_distance(a) < reach_distance(b); });
  const size_t kept = static_cast<size_t>(std::clamp(most_locals, 0, FrameLighting::kMaxLocalLights));
  if (lighting.locals.size() > kept) lighting.locals.resize(kept);
  return lighting;
}

void FrameLighting::Apply(ShaderProgram& program) const {
  program.Set("u_camera_position", camera_position);
  program.Set("u_horizon", horizon);
  program.Set("u_haze", haze);
  program.Set("u_sky_fill", sky_fill);
  program.Set("u_ground_fill", ground_fill);
  program.Set("u_sun_direction", TowardsSun());
  program.Set("u_sun_color", sun_travel ? sun_color : Vec3{0});
  program.Set("u_shadow_matrix", shadow_matrix);
  program.Set("u_shadow_box", shadow_box);
  program.Set("u_shadow_texel", Vec2{shadow_depth_texel, shadow_texel});
  ApplyLocals(program, kAllLocals);
}

void FrameLighting::ApplyLocals(ShaderProgram& program, uint32_t which) const {
  int count = 0;
  for (size_t index = 0; index < locals.size(); ++index) {
    if ((which & (1u << index)) == 0) continue;
    const std::string at = "[" + std::to_string(count++) + "]";
    program.Set(("u_light_position" + at).c_str(), locals[index].position);
    program.Set(("u_light_direction" + at).c_str(), locals[index].direction);
    program.Set(("u_light_color" + at).c_str(), locals[index].color);
    program.Set(("u_light_shape" + at).c_str(), locals[index].shape);
  }
  program.Set("u_light_count", count);
}

}  // namespace engine
