// Squares that face the camera, one instance a particle.
layout(location = 0) in vec2 a_corner;  // -1..1
layout(location = 1) in vec4 a_place;   // world position, size across
layout(location = 2) in vec4 a_color;   // sRGB with alpha

uniform mat4 u_view_projection;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
uniform vec3 u_camera_position;
uniform vec2 u_haze;

out vec2 v_uv;
out vec4 v_color;
out float v_haze;

void main() {
  vec3 world = a_place.xyz + (u_camera_right * a_corner.x + u_camera_up * a_corner.y) * (a_place.w * 0.5);
  v_uv = a_corner * 0.5 + 0.5;
  // A puff fades as the camera comes up to it, rather than filling the picture; within it, it is gone.
  float radius = a_place.w * 0.5;
  float near_fade = smoothstep(radius, 4.0 * radius, length(u_camera_position - a_place.xyz));
  v_color = vec4(ToLinear(a_color.rgb), a_color.a * near_fade);
  // A puff is small beside the haze's reach: its middle's haze serves all of it.
  v_haze = HazeAt(length(u_camera_position - a_place.xyz), u_haze);
  gl_Position = u_view_projection * vec4(world, 1.0);
}
