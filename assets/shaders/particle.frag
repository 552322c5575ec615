// Blended or, with ADDITIVE, added. Without TEXTURED a particle is a soft round puff.
in vec2 v_uv;
in vec4 v_color;
in float v_haze;

uniform sampler2D u_main_texture;
uniform vec4 u_color;  // the material's, linear
uniform vec3 u_horizon;

out vec4 out_color;

void main() {
  vec4 color = v_color * u_color;
#ifdef TEXTURED
  color *= texture(u_main_texture, v_uv);
#else
  float from_middle = length(v_uv * 2.0 - 1.0);
  color.a *= 1.0 - smoothstep(0.35, 1.0, from_middle);
#endif
  if (color.a < 0.004) discard;
  float haze = v_haze;
#ifdef ADDITIVE
  out_color = vec4(ToSrgb(color.rgb * color.a * (1.0 - haze)), 1.0);
#else
  out_color = vec4(ToSrgb(mix(color.rgb, u_horizon, haze)), color.a);
#endif
}
