// Only depth is written.
in vec2 v_uv;

uniform sampler2D u_main_texture;

void main() {
#ifdef CUTOUT
  if (texture(u_main_texture, v_uv).a < 0.5) discard;
#endif
}
