#pragma once

namespace engine {

// What each of the six quality levels spends its time on.
struct QualityLevel {
  float resolution_scale;     // of the scene; the overlay is always drawn at full size
  int shadow_map_size;        // texels across, 0 for no shadows
  float shadow_reach;         // m from the camera within which things cast shadows
  int shadow_taps;            // 1: one filtered look-up, 4: softer edges
  float particle_share;       // of the live particles that are drawn
  float draw_distance_scale;  // of each mesh renderer's draw distance
  bool trilinear;             // else bilinear filtering between mipmaps
  float far_screen_share;     // below this share of the picture's height a mesh is drawn with fewer triangles
  float least_screen_share;   // and below this it is left out: a pixel or two of the scene
  int local_lights;           // the nearest spots and points that light the scene: by day, a glow near a lamp
  bool surface_detail;        // else normal maps and highlights are left out
  bool vertex_light;          // the sun, the fill and the haze worked out at each vertex rather than each pixel
};

// Levels below 0 or above 5 are taken as the nearest.
inline QualityLevel QualityOf(int level) {
  constexpr QualityLevel kLevels[] = {
      {0.5f, 0, 0, 1, 0.25f, 0.33f, false, 1.0f, 0.008f, 0, false, true},
      {0.5f, 0, 0, 1, 0.5f, 0.5f, false, 1.0f, 0.0045f, 3, false, false},
      {0.5f, 512, 25, 1, 0.5f, 0.55f, false, 1.0f, 0.004f, 3, false, false},
      {1.0f, 1024, 55, 1, 1.0f, 0.85f, true, 0.1f, 0, 6, true, false},
      {1.0f, 2048, 70, 1, 1.0f, 1.0f, true, 0.06f, 0, 8, true, false},
      {1.0f, 2048, 70, 4, 1.0f, 1.0f, true, 0.06f, 0, 8, true, false},
  };
  return kLevels[level < 0 ? 0 : level > 5 ? 5 : level];
}

}  // namespace engine
