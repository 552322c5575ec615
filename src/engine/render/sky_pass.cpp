/*
 * Draws the sky where the meshes left the far plane showing, with colours and sun from the frame's
 * lighting, and writes no depth.
 */
#include "engine/render/sky_pass.h"

namespace engine {

SkyPass::SkyPass(const std::filesystem::path& shaders)
    : program_(shaders, "sky.vert", "sky.frag"), empty_(gl::NewVertexArray()) {}

void SkyPass::Draw(const FrameLighting& lighting, const View& view) {
  program_.Use();
  program_.Set("u_inverse_view_projection", glm::inverse(view.view_projection));
  program_.Set("u_camera_position", view.position);
  program_.Set("u_zenith", lighting.zenith);
  program_.Set("u_horizon", lighting.horizon);
  program_.Set("u_ground", lighting.ground_fill);
  program_.Set("u_sun_direction", lighting.TowardsSun());
  program_.Set("u_sun_color", lighting.sun_travel ? lighting.sun_color : Vec3{0});
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  // Equal depth has to pass: under GL_LESS a sky at the far plane would fail against the depth
  // cleared there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(empty_.Get());
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  // Depth writes and GL_LESS are put back for later draws; blending and culling stay off.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine
