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
}
