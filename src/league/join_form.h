#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/fwd.h"
#include "engine/scene/handle.h"
#include "league/wire.h"

namespace game {

class League;

// The character filter: the team name that the player sees, with no separator of the league's or of a form in it.
std::string FixText(std::string_view z);
// The name sent to the league: lower case, with each offensive word made "good".
std::string CleanText(std::string_view intext);
// The first `count` characters of UTF-8 text; a character is a whole sequence, however many bytes it takes.
std::string FirstCharacters(std::string_view utf8, size_t count);

// What the join form shows, filled by the screen that holds it.
struct JoinFormUi {
  engine::Handle<engine::TextField> ui_join_if;  // the team name
  engine::Handle<engine::Button> ui_join_b;
  std::array<engine::Handle<engine::Button>, wire::kLogos> ui_join_logo;  // button k stands for logo k
  engine::Handle<engine::Object> ui_join_logo_select;                     // the marker on the chosen logo
  engine::Handle<engine::Label> ui_join_choose;                           // the caption
};

// The join form of a player with no league profile: a team name, one of the logos, and the join button, which makes
// the profile.
class JoinForm {
 public:
  static constexpr size_t kNameCharacters = 12;

  JoinForm(League& league, JoinFormUi ui) : league_(league), ui_(std::move(ui)) {}

  // Each time the form is shown: the join and logo buttons get their handlers, replacing any earlier ones, and the
  // name field gets its handler the first time only.
  void SetJoinLogos();
  void SetLogo(int i);
  void CheckForJoinButtonEnable();
  void addhandleselect();
  // The name field's handler, on every change of its text.
  void OnNameChanged();

  int logo_selected = -1;

 private:
  League& league_;
  JoinFormUi ui_;
  bool name_bound_ = false;
};

}  // namespace game
