/*
 * Feeds settings text to the parser, and files to the reader on top of it, and checks the values,
 * the defaults and the error messages. The parser takes the text and the name that its errors
 * quote, so most cases need no file; the last test uses a temporary folder.
 */
#include "app/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace app {
namespace {

using ::testing::HasSubstr;

TEST(SettingsFileTest, ReadsEveryKeyAndKeepsDefaultsForTheRest) {
  // The first "=" splits a line, so k=v:42 stays whole. Spaces and a carriage return around a
  // value are dropped, as are the quotes round the store page, while the space inside the file
  // name is kept.
  const game::Settings settings = ParseSettings(
      "# the league that this copy plays in\n"
      "\n"
      "  league_host = league.example.org  \n"
      "league_port=9443\r\n"
      "league_ca_file = /etc/kelm/league ca.pem\n"
      "store_page = \"https://store.example.org/kelm\"\n"
      "analytics_key = k=v:42\n",
      "settings.ini");
  EXPECT_EQ(settings.league_host, "league.example.org");
  EXPECT_EQ(settings.league_port, 9443);
  EXPECT_EQ(settings.league_ca_file, "/etc/kelm/league ca.pem");
  EXPECT_EQ(settings.store_page, "https://store.example.org/kelm");
  EXPECT_EQ(settings.analytics_key, "k=v:42");

  // An empty host is accepted, whereas an empty port is an error in the cases below.
  const game::Settings defaults = ParseSettings("league_host =\n", "settings.ini");
  EXPECT_EQ(defaults.league_host, "");
  EXPECT_EQ(defaults.league_port, 8443);
}

TEST(SettingsFileTest, ABadLineIsNamedByNumberInOneLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Line numbers start at 1 and blank lines count, so a bad line after two empty ones is number 3.
  const Case cases[] = {
      {"league_host = a\nleague_port\n", "settings.ini:2: expected \"key = value\", not \"league_port\""},
      {"league_hots = a\n", "settings.ini:1: unknown key \"league_hots\""},
      {"= 5\n", "settings.ini:1: unknown key \"\""},
      {"league_port = 0\n", "settings.ini:1: league_port must be a whole number from 1 to 65535"},
      {"league_port = 65536\n", "settings.ini:1: league_port must be"},
      {"league_port = 80x\n", "settings.ini:1: league_port must be"},
      {"league_port = -1\n", "settings.ini:1: league_port must be"},
      {"league_port =\n", "settings.ini:1: league_port must be"},
      {"league_host = https://league.example.org\n", "settings.ini:1: league_host must be a host name"},
      {"league_host = league.example.org:8443\n", "settings.ini:1: league_host must be"},
      {"\n\nstore_page = store.example.org\n", "settings.ini:3: store_page must be an http or https address"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.text);
    try {
      ParseSettings(bad.text, "settings.ini");
      // Reached when nothing was thrown; it records the failure and lets the loop go on to the
      // next case.
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& error) {
      EXPECT_THAT(error.what(), HasSubstr(bad.message));
      EXPECT_THAT(error.what(), ::testing::Not(HasSubstr("\n")));
    }
  }
}

TEST(SettingsFileTest, AMissingFileGivesTheDefaultsAndAFolderInItsPlaceIsAnError) {
  const testing_support::TempDir folder;
  EXPECT_EQ(ReadSettingsFile(folder.Path() / "settings.ini").league_port, 8443);

  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read.
  std::ofstream(folder.Path() / "settings.ini") << "league_port = 7000\n";
  EXPECT_EQ(ReadSettingsFile(folder.Path() / "settings.ini").league_port, 7000);

  std::filesystem::create_directory(folder.Path() / "other.ini");
  EXPECT_THROW(ReadSettingsFile(folder.Path() / "other.ini"), SettingsError);
}

}  // namespace
}  // namespace app
