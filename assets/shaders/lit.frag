// One shader for every material; the renderer defines UNLIT, NORMAL_MAP, SPECULAR, CUTOUT, BLENDED, ADDITIVE,
// SHADOWS, SOFT_SHADOWS, LOCAL_LIGHTS and VERTEX_LIGHT. The software driver works every branch for every pixel, so
// what differs between quality levels is told apart here rather than by a uniform.
#define MAX_LIGHTS 8

in vec3 v_world;
in vec3 v_normal;
in vec4 v_tangent;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;

uniform sampler2D u_main_texture;
uniform sampler2D u_normal_map;
uniform highp sampler2DShadow u_shadow_map;
uniform vec4 u_color;  // linear, with alpha
uniform float u_shininess;
uniform vec3 u_camera_position;
uniform vec3 u_horizon;
uniform vec2 u_haze;
uniform vec3 u_sky_fill;
uniform vec3 u_ground_fill;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
uniform vec4 u_shadow_box;  // the part of the map with shadows in it, in its texture space: min, max
uniform vec2 u_shadow_texel;  // a texel's depth, for the bias, and its width across the map
uniform int u_light_count;
uniform vec3 u_light_position[MAX_LIGHTS];
uniform vec3 u_light_direction[MAX_LIGHTS];  // along the beam
uniform vec3 u_light_color[MAX_LIGHTS];
uniform vec4 u_light_shape[MAX_LIGHTS];  // range, cosine of the cone's edge, cosine where it is full, 1 for a spot

out vec4 out_color;

#ifdef VERTEX_LIGHT
in vec3 v_light;
in vec3 v_to_eye;
#ifdef CUTOUT
in vec3 v_light_back;
#endif
#endif

float SunShadow(vec3 normal) {
#ifdef SHADOWS
  vec3 position = v_shadow.xyz / v_shadow.w;
  if (any(lessThan(position, vec3(u_shadow_box.xy, 0.0))) || any(greaterThan(position, vec3(u_shadow_box.zw, 1.0)))) {
    return 1.0;
  }
  // Slopes that graze the sun need a deeper bias against acne.
  float slope = 1.0 - clamp(dot(normal, u_sun_direction), 0.0, 1.0);
  position.z -= (1.0 + 3.0 * slope) * u_shadow_texel.x * 1.5;
#ifndef SOFT_SHADOWS
  return texture(u_shadow_map, position);
#else
  float lit = 0.0;
  lit += texture(u_shadow_map, position + vec3(-0.75, -0.75, 0.0) * u_shadow_texel.yyx);
  lit += texture(u_shadow_map, position + vec3(0.75, -0.75, 0.0) * u_shadow_texel.yyx);
  lit += texture(u_shadow_map, position + vec3(-0.75, 0.75, 0.0) * u_shadow_texel.yyx);
  lit += texture(u_shadow_map, position + vec3(0.75, 0.75, 0.0) * u_shadow_texel.yyx);
  return lit * 0.25;
#endif
#else
  return 1.0;
#endif
}

vec3 SurfaceNormal() {
  vec3 normal = normalize(v_normal);
  if (!gl_FrontFacing) normal = -normal;  // the back of a two-sided surface
#ifdef NORMAL_MAP
  vec3 tangent = normalize(v_tangent.xyz - normal * dot(normal, v_tangent.xyz));
  vec3 bitangent = cross(normal, tangent) * v_tangent.w;
  vec3 bump = texture(u_normal_map, v_uv).xyz * 2.0 - 1.0;
  normal = normalize(tangent * bump.x + bitangent * bump.y + normal * bump.z);
#endif
  return normal;
}

// Diffuse and specular light from the spots and points.
void LocalLights(vec3 normal, vec3 to_eye, float exponent, inout vec3 diffuse, inout vec3 specular) {
#ifdef LOCAL_LIGHTS
  for (int index = 0; index < u_light_count; ++index) {
    vec3 to_light = u_light_position[index] - v_world;
    float distance_to_light = length(to_light);
    vec4 shape = u_light_shape[index];
    if (distance_to_light >= shape.x) continue;
    to_light /= max(distance_to_light, 1e-4);
    float falloff = 1.0 - distance_to_light / shape.x;
    float strength = falloff * falloff;
    if (shape.w > 0.5) strength *= smoothstep(shape.y, shape.z, dot(-to_light, u_light_direction[index]));
    float facing = max(dot(normal, to_light), 0.0);
    diffuse += u_light_color[index] * facing * strength;
#ifdef SPECULAR
    vec3 half_way = normalize(to_light + to_eye);
    specular += u_light_color[index] * pow(max(dot(normal, half_way), 0.0), exponent) * strength * step(0.0, facing);
#endif
  }
#endif
}

void main() {
#ifdef VERTEX_LIGHT
  // Solid, lit at the corners.
  vec4 texel = texture(u_main_texture, v_uv);
#ifdef CUTOUT
  if (texel.a < 0.5) discard;
  vec3 light = gl_FrontFacing ? v_light : v_light_back;
#else
  vec3 light = v_light;
#endif
  vec3 color = mix(texel.rgb * light, u_horizon, HazeAt(length(v_to_eye), u_haze));
  out_color = vec4(ToSrgb(RollOff(color)), 1.0);
#else
  vec4 texel = texture(u_main_texture, v_uv);
  vec4 albedo = u_color * v_color * texel;
#ifdef CUTOUT
  if (texel.a < 0.5) discard;
  albedo.a = 1.0;
#endif
  vec3 to_eye_full = u_camera_position - v_world;
  float haze = HazeAt(length(to_eye_full), u_haze);

#ifdef UNLIT
  vec3 color = albedo.rgb;
#else
  vec3 normal = SurfaceNormal();
  vec3 to_eye = normalize(to_eye_full);
  float exponent = mix(6.0, 256.0, u_shininess * u_shininess);
  vec3 diffuse = mix(u_ground_fill, u_sky_fill, normal.y * 0.5 + 0.5);
  vec3 specular = vec3(0.0);
  float sun_facing = max(dot(normal, u_sun_direction), 0.0);
  float sun = sun_facing * SunShadow(normal);
  diffuse += u_sun_color * sun;
#ifdef SPECULAR
  vec3 half_way = normalize(u_sun_direction + to_eye);
  // Tighter highlights are brighter, so that the light they reflect stays about the same.
  float normalisation = (exponent + 8.0) / 32.0;
  specular += u_sun_color * pow(max(dot(normal, half_way), 0.0), exponent) * sun * normalisation;
#endif
  LocalLights(normal, to_eye, exponent, diffuse, specular);
  vec3 color = albedo.rgb * diffuse;
#ifdef SPECULAR
  float gloss = texel.a * v_color.a * u_color.a;
  color += specular * gloss * mix(0.25, 1.0, u_shininess);
  albedo.a = 1.0;
#endif
#endif

#ifdef ADDITIVE
  // What fades into the haze stops glowing.
  out_color = vec4(ToSrgb(RollOff(color * albedo.a * (1.0 - haze))), 1.0);
#elif defined(BLENDED)
  color = mix(color, u_horizon, haze);
  out_color = vec4(ToSrgb(RollOff(color)), albedo.a);
#else
  // Solid: the picture is opaque here, whatever the texture keeps in its alpha (the palettes keep gloss there).
  color = mix(color, u_horizon, haze);
  out_color = vec4(ToSrgb(RollOff(color)), 1.0);
#endif
#endif
}
