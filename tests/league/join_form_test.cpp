/*
 * Checks the join form's text functions directly, then drives the whole form through its controls.
 * The fixture builds the field, buttons and labels in a scene, and gives them to a JoinForm
 * together with a league whose requests go to a scripted server on loopback. The tests type, click
 * logos and press join, then read the results from the controls, from the request bodies that the
 * server recorded and from the league's profile fields.
 */
#include "league/join_form.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "league_client_fixture.h"

namespace game {
namespace {

using league_client_testing::Answer;
using league_client_testing::Game;
using league_client_testing::PollUntil;
using league_client_testing::ScriptedLeague;

TEST(NameFilterTest, TheFilterKeepsTheLeaguesSeparatorsOutAndTheCleanerTheWords) {
  const std::pair<std::string_view, std::string_view> filtered[] = {
      {"a|b/c\\d", "a!b!c!d"}, {"farm & #1", "farm  1"},     {"joe's *star*", "joe`s xstarx"},
      {"~{}:<>+\"%@", ""},     {"two\r\nlines", "twolines"}, {"<!>1<#>2<@>", "!12"},
  };
  for (const auto& [typed, shown] : filtered) EXPECT_EQ(FixText(typed), shown) << typed;

  // Cleaning lowers the case and replaces words even inside longer ones. A newline turns into x,
  // while a carriage return disappears.
  const std::pair<std::string_view, std::string_view> cleaned[] = {
      {"Big SHIT", "big good"},
      {"crapshit farm", "goodgood farm"},  // longer than 12 once cleaned
      {"a\nb\rc", "axbc"},
      {"Grass Jumper", "grass jumper"},
  };
  for (const auto& [name, sent] : cleaned) EXPECT_EQ(CleanText(name), sent) << name;

  // The count is of characters, not bytes: three characters here are five bytes, and a cut at
  // three bytes would split the word after its "t".
  EXPECT_EQ(FirstCharacters("\xc3\xa9t\xc3\xa9 farm", 3), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(FirstCharacters("short", 12), "short");
}

class JoinFormTest : public ::testing::Test {
 protected:
  JoinFormTest() {
    const engine::Handle<engine::Object> field = scene_.Create("ui_join_if");
    const auto text = scene_.Create("text")->Add<engine::Label>();
    placeholder_ = scene_.Create("placeholder")->Add<engine::Label>("Team Name");
    ui_.ui_join_if = field->Add<engine::TextField>(text, placeholder_);
    ui_.ui_join_b = scene_.Create("ui_join_b")->Add<engine::Button>();
    // Each logo stands at its own x, so an equal position proves which logo the selection marker
    // moved to.
    for (int k = 0; k < wire::kLogos; ++k) {
      ui_.ui_join_logo[k] = scene_.Create("logo", {.position = {10.0f * k, 5, 0}})->Add<engine::Button>();
    }
    ui_.ui_join_logo_select = scene_.Create("ui_join_logo_select");
    ui_.ui_join_logo_select->SetActive(false);
    ui_.ui_join_choose = scene_.Create("ui_join_choose")->Add<engine::Label>("Select a team logo");
    form_ = std::make_unique<JoinForm>(*game_.league, ui_);
    // As the season screen shows it, more than once.
    for (int shown = 0; shown < 3; ++shown) form_->SetJoinLogos();
  }

  void Type(std::string_view typed) { ui_.ui_join_if->Type(typed); }
  bool JoinEnabled() const { return ui_.ui_join_b->interactable; }

  // The order of these members matters: the certificate files need the folder, the server needs
  // the files, and the game needs the server's port. The form comes last, so it is destroyed
  // before the league and the controls it was built on.
  testing_support::TempDir folder_;
  testing_support::TlsFiles files_ = testing_support::MakeTlsFiles(folder_.Path(), "league", {"localhost"});
  ScriptedLeague server_{files_, [](const std::string&, int) { return Answer{200, "31~welcome"}; }};
  Game game_{{.peer = {.host = "localhost", .port = server_.Port(), .ca_file = files_.ca_file}}};
  engine::Scene scene_;
  engine::Handle<engine::Label> placeholder_;
  JoinFormUi ui_;
  std::unique_ptr<JoinForm> form_;
};

TEST_F(JoinFormTest, TheNameIsFilteredAsItIsTypedAndCutAtTwelveCharacters) {
  Type("a|b/c&d#e'f*");
  EXPECT_EQ(ui_.ui_join_if->Text(), "a!b!cde`fx");
  // Ten characters are in the field already, so only two of these four fit.
  Type("ghij");
  EXPECT_EQ(ui_.ui_join_if->Text(), "a!b!cde`fxgh");
  ui_.ui_join_if->SetText("");
  Type("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
  EXPECT_EQ(ui_.ui_join_if->Text().size(), 24u);  // twelve two-byte letters
}

TEST_F(JoinFormTest, JoinIsEnabledByALogoAndANameThatSurvivesTheFilter) {
  Type("farm");
  EXPECT_FALSE(JoinEnabled());
  EXPECT_EQ(ui_.ui_join_choose->text, "Please select a logo");

  ui_.ui_join_logo[9]->on_click.Notify();
  EXPECT_EQ(form_->logo_selected, 9);
  EXPECT_TRUE(ui_.ui_join_logo_select->IsActive());
  EXPECT_EQ(ui_.ui_join_logo_select->Position(), ui_.ui_join_logo[9]->Owner().Position());
  EXPECT_TRUE(JoinEnabled());

  ui_.ui_join_if->SetText("");
  Type("&&##~~");
  EXPECT_EQ(ui_.ui_join_if->Text(), "");
  EXPECT_FALSE(JoinEnabled());
  // Notify fires the click although the button is disabled, so the form's own check for a name has
  // to stop the request.
  ui_.ui_join_b->on_click.Notify();
  EXPECT_EQ(placeholder_->text, "Team Name?");
  EXPECT_TRUE(server_.Bodies().empty());
}

TEST_F(JoinFormTest, JoiningSendsTheCleanedNameOnceAndKeepsTheFilteredOne) {
  ui_.ui_join_logo[4]->on_click.Notify();
  Type("Big Crap Farm");  // "Big Crap Far" after the cut
  ASSERT_TRUE(JoinEnabled());
  ui_.ui_join_b->on_click.Notify();
  // The button goes off with the click itself, before the reply is taken over by ProfileArrived.
  EXPECT_FALSE(JoinEnabled());
  ASSERT_TRUE(PollUntil([&] { return game_.league->ProfileArrived(); }));
  // A single body, although the fixture called SetJoinLogos three times. The cleaned name goes
  // out, and the league keeps "big crap far".
  EXPECT_EQ(server_.Bodies(), std::vector<std::string>{"id=-1&logo=4&handle=big good far"});
  EXPECT_EQ(game_.league->my_id, 31);
  EXPECT_EQ(game_.league->my_handle, "big crap far");
  EXPECT_EQ(game_.league->my_logo, 4);
}

}  // namespace
}  // namespace game
