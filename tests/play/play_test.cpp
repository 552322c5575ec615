/*
 * Drives kelm-play as a child process over a line protocol: a command goes to its input and one
 * line of JSON comes back. The fixture starts the game on first use, so a test that needs options
 * or saved keys calls Start before it asks for anything. Closing the input is how a test ends a
 * game, and the exit code then tells how it went. The tests cover stepping, touches and panels,
 * saved keys, bad commands, screenshots and the hold on the data folder; the last one runs the
 * program with bad options, without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "support/child_process.h"
#include "support/temp_dir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using testing_support::ChildProcess;

// Environment for the child: SDL draws offscreen and OpenAL plays to a null device, so neither a
// display nor a sound card is needed.
const std::vector<std::string> kHeadless{"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"};

// kelm-play on a data folder of its own, and a way to talk to it.
class PlayTest : public ::testing::Test {
 protected:
  // Extra options follow the fixed ones. A second call starts the new process before the old
  // handle is let go, so the first game must have ended by then: both use the same data folder.
  void Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{(testing_support::ProgramFolder() / "kelm-play").string(), "--data-dir",
                                       data_.Path().string(), "--size", "640x360"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    play_ = std::make_unique<ChildProcess>(arguments, kHeadless);
  }

  json Ask(const std::string& command) {
    if (!play_) Start();
    play_->WriteLine(command);
    const std::optional<std::string> line = play_->ReadLine();
    if (!line) {
      ADD_FAILURE() << "no answer to " << command;
      // The braces build a JSON object, so a caller that looks up "ok" or "error" still finds them
      // when the game has gone silent.
      return {{"ok", false}, {"error", "no answer"}};
    }
    return json::parse(*line);
  }

  // A refusal is recorded but does not stop the test, and the answer is returned either way.
  json AskOk(const std::string& command) {
    json answer = Ask(command);
    EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
    return answer;
  }

  // Declared before play_ and so destroyed after it: the process handle goes before the folder
  // that the game writes to.
  testing_support::TempDir data_;
  std::unique_ptr<ChildProcess> play_;
};

TEST_F(PlayTest, StepsAndReportsTheSceneAndEndsWithItsInput) {
  const json before = AskOk("status");
  EXPECT_GT(before["objects"].get<int>(), 5);
  EXPECT_TRUE(before["missing"].is_array());
  // The game opens on the farm, with the money of a new game.
  EXPECT_EQ(before["state"], "STATE_MAIN");
  EXPECT_EQ(before["money"], 33000);

  const json after = AskOk("step 100");
  EXPECT_EQ(after["objects"], before["objects"]);
  // A second touch with the same finger moves it. Q and Space are still down when the input
  // closes, so the clean exit is tested with keys held.
  for (const char* command : {"touch 0 100 100", "touch 0 120 110", "lift 0", "touch 1 5 5", "cancel 1", "key Up down",
                              "key Up up", "key Q down", "key Space down", "type abc", "step 2"}) {
    AskOk(command);
  }

  play_->CloseInput();
  EXPECT_EQ(play_->Wait(), 0);
}

TEST_F(PlayTest, AClickOnTheFarmsInfoPanelOpensItsBigFormAndATouchClosesIt) {
  const json panel = AskOk("look ui_main_info_go");
  EXPECT_EQ(panel["shown"], true);
  EXPECT_EQ(panel["interactable"], true);
  // Beyond 320 and 180 is past the middle of the 640x360 window; y counts upwards, so a large y is
  // near the top.
  EXPECT_GT(panel["x"].get<float>(), 320);  // in the top right
  EXPECT_GT(panel["y"].get<float>(), 180);
  EXPECT_THAT(AskOk("controls")["controls"], Contains("ui_main_button[3]"));
  EXPECT_EQ(AskOk("look ui_main_info_rank")["text"], "rank: ---");

  // The tap belongs to the panel: it works neither the pad nor the clutch beneath it, and the idling gas only falls.
  const float idle_gas = AskOk("status")["truck"]["gas"].get<float>();
  EXPECT_LE(AskOk("click ui_main_info_go")["truck"]["gas"].get<float>(), idle_gas);
  EXPECT_EQ(AskOk("look ui_main_show_info_go")["shown"], true);
  EXPECT_EQ(AskOk("look ui_main_show_info_level_t")["text"], "noob");
  EXPECT_EQ(AskOk("look ui_main_show_info_rank")["text"], "rank: ---") << "no world rank yet";
  EXPECT_EQ(AskOk("look ui_main_info_go")["shown"], false);
  EXPECT_LE(AskOk("step 10")["truck"]["gas"].get<float>(), idle_gas);

  // A touch by hand on the big form closes it again, and gives no gas either.
  const json big = AskOk("look ui_main_show_info_go");
  AskOk("touch 3 " + std::to_string(big["x"].get<float>()) + " " + std::to_string(big["y"].get<float>()));
  EXPECT_LE(AskOk("step 10")["truck"]["gas"].get<float>(), idle_gas);
  AskOk("lift 3");
  AskOk("step 1");
  EXPECT_EQ(AskOk("look ui_main_show_info_go")["shown"], false);
  EXPECT_EQ(AskOk("look ui_main_info_go")["shown"], true);
}

TEST_F(PlayTest, SavedKeysAreWrittenBeforeTheGameStarts) {
  Start({"--set", "best=int:5", "--set", "odds=float:0.5", "--set", "name=string:a b"});
  EXPECT_EQ(AskOk("saved best")["value"], 5);
  // 0.5 has an exact binary form, so plain equality holds for a float key.
  EXPECT_EQ(AskOk("saved odds")["value"], 0.5);
  EXPECT_EQ(AskOk("saved name")["value"], "a b");
  // A key that was never saved is no error: the answer is ok and its value null.
  EXPECT_TRUE(AskOk("saved nothing")["value"].is_null());
}

TEST_F(PlayTest, ABadCommandIsAnErrorAndTheDriverGoesOn) {
  struct Case {
    const char* command;
    const char* error;
  };
  const Case cases[] = {
      {"jump", "unknown command"},
      {"", "empty command"},
      {"step", "usage: step N"},
      {"step many", "not a number"},
      {"step -1", "step count"},
      {"touch 0 1", "usage: touch ID X Y"},
      {"key Escape down", "unknown key"},
      {"key A sideways", "\"down\" or \"up\""},
      {"click ui_nothing", "there is no ui_nothing"},
      {"click ui_main_info_rank", "is not interactable"},
      {"look", "usage: look OBJECT"},
  };
  for (const Case& bad : cases) {
    const json answer = Ask(bad.command);
    EXPECT_EQ(answer["ok"], false) << bad.command;
    EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr(bad.error)) << bad.command;
  }
  // The same process must still answer after all of the refusals.
  AskOk("status");
}

TEST_F(PlayTest, ShotWritesThePictureAsAPng) {
  AskOk("step 50");
  const std::filesystem::path file = data_.Path() / "shot.png";
  const json answer = AskOk("shot " + file.string());
  EXPECT_GT(answer["draw_ms"].get<double>(), 0);

  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, which the steps of four
  // below rely on; `channels` gets the file's own count.
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
  // Sky above, ground below: the picture is far from one colour.
  std::set<int> colours;
  // Every seventh pixel is enough for a count of colours. As 640 is no multiple of 7, the sampled
  // columns shift from row to row.
  for (int pixel = 0; pixel < width * height; pixel += 7) {
    // Packs red, green and blue into one number, so that (1, 2, 3) becomes 65536 + 512 + 3 =
    // 66051.
    colours.insert(pixels[pixel * 4] << 16 | pixels[pixel * 4 + 1] << 8 | pixels[pixel * 4 + 2]);
  }
  // Opaque everywhere, as the screen shows it: where the truck's tyres are, a viewer must not see through to white.
  int see_through = 0;
  for (int pixel = 0; pixel < width * height; ++pixel) see_through += pixels[pixel * 4 + 3] != 255 ? 1 : 0;
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 50u);
  EXPECT_EQ(see_through, 0);

  // A copy outside the test's data folder, for looking at afterwards; a later run overwrites it.
  const std::filesystem::path keep = testing_support::ProgramFolder().parent_path() / "tests" / "play-shot.png";
  std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PlayTest, ProgressIsKeptInTheDataFolderForOneGameAtATime) {
  Start({"--set", "best=int:7"});
  // An answer shows that the first game is up before the second one tries the folder.
  AskOk("status");

  const std::filesystem::path err = data_.Path() / "second.err";
  ChildProcess second({(testing_support::ProgramFolder() / "kelm-play").string(), "--data-dir", data_.Path().string()},
                      kHeadless, err);
  // With its input closed the second game would end even if it had got the folder, so the wait
  // does not hang and the exit code tells the two cases apart.
  second.CloseInput();
  EXPECT_EQ(second.Wait(), 1);
  std::ifstream err_file(err);
  const std::string text{std::istreambuf_iterator<char>(err_file), {}};
  EXPECT_THAT(text, HasSubstr("kelm-play: another game is already using the saved progress"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;

  // What was saved is there for the next game on the same folder.
  play_->CloseInput();
  // Fatal if it fails, since the restart below needs the folder released.
  ASSERT_EQ(play_->Wait(), 0);
  Start();
  // This start passes no saved keys, so the 7 can only come from the folder.
  EXPECT_EQ(AskOk("saved best")["value"], 7);
}

TEST(PlayOptionsTest, ABadOptionIsOneLineAndAFailure) {
  const testing_support::TempDir folder;
  const std::string program = (testing_support::ProgramFolder() / "kelm-play").string();
  // In order: no data folder, a size that is not WxH, an int that is no number, and a value
  // without its type.
  const std::vector<std::vector<std::string>> cases{
      {program},
      {program, "--data-dir", folder.Path().string(), "--size", "big"},
      {program, "--data-dir", folder.Path().string(), "--set", "best=int:five"},
      {program, "--data-dir", folder.Path().string(), "--set", "best=5"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments.back());
    ChildProcess play(arguments, kHeadless, folder.Path() / "stderr");
    play.CloseInput();
    EXPECT_NE(play.Wait(), 0);
    std::ifstream stderr_file(folder.Path() / "stderr");
    const std::string text{std::istreambuf_iterator<char>(stderr_file), {}};
    EXPECT_THAT(text, ::testing::StartsWith("kelm-play: "));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

}  // namespace
