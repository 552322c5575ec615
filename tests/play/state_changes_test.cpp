// Going in and out of the game's screens leaves nothing behind: the scene holds as many objects, and the process as
// much memory, after two hundred changes of state as after the first round.
#include <gtest/gtest.h>
#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "career/garage.h"
#include "career/season_screen.h"
#include "career/store.h"
#include "controller/kelm.h"
#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "events/practice.h"
#include "soak.h"
#include "support/temp_dir.h"

namespace {

using game::KelmIds;

constexpr int kChanges = 200;
constexpr int kStepsInEach = 30;
constexpr size_t kMostGrowth = 4 << 20;  // bytes of heap that a long run may gain, as allocators keep a little

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kHeapIsMeasurable = false;  // a sanitizer's allocator holds freed blocks back on purpose
#else
constexpr bool kHeapIsMeasurable = true;
#endif

TEST(StateChangesTest, TwoHundredChangesLeaveTheObjectsAndTheMemoryWhereTheyBegan) {
  testing_support::TempDir data;
  app::SessionOptions options{.width = 640, .height = 360, .data_folder = data.Path()};
  options.saved = soak::JoinedAndFunded();
  app::Session session(std::move(options));
  game::kelm& game = *session.Game();
  const auto steps = [&] {
    for (int k = 0; k < kStepsInEach; ++k) session.RunFrame(engine::kStepTime);
  };
  // Each a way in from the farm and the way back, as their buttons go.
  const std::vector<std::pair<int, std::function<void()>>> moves = {
      {KelmIds::STATE_SHOP, [&] { game.garage->garageselect(); }},
      {KelmIds::STATE_MAIN, [&] { game.mainselect(); }},
      {KelmIds::STATE_STORE, [&] { game.store->ridesselect(); }},
      {KelmIds::STATE_MAIN, [&] { game.mainselect(); }},
      {KelmIds::STATE_PRACTICE_PULL, [&] { game.practice->practiceselect(); }},
      {KelmIds::STATE_MAIN, [&] { game.practice->practicequitselect(); }},
      {KelmIds::STATE_SEASON, [&] { game.season_screen->seasonselect(); }},
      {KelmIds::STATE_SEASON, [&] { game.season_screen->main2seasonskipselect(); }},  // the departure cut short
      {KelmIds::STATE_MAIN, [&] { game.mainselect(); }},
      {KelmIds::STATE_SEASON, [&] { game.season_screen->seasonselect(); }},
      {KelmIds::STATE_MAIN, [&] { game.mainselect(); }},  // left while the semi still drives
  };
  size_t objects = 0;
  size_t heap = 0;
  for (int change = 0; change < kChanges + static_cast<int>(moves.size()); ++change) {
    const auto& [state, move] = moves[static_cast<size_t>(change) % moves.size()];
    move();
    steps();
    ASSERT_EQ(game.state, state) << "change " << change;
    if (change + 1 == static_cast<int>(moves.size())) {  // the first round builds what is cached at first use
      engine::AudioClip::WaitForClipsMadeSoon();         // and the sounds are made by then, ahead of their use
      engine::Texture::WaitForPaintedSoon();             // and the pictures painted
      objects = session.Engine().scene.ObjectCount();
      heap = HeapInUse();
    }
  }
  EXPECT_EQ(session.Engine().scene.ObjectCount(), objects);
  if (kHeapIsMeasurable) {
    EXPECT_LT(HeapInUse(), heap + kMostGrowth) << "from " << heap << " bytes";
  }
}

}  // namespace
