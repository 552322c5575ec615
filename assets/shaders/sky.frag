// The evening sky: the horizon's warm band, the zenith's blue, and the sun's disc and glow.
in vec2 v_screen;

uniform mat4 u_inverse_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;

out vec4 out_color;

void main() {
  vec4 far_point = u_inverse_view_projection * vec4(v_screen, 1.0, 1.0);
  vec3 direction = normalize(far_point.xyz / far_point.w - u_camera_position);
  float up = direction.y;
  // A narrow warm band at the horizon that gives way quickly to the blue.
  vec3 color = mix(u_horizon, u_zenith, 1.0 - exp(-max(up, 0.0) * 5.0));
  color = mix(color, u_ground, smoothstep(0.0, -0.25, up));
  float toward_sun = max(dot(direction, u_sun_direction), 0.0);
  color += u_sun_color * (pow(toward_sun, 12.0) * 0.25 + pow(toward_sun, 300.0) * 0.6 + step(0.9995, toward_sun) * 4.0);
  out_color = vec4(ToSrgb(RollOff(color)), 1.0);
}
