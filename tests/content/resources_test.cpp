// Every resource that the catalogs and the game name is there, and is a thing of its own: a picture that is not one
// flat colour nor a copy of another, a sound that is heard, a model that draws something.
#include "engine/scene/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "career/career.h"
#include "career/standings.h"
#include "catalogs/levels.h"
#include "catalogs/plib.h"
#include "catalogs/sleds.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "content/screens/emblems.h"
#include "content/screens/garage_screen.h"
#include "controller/kelm.h"
#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace content {
namespace {

std::string Str(std::string_view s) {
  return std::string{s};
}

// The whole game built, so that the screens have made their pictures known too.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    AddSurfaces(engine_.resources);
    AddModels(engine_.resources);
    AddSounds(engine_.resources);
    AddGameSceneResources(engine_.resources);
    game_ = BuildGame(engine_, Settings{});
    AddGarageScreenResources(engine_.resources);  // the part pictures, which the garage's screen makes known
  }

  Resources& resources() { return engine_.resources; }

  Engine engine_;
  Handle<kelm> game_;
};

// The paths that the catalogs name, by kind.
struct Named {
  std::vector<std::string> templates, textures, clips;
};

Named CatalogPaths() {
  Named n;
  for (size_t c = 0; c < Vehicles::truck_object_string.size(); ++c) {
    for (size_t i = 0; i < Vehicles::truck_object_string[c].size(); ++i) {
      n.templates.push_back(Str(Vehicles::truck_object_string[c][i]));
      n.textures.push_back("Textures/" + Str(Vehicles::truck_texture_string[c][i]));
      n.textures.push_back("Textures/" + Str(Vehicles::truck_texture_string[c][i]) + "_nm");
    }
  }
  for (size_t k = 0; k < Wheels::rim_string.size(); ++k) {
    n.templates.push_back(Str(Wheels::rim_string[k]));
    n.textures.push_back("Textures/wheels_tires/" + Str(Wheels::rim_texture[k]));
    n.textures.push_back("Textures/wheels_tires/" + Str(Wheels::rim_texture[k]) + "_nm");
  }
  for (size_t k = 0; k < Wheels::tire_string.size(); ++k) {
    n.templates.push_back(Str(Wheels::tire_string[k]));
    n.textures.push_back("Textures/wheels_tires/" + Str(Wheels::tire_texture[k]));
    n.textures.push_back("Textures/wheels_tires/" + Str(Wheels::tire_texture[k]) + "_nm");
  }
  for (size_t s = 0; s < Sleds::sled_string.size(); ++s) {
    n.templates.push_back("Prefab/" + Str(Sleds::sled_string[s]));
    n.textures.push_back("Textures/" + Str(Sleds::sled_texture[s]));
  }
  for (const auto name : Terrains::tire_mark_texture) {
    n.textures.push_back("Textures/" + Str(name));
    n.textures.push_back("Textures/" + Str(name) + "_nm");
  }
  for (const auto& column :
       {Vehicles::eng_audio_idle, Vehicles::eng_audio_start, Vehicles::eng_audio_fo, Vehicles::eng_audio_stop}) {
    for (const auto name : column) {
      if (!name.empty()) n.clips.push_back("Audio/" + Str(name));  // engine type 0 is the fork tractor's, silent
    }
  }
  for (const auto name : Career::card_texture) n.textures.push_back("Textures/" + Str(name));
  for (const auto name : Standings::logo_string) n.textures.push_back("Textures/logos/" + Str(name));
  for (const auto name : SLib::league_texture) n.textures.push_back("Textures/leagues/" + Str(name));
  for (size_t v = 1; v < Terrains::texture.size(); ++v)
    n.textures.push_back("Textures/races/" + Str(Terrains::texture[v]));
  for (const auto& category : PLib::parts_string) {
    for (const auto name : category) n.textures.push_back("Textures/parts/" + Str(name));
  }
  return n;
}

// A hash of a picture's pixels, to tell copies apart from pictures of their own.
size_t PixelHash(const engine::Image& image) {
  return std::hash<std::string_view>{}(
      std::string_view{reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size()});
}

