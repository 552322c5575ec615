// The picture's own sRGB values times the quad's colour, so that what is painted is what is seen.
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;

out vec4 out_color;

void main() {
  vec4 texel = texture(u_texture, v_uv);
#ifdef LINEAR_TEXELS
  texel.rgb = ToSrgb(texel.rgb);
#endif
  out_color = texel * v_color;
}
