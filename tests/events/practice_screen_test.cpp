// The practice screen as a player sees it: a whole practice run drawn without a display. With KELM_SHOTS set to a
// folder, the pictures are kept there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/saved_keys.h"
#include "engine/base/assets.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "events/leaderboard.h"
#include "practice_fixture.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using testing::PracticeGame;

constexpr Vec3 kCameraOffset{-9, 3.5f, -7};  // behind the truck and to its right
constexpr Vec3 kLookAhead{3, 0, 0};

// Builds a box centred on the origin. The three low bits of k choose the side on x, y and z, so k
// = 5 (binary 101) is the corner at +x, -y, +z. The index list relies on that numbering: two
// triangles for each of the six faces, 36 indices in all.
std::shared_ptr<Mesh> Slab(Vec3 size) {
  auto mesh = std::make_shared<Mesh>();
  for (int k = 0; k < 8; ++k) {
    mesh->positions.push_back(Vec3{k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f} * size);
  }
  mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  mesh->RecalculateNormals();
  return mesh;
}

// The farm as far as a practice run needs it to be seen: daylight, a sky, the track's dirt, and a view of it.
void Dress(PracticeGame& farm) {
  Scene& scene = farm.engine.scene;
  Handle<Object> sun = scene.Create("sun", {.rotation = Euler(50, 60, 0)});
  sun->Add<Light>(LightKind::kSun)->intensity = 2;
  scene.Create("sky")->Add<Sky>();
  // The slab is one unit high and its centre lies half a unit below kFarmGround, which puts its
  // top face exactly at ground height. It spans x from -150 to 350 and z from 35 to 135.
  Handle<Object> dirt = scene.Create("dirt", {{100, testing::kFarmGround - 0.5f, 85}});
  dirt->Add<MeshRenderer>(Slab({500, 1, 100}), Material{.shininess = 0.05f, .color = Rgb(0x8b6b46)});
  farm.game->camera.cam = farm.rig->Add<Camera>();
}

class PracticeScreen : public ::testing::Test {
 protected:
  // Follows the truck, draws one picture and hands it back for colour checks; a file is written
  // only when KELM_SHOTS is set. With no truck or chassis the rig stays where it was, so a picture
  // can still be taken after the run has been left.
  Image Shot(PracticeGame& farm, const std::string& name) {
    if (const vehicle* truck = farm.truck(); truck != nullptr && truck->chassis) {
      farm.rig->SetPosition(truck->chassis->Position() + kCameraOffset);
      farm.rig->LookAt(truck->chassis->Position() + kLookAhead);
    }
    renderer_.Draw({farm.engine.scene, farm.engine.canvas.Draw(), 5, 1});
    renderer_.Finish();
    Image picture = renderer_.ReadPicture();
    if (const char* folder = std::getenv("KELM_SHOTS"))
      WritePng(picture, std::filesystem::path(folder) / (name + ".png"));
    return picture;
  }

  // Must stay declared before renderer_: members are built in this order and destroyed in reverse,
  // so the context exists for the renderer's whole life.
  OffscreenContext context_;
  Renderer renderer_{1280, 720, FindAssets()};
};

// Screen points count y up from the bottom while picture rows count down from the top, hence the
// flip: in a 720-high picture y = 0 reads row 719. The point must lie inside the picture, since
// nothing here clamps it.
Color At(const Image& image, Vec2 screen_point) {
  const int x = static_cast<int>(screen_point.x);
  const int y = image.height - 1 - static_cast<int>(screen_point.y);
  const size_t at = 4 * (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x));
  return {image.rgba[at] / 255.0f, image.rgba[at + 1] / 255.0f, image.rgba[at + 2] / 255.0f, 1};
}

TEST_F(PracticeScreen, AFullPullFromLoadingToTheFarmAndBackAfterARestart) {
  testing_support::TempDir folder;
  const auto save = folder.Path() / "progress.db";
  std::string listed_feet;
  int money_after = 0;
  {
    // The inner block destroys this game before the second one opens the same save, so only what
    // reached the file can carry over.
    PracticeGame farm(save);
    Dress(farm);
    kelm& game = *farm.game;
    game.c = 1;  // a truck that can pull the practice sled the whole way
    game.i = 0;
    farm.practice().practiceselect();
    vehicle& truck = *farm.truck();
    farm.Seconds(1.6f);
    Shot(farm, "1-weights-dropping");
    farm.Seconds(3);
    EXPECT_EQ(farm.Text(farm.ui().ui_practice_sled_text), "1950lbs.");

    const rig::Driver driver;
    truck.pull_started = true;
    // The step limit keeps a truck that gets stuck from looping forever; the assertion after the
    // loop then reports the short pull.
    for (int step = 0; step < 5000 && truck.chassis_total < 320 && !game.done; ++step) {
      driver.Press(truck, truck.chassis->Forward().y > 0.1f ? 0.4f : 1);  // easing off when the nose is up
      truck.clutch = 1;
      farm.Steps(1);
      if (step == 300) Shot(farm, "2-pulling");
    }
    ASSERT_GE(truck.chassis_total, 300) << "a full pull";
    farm.Seconds(0.8f);
    const Image sign = Shot(farm, "3-full-pull");
    const Rect& board = *farm.ui().fp_practice_bonus_sign_go;
    const Vec2 middle_of_board = board.ScreenPoint({0.5f, 0.16f});
    ASSERT_LT(middle_of_board.y, 720) << "the board hangs down into view";
    const Color wood = At(sign, middle_of_board);
    // Red must beat blue by about 38 of 255 levels, which tolerates shading but not a grey or blue
    // pixel.
    EXPECT_GT(wood.r, wood.b + 0.15f) << "brown wood";

    driver.Release(truck);
    truck.gas = 0;
    farm.Seconds(3.1f);
    ASSERT_TRUE(game.done);
    Shot(farm, "4-paid");
    listed_feet = farm.Text(farm.ui().ui_practice_last_feet_t[0]);
    EXPECT_EQ(listed_feet, SetPullToThreeNumbers(static_cast<int>(truck.chassis_total)));
    farm.Frames(40);  // the pay counts up
    Shot(farm, "5-counted");
    money_after = game.money;
    farm.practice().practicequitselect();
    farm.Frames(2);
    Shot(farm, "6-farm");
  }
  PracticeGame again(save);
  Dress(again);
  EXPECT_EQ(again.game->money, money_after);
  // The saved results are kept per truck, so the same c and i must be set before the practice is
  // selected.
  again.game->c = 1;
  again.game->i = 0;
  again.practice().practiceselect();
  EXPECT_EQ(again.Text(again.ui().ui_practice_last_feet_t[0]), listed_feet);
  again.Seconds(0.5f);
  Shot(again, "7-after-restart");
}

}  // namespace
}  // namespace game
