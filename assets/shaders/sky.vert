// Two triangles that cover the screen and no more, at the far plane: the software driver sets up one that reaches
// far past the screen at a cost that grows with the picture.
out vec2 v_screen;

void main() {
  const vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
  vec2 corner = corners[gl_VertexID];
  v_screen = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
