// Shadow casters, seen from the sun. With CUTOUT the texture's holes let the light through.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;

uniform mat4 u_view_projection;
uniform vec2 u_texture_scale;
uniform vec2 u_texture_offset;

out vec2 v_uv;

void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  v_uv = a_uv * u_texture_scale + u_texture_offset;
  gl_Position = u_view_projection * model * vec4(a_position, 1.0);
}
