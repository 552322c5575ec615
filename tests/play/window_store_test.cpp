// The truck store in the real window, played with the mouse and the arrow keys as the display sends them: in by the
// farm's button, a truck of the row clicked, a class paged, a truck bought and another loaded, and out of the door.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "catalogs/vehicles.h"
#include "play/play_session.h"
#include "support/kelm_window.h"

namespace {

using engine::Vec2;
using testing_support::ChildProcess;
using testing_support::PlaySession;
using testing_support::Shell;

constexpr int kWidth = play_testing::PlayClient::kWidth;  // the window, the same size as the picture
constexpr int kHeight = play_testing::PlayClient::kHeight;
constexpr int kWait = 20;  // s that a busy machine is given to show the answer to a click or a key

std::string Name(int c, int i) {
  return std::string{game::Vehicles::truck_name[c][i]};
}

// A point of kelm-play's screen, from the bottom left, in the window from its top left.
Vec2 InWindow(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(kHeight - y)};
}
Vec2 InWindow(const nlohmann::json& look) {
  return InWindow(look["x"].get<double>(), look["y"].get<double>());
}

class WindowStoreTest : public testing_support::KelmWindowTest {
 protected:
  // Where the store's buttons and trucks are on the screen, from the same game at the same size under kelm-play.
  void FindTheLayout() {
    PlaySession layout;
    trucks_ = InWindow(layout.Look("ui_main_button[1]"));
    layout.Click("ui_main_button[1]");
    layout.Step(300);  // the row settles on its wheels
    next_ = InWindow(layout.Look("ui_store_vehicle_next_b"));
    last_ = InWindow(layout.Look("ui_store_vehicle_last_b"));
    buy_ = InWindow(layout.Look("ui_store_buy_b"));
    for (const auto& [name, at] : layout.StoreRow()) row_[name] = InWindow(at.first, at.second);
    layout.Click("ui_store_vehicle_next_b");
    layout.Step(300);
    for (const auto& [name, at] : layout.StoreRow()) row_[name] = InWindow(at.first, at.second);
  }

  // Shots until a box round `at`, `half` wide each way, differs from `before` in more than `share` of it, or no longer
  // does; whether it came.
  bool WaitForChange(const engine::Image& before, Vec2 at, bool changed, const std::string& shot, Vec2 half = {12, 12},
                     double share = 0.5) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const int hx = static_cast<int>(half.x), hy = static_cast<int>(half.y);
    for (int tries = 0; tries < 2 * kWait; ++tries) {
      const engine::Image now = Shoot(window_, shot);
      if ((testing_support::ChangedShare(before, now, x - hx, y - hy, x + hx, y + hy) > share) == changed) return true;
      Shell("sleep 0.5");
    }
    return false;
  }

  // A click on a truck of the row, until its panel with the buy button comes up; the trucks of a class just paged to
  // may still be settling on their wheels.
  void OpenPanel(const std::string& truck) {
    ASSERT_TRUE(row_.contains(truck)) << truck << " was not found in the row";
    const engine::Image before = Shoot(window_, "window-store-row.png");
    for (int tries = 0; tries < 3; ++tries) {
      Click(window_, row_.at(truck));
      if (WaitForChange(before, buy_, true, "window-store-panel.png")) return;
    }
    FAIL() << "no panel for " << truck;
  }

  // A click on the panel's buy button, which buys or loads its truck and puts the panel away.
  void ClickBuy(const std::string& shot) {
    const engine::Image panel = Shoot(window_, shot);
    Click(window_, buy_);
    ASSERT_TRUE(WaitForChange(panel, buy_, true, "window-store-after.png")) << "the panel stayed after " << shot;
  }

  std::string window_;
  Vec2 trucks_{0}, next_{0}, last_{0}, buy_{0};
  std::map<std::string, Vec2> row_;
};

TEST_F(WindowStoreTest, TheMouseBuysAndLoadsFromTheRowAndThePagesAndTheKeysWalkOut) {
  FindTheLayout();
  ChildProcess kelm(
      {testing_support::Kelm(), "--size", fmt::format("{}x{}", kWidth, kHeight), "--data-dir", data_.Path().string()},
      Environment());
  const std::optional<std::string> found = FindWindow();
  ASSERT_TRUE(found) << "no window came up";
  window_ = *found;
  WaitForFirstPicture(window_);
  ASSERT_TRUE(Shell(OnDisplay("xdotool windowfocus --sync " + window_)));

  // In by the farm's button: its place no longer shows it.
  const engine::Image farm = Shoot(window_, "window-store-farm.png");
  Click(window_, trucks_);
  ASSERT_TRUE(WaitForChange(farm, trucks_, true, "window-store-door.png")) << "the store never opened";

  // A page on, a pickup bought: it is the truck to drive at once.
  const engine::Image tractors = Shoot(window_, "window-store-door.png");
  Click(window_, next_);
  // The class's name between the arrows: its letters are a small share of the box.
  ASSERT_TRUE(WaitForChange(tractors, {kWidth / 2.0f, next_.y}, true, "window-store-pickups.png", {50, 8}, 0.05))
      << "the class's name did not change";
  const std::string pickup = Name(1, 1);
  OpenPanel(pickup);
  ClickBuy("window-store-pickup.png");

  // A page back, the first tractor loaded again.
  Click(window_, last_);
  OpenPanel(Name(0, 0));
  ClickBuy("window-store-tractor.png");

  // Down walks the walker back out of the door, to the farm with its buttons.
  ASSERT_TRUE(Shell(OnDisplay("xdotool keydown Down")));
  const bool out = WaitForChange(farm, trucks_, false, "window-store-out.png");
  ASSERT_TRUE(Shell(OnDisplay("xdotool keyup Down")));
  EXPECT_TRUE(out) << "never out of the door";
  kelm.Signal(SIGTERM);
  ASSERT_EQ(kelm.Wait(), 0);

  // What the clicks did is in the game's saves: the pickup paid for and kept, and the tractor the one to drive.
  PlaySession after;
  std::filesystem::copy(data_.Path(), after.DataFolder(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const int money = after.Money();
  PlaySession fresh;
  EXPECT_EQ(money, fresh.Money() - game::Vehicles::truck_cost[1][1]);
  EXPECT_EQ(after.Saved("owned[1][1]"), 1);
  EXPECT_EQ(after.Saved("c"), 0);
  EXPECT_EQ(after.Saved("i"), 0);
}

}  // namespace
