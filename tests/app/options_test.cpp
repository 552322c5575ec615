/*
 * Runs the command line parser on argument lists and checks the options it returns, the text it
 * writes to two string streams and the exit status. Parse gathers these into one OptionsRun per
 * case. When the parser stops instead of letting the game start, the options are empty and the
 * status tells success from failure.
 */
#include "app/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct OptionsRun {
  ParsedOptions parsed;
  std::string out;
  std::string err;
};

OptionsRun Parse(std::vector<const char*> arguments) {
  // The program's name goes first, as in argv, so a case lists just what a user would type after
  // it.
  arguments.insert(arguments.begin(), "kelm");
  std::ostringstream out;
  std::ostringstream err;
  ParsedOptions parsed = ParseKelmOptions(arguments, out, err);
  return {std::move(parsed), out.str(), err.str()};
}

TEST(OptionsTest, DefaultsAndEveryOption) {
  const OptionsRun plain = Parse({});
  ASSERT_TRUE(plain.parsed.options);
  EXPECT_EQ(plain.parsed.options->size, (ScreenSize{1280, 720}));
  EXPECT_FALSE(plain.parsed.options->fullscreen);
  EXPECT_FALSE(plain.parsed.options->data_dir);

  const OptionsRun all = Parse({"--size", "2400x1080", "--fullscreen", "--data-dir", "saves/kelm data"});
  ASSERT_TRUE(all.parsed.options);
  EXPECT_EQ(all.parsed.options->size, (ScreenSize{2400, 1080}));
  EXPECT_TRUE(all.parsed.options->fullscreen);
  EXPECT_EQ(all.parsed.options->data_dir, "saves/kelm data");
}

TEST(OptionsTest, HelpAndVersionStopWithSuccess) {
  const OptionsRun help = Parse({"--help"});
  EXPECT_FALSE(help.parsed.options);
  EXPECT_EQ(help.parsed.exit_status, 0);
  EXPECT_THAT(help.out, HasSubstr("--data-dir"));

  const OptionsRun version = Parse({"--version"});
  EXPECT_FALSE(version.parsed.options);
  EXPECT_EQ(version.parsed.exit_status, 0);
  EXPECT_THAT(version.out, HasSubstr("1.0.0"));
}

TEST(OptionsTest, ABadOptionIsOneLineAndAFailure) {
  struct Case {
    std::vector<const char*> arguments;
    const char* message;
  };
  // "-1280x720" has two numbers and fails on their range, while "1280x" lacks one and fails on the
  // shape.
  const Case cases[] = {
      {{"--colour"}, "--colour"},
      {{"--size"}, "--size"},
      {{"--size", "1280"}, "WIDTHxHEIGHT"},
      {{"--size", "1280x"}, "WIDTHxHEIGHT"},
      {{"--size", "x720"}, "WIDTHxHEIGHT"},
      {{"--size", "-1280x720"}, "each side must be from"},
      {{"--size", "12x7"}, "each side must be from"},
      {{"--size", "99999x720"}, "each side must be from"},
      {{"--data-dir"}, "--data-dir"},
      {{"extra"}, "extra"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.message);
    const OptionsRun run = Parse(bad.arguments);
    EXPECT_FALSE(run.parsed.options);
    EXPECT_NE(run.parsed.exit_status, 0);
    EXPECT_THAT(run.err, StartsWith("kelm: "));
    EXPECT_THAT(run.err, HasSubstr(bad.message));
    // A single newline in the whole error text shows that no usage text or second message follows
    // the first.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace app
