#pragma once

// A game run by kelm-play on a data folder of its own, and the few words that a test says to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace play_testing {

using nlohmann::json;

class PlayClient {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  // More arguments for kelm-play, such as --set or --league-host, for every start from now on.
  void AddArguments(const std::vector<std::string>& arguments) {
    arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
  }

  const std::filesystem::path& DataFolder() const { return data_.Path(); }

  bool Running() const { return play_ != nullptr; }
  int Width() const { return kWidth; }
  int Height() const { return kHeight; }

  // Starts the game; `once` are more arguments for this start alone.
  void Start(const std::vector<std::string>& once = {}) {
    std::vector<std::string> command{(testing_support::ProgramFolder() / "kelm-play").string(), "--data-dir",
                                     data_.Path().string(), "--size",
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight)};
    command.insert(command.end(), arguments_.begin(), arguments_.end());
    command.insert(command.end(), once.begin(), once.end());
    play_ = std::make_unique<testing_support::ChildProcess>(
        command, std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"});
  }

  // The end of input ends the game as a player quits it.
  void Stop() {
    play_->CloseInput();
    EXPECT_EQ(play_->Wait(), 0);
    play_.reset();
  }

  void Restart() {
    Stop();
    Start();
  }

  json Ask(const std::string& command) {
    if (!play_) Start();
    play_->WriteLine(command);
    const std::optional<std::string> line = play_->ReadLine();
    if (!line) {
      ADD_FAILURE() << "no answer to " << command;
      return {{"ok", false}};
    }
    return json::parse(*line);
  }

  json AskOk(const std::string& command) {
    json answer = Ask(command);
    EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
    return answer;
  }

  json Status() { return AskOk("status"); }
  std::string State() { return Status()["state"].get<std::string>(); }
  int Money() { return Status()["money"].get<int>(); }
  json Truck(const std::string& command = "status") { return AskOk(command)["truck"]; }
  json Look(const std::string& object) { return AskOk("look " + object); }
  std::string Text(const std::string& object) { return Look(object)["text"].get<std::string>(); }
  bool Shown(const std::string& object) { return Look(object)["shown"].get<bool>(); }
  bool Interactable(const std::string& object) {
    const json seen = Look(object);
    return seen["shown"].get<bool>() && seen["interactable"].get<bool>();
  }
  void Step(int steps) { AskOk("step " + std::to_string(steps)); }
  json Saved(const std::string& key) { return AskOk("saved " + key)["value"]; }

  std::vector<std::string> Controls() { return AskOk("controls")["controls"].get<std::vector<std::string>>(); }
  bool Tappable(const std::string& control) {
    const std::vector<std::string> controls = Controls();
    return std::ranges::find(controls, control) != controls.end();
  }
  json Click(const std::string& control) { return AskOk("click " + control); }

  // Steps in chunks until the control can be tapped; false when it never could within `most` steps.
  bool StepUntilTappable(const std::string& control, int most, int chunk = 10) {
    for (int steps = 0; steps < most; steps += chunk) {
      if (Tappable(control)) return true;
      AskOk("step " + std::to_string(chunk));
    }
    return Tappable(control);
  }

  // After a run: the count-up skipped whenever `skip` can be tapped, on to the first control of `ends` that can;
  // empty, with a failure, when none comes within `most` steps.
  std::string WaitForResults(const std::string& skip, const std::vector<std::string>& ends, int most = 6000) {
    for (int steps = 0; steps < most; steps += 10) {
      const std::vector<std::string> controls = Controls();
      for (const std::string& end : ends) {
        if (std::ranges::find(controls, end) != controls.end()) return end;
      }
      if (std::ranges::find(controls, skip) != controls.end()) Click(skip);
      AskOk("step 10");
    }
    ADD_FAILURE() << "the results never ended: " << Status().dump();
    return {};
  }

  void Hold(const std::string& key) { AskOk("key " + key + " down"); }
  void Release(const std::string& key) { AskOk("key " + key + " up"); }

  // A picture of the present frame beside the test programs, to be looked at.
  void Shot(const std::string& name) {
    AskOk("shot " + (testing_support::ProgramFolder().parent_path() / "tests" / name).string());
  }

 private:
  testing_support::TempDir data_;
  std::vector<std::string> arguments_;
  std::unique_ptr<testing_support::ChildProcess> play_;
};

}  // namespace play_testing
