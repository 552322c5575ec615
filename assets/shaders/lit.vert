// Meshes, instanced: each instance brings its model matrix.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;  // linear
layout(location = 4) in vec4 a_tangent;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;

uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;
uniform vec2 u_texture_scale;
uniform vec2 u_texture_offset;

out vec3 v_world;
out vec3 v_normal;
out vec4 v_tangent;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;

#ifdef VERTEX_LIGHT
// The sun and the sky and ground fill, worked out at the corners: the pixel takes its texture's share and its haze,
// which would fade a big triangle of the ground as a whole into its far corner's.
uniform vec4 u_color;
uniform vec3 u_camera_position;
uniform vec3 u_sky_fill;
uniform vec3 u_ground_fill;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;

out vec3 v_light;   // what the texture is multiplied by
out vec3 v_to_eye;  // from the camera, for the haze
#ifdef CUTOUT
out vec3 v_light_back;  // as seen from the back of a two-sided surface
#endif

vec3 Light(vec3 normal) {
#ifdef UNLIT
  return vec3(1.0);
#else
  return mix(u_ground_fill, u_sky_fill, normal.y * 0.5 + 0.5) + u_sun_color * max(dot(normal, u_sun_direction), 0.0);
#endif
}
#endif

void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  // The cofactors turn normals right under any scale, and cost less than an inverse.
  mat3 linear = mat3(model);
  mat3 normal_matrix = mat3(cross(linear[1], linear[2]), cross(linear[2], linear[0]), cross(linear[0], linear[1]));
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = normal_matrix * a_normal;
  v_tangent = vec4(linear * a_tangent.xyz, a_tangent.w * sign(determinant(linear)));
  v_uv = a_uv * u_texture_scale + u_texture_offset;
  v_color = a_color;
  v_shadow = u_shadow_matrix * world;
  gl_Position = u_view_projection * world;
#ifdef VERTEX_LIGHT
  vec3 albedo = u_color.rgb * a_color.rgb;
  vec3 normal = normalize(v_normal);
  v_light = albedo * Light(normal);
#ifdef CUTOUT
  v_light_back = albedo * Light(-normal);
#endif
  v_to_eye = v_world - u_camera_position;
#endif
}
