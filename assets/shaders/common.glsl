// Shared by every shader. Colours arrive as sRGB and are lit in linear light.
precision highp float;
precision highp int;

vec3 ToLinear(vec3 srgb) {
  vec3 low = srgb / 12.92;
  vec3 high = pow((srgb + 0.055) / 1.055, vec3(2.4));
  return mix(high, low, vec3(lessThanEqual(srgb, vec3(0.04045))));
}

// The curve above its linear toe from three square roots, within a quarter of a level of 255 of the exact power,
// which costs every pixel three logarithms and three exponentials.
vec3 ToSrgb(vec3 linear) {
  linear = clamp(linear, 0.0, 1.0);
  vec3 low = linear * 12.92;
  vec3 root = sqrt(linear);
  vec3 fourth = sqrt(root);
  vec3 high = 0.662002687 * root + 0.684122060 * fourth - 0.323583601 * sqrt(fourth) - 0.0225411470 * linear;
  return mix(high, low, vec3(lessThanEqual(linear, vec3(0.0031308))));
}

// Bright light rolls off instead of clipping, so that a sunlit white truck keeps its shape.
vec3 RollOff(vec3 light) {
  const float knee = 0.8;
  vec3 over = max(light - knee, 0.0);
  return min(light, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

// 0 near the camera, 1 where things have faded into the horizon.
float HazeAt(float distance_to_eye, vec2 haze_range) {
  return smoothstep(haze_range.x, haze_range.y, distance_to_eye);
}
