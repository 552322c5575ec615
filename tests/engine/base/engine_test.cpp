/*
 * Runs whole engine frames and checks what each one does: fixed steps, one update, fresh input and
 * a commit of the saved values. RunFrame is handed the frame's length directly, so the timing does
 * not depend on the clock. A small behaviour counts the calls it gets. Other tests cover the
 * refusal of a second engine on one save file and the filter on addresses.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Counts its steps and updates, and notes what it saw of the frame's input.
class Counter : public Behaviour {
 public:
  explicit Counter(const Input& input) : input_(input) {}

  void Step() override { ++steps; }
  void Update(float) override {
    ++updates;
    touches_seen += static_cast<int>(input_.Touches().size());
  }

  int steps = 0;
  int updates = 0;
  int touches_seen = 0;

 private:
  const Input& input_;
};

TEST(EngineTest, RunsTheStepsThatAreDueAndNoMoreThanFive) {
  struct Frame {
    float time;  // s
    int steps;
    float blend;
  };
  // With a step of 0.02 s, 0.05 s runs two steps and leaves 0.01 s, a blend of 0.5; the next 0.015
  // s makes 0.025 s, one step and a blend of 0.25. The 1 s frame runs five steps and drops the
  // remainder, as the empty frame after it shows by running none.
  const Frame frames[] = {
      {0.01f, 0, 0.5f}, {0.01f, 1, 0}, {0.05f, 2, 0.5f}, {0.015f, 1, 0.25f}, {1.0f, 5, 0}, {0, 0, 0},
  };
  Engine engine;
  Handle<Counter> counter = engine.scene.Create("counter")->Add<Counter>(engine.input);
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.time);
    const int before = counter->steps;
    engine.RunFrame(frame.time);
    EXPECT_EQ(counter->steps - before, frame.steps);
    EXPECT_NEAR(engine.StepBlend(), frame.blend, 1e-4f);
  }
  EXPECT_EQ(counter->updates, static_cast<int>(std::size(frames)));

  // A second of frames at 60 a second is 50 steps.
  const int before = counter->steps;
  for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0f / 60);
  EXPECT_NEAR(counter->steps - before, 50, 1);
}

TEST(EngineTest, TheUpdatesSeeTheFramesInput) {
  Engine engine;
  Handle<Counter> counter = engine.scene.Create("counter")->Add<Counter>(engine.input);
  engine.input.FingerDown(7, {100, 200});
  engine.RunFrame(kStepTime);
  EXPECT_EQ(counter->touches_seen, 1);
}

TEST(EngineTest, CommitsEachFrameAndRefusesASecondGame) {
  testing_support::TempDir folder;
  const EngineOptions options{.save_file = folder.Path() / "progress.db"};
  // The game is killed after a frame, so that no destructor commits for it.
  const pid_t child = fork();
  if (child == 0) {
    Engine engine(options);
    engine.prefs.Set("money", 300);
    engine.RunFrame(kStepTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // for the disk
    // _exit also skips the TempDir destructor, so the folder is still there for the parent.
    _exit(0);
  }
  // The child must be gone first, or it would still hold the save file that the parent opens next.
  waitpid(child, nullptr, 0);

  const Engine engine(options);
  EXPECT_EQ(engine.prefs.GetInt("money"), 300);
  EXPECT_THROW(Engine{options}, std::runtime_error);
}

TEST(EngineTest, OpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  const Engine engine({.open_address = [&](const std::string& address) { opened.push_back(address); }});
  const std::vector<std::string> good = {"https://example.org/league", "http://localhost:8080/", "HTTPS://EXAMPLE.ORG"};
  for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                          "https://example.org/a b", "https://example.org/\n", "mailto:a@example.org"}) {
    engine.OpenAddress(bad);
  }
  for (const std::string& address : good) engine.OpenAddress(address);
  // Equality also shows that the good addresses arrive unchanged and in order, capitals included.
  EXPECT_EQ(opened, good);

  // With no browser, nothing happens.
  Engine{}.OpenAddress("https://example.org");
}

}  // namespace
}  // namespace engine