// Whether any two pixels differ: a single flat colour is what a missing picture is painted with.
bool HasAPicture(const engine::Image& image) {
  for (size_t k = 4; k < image.rgba.size(); ++k) {
    if (image.rgba[k] != image.rgba[k % 4]) return true;
  }
  return false;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (const float x : samples) peak = std::max(peak, std::abs(x));
  return peak;
}

// Whether an object draws something: a mesh with faces, or particles.
bool Draws(Object& root) {
  for (const Handle<Object>& part : root.Hierarchy()) {
    if (const Handle<MeshRenderer> renderer = part->Get<MeshRenderer>()) {
      if (renderer->SharedMesh() && !renderer->SharedMesh()->positions.empty()) return true;
    }
    if (part->Get<ParticleSystem>()) return true;
  }
  return false;
}

TEST_F(ResourcesTest, EveryPathTheCatalogsNameIsKnown) {
  const Named named = CatalogPaths();
  for (const std::string& path : named.templates) EXPECT_TRUE(resources().templates.Load(path)) << path;
  for (const std::string& path : named.textures) EXPECT_TRUE(resources().textures.Load(path)) << path;
  for (const std::string& path : named.clips) EXPECT_TRUE(resources().clips.Load(path)) << path;
  EXPECT_TRUE(resources().missing.All().empty()) << *resources().missing.All().begin();
}

// Every picture that the game knows, the catalogs' and the screens' art alike, is painted and is its own.
TEST_F(ResourcesTest, EveryPictureIsItsOwn) {
  std::map<size_t, std::string> seen;
  for (const std::string& path : resources().textures.Paths()) {
    SCOPED_TRACE(path);
    const auto texture = resources().textures.Load(path);
    ASSERT_TRUE(texture);
    const engine::Image& image = texture->Pixels();
    ASSERT_GT(image.width * image.height, 1);
    EXPECT_TRUE(HasAPicture(image)) << "one flat colour";
    const auto [at, added] = seen.emplace(PixelHash(image), path);
    EXPECT_TRUE(added) << "the same pixels as " << at->second;
  }
}

// Every clip is heard, and no two are the same sound.
TEST_F(ResourcesTest, EveryClipIsHeardAndItsOwn) {
  std::map<std::vector<float>, std::string> seen;
  for (const std::string& path : resources().clips.Paths()) {
    SCOPED_TRACE(path);
    const auto clip = resources().clips.Load(path);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 0.02f);
    EXPECT_GT(Peak(clip->Samples()), 0.05f) << "silent";
    const auto [at, added] = seen.emplace(clip->Samples(), path);
    EXPECT_TRUE(added) << "the same sound as " << at->second;
  }
}

// Every template makes something that is drawn, and every mesh has faces.
TEST_F(ResourcesTest, EveryModelDrawsSomething) {
  for (const std::string& path : resources().templates.Paths()) {
    const Handle<Object> made = resources().Instantiate(path);
    ASSERT_TRUE(made) << path;
    EXPECT_TRUE(Draws(*made)) << path;
    Destroy(made);
  }
  for (const std::string& path : resources().meshes.Paths()) {
    const auto mesh = resources().meshes.Load(path);
    ASSERT_TRUE(mesh) << path;
    EXPECT_FALSE(mesh->positions.empty()) << path;
  }
  EXPECT_TRUE(resources().missing.All().empty()) << *resources().missing.All().begin();
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// A catalog name without a drawing of its own would leave its badge blank.
TEST(EmblemsTest, EveryTeamLeagueAndVenueHasAPictureOfItsName) {
  for (const std::string_view logo : game::Standings::logo_string)
    EXPECT_FALSE(emblems::TeamEmblem(logo).empty()) << logo;
  for (const std::string_view league : game::SLib::league_texture) {
    EXPECT_FALSE(emblems::LeagueEmblem(league).empty()) << league;
  }
  for (const std::string_view venue : game::Terrains::texture)
    EXPECT_FALSE(emblems::VenueLandmark(venue).empty()) << venue;
  EXPECT_TRUE(emblems::TeamEmblem("no such team").empty());
}

}  // namespace
}  // namespace content
