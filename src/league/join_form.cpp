/*
 * Cleans the typed team name, ties it to a chosen logo and hands both to the league. Each change
 * of the name or logo ends in CheckForJoinButtonEnable, which sets whether the join button can be
 * pressed. Pressing it filters the name once more and sends a cleaned form next to the lower-case
 * form that the player keeps. SetJoinLogos must run before the controls react.
 */
#include "league/join_form.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "league/league.h"

namespace game {
namespace {

// In this order, each over the whole text.
constexpr std::pair<std::string_view, std::string_view> kFilter[] = {
    {"~", ""}, {"|", "!"}, {"&", ""}, {"#", ""},  {"*", "x"},  {"{", ""},  {"}", ""}, {":", ""},    {">", ""},
    {"<", ""}, {"/", "!"}, {"+", ""}, {"\"", ""}, {"\\", "!"}, {"'", "`"}, {"%", ""}, {"\r\n", ""}, {"@", ""},
};

// Words that the league never shows; in this order.
constexpr std::array<std::string_view, 19> kProfanity = {
    "fuck", "shit",  "cunt", "bitch", "twat", "prick",  "wanker", "whore", "slut", "cock",
    "dick", "pussy", "piss", "crap",  "arse", "bugger", "bollox", "dildo", "fag",
};

constexpr std::string_view kGoodWord = "good";

// The search resumes behind the inserted text, so a replacement is not scanned again. `from` must
// not be empty, since an empty text is found everywhere.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Letters outside ASCII keep their case: the league sees them as "?" in any case.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Counts the bytes that don't continue a sequence: "é" is C3 A9, where only C3 counts, so it is
// one character.
size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string FixText(std::string_view z) {
  std::string text(z);
  for (const auto& [from, to] : kFilter) ReplaceAll(text, from, to);
  return text;
}

// Lowering comes before the word list, whose entries are all lower case: "Crapshoot" becomes
// "crapshoot", then "goodshoot".
std::string CleanText(std::string_view intext) {
  std::string text(intext);
  ReplaceAll(text, "\n", "x");
  ReplaceAll(text, "\r", "");
  text = Lower(std::move(text));
  for (std::string_view word : kProfanity) ReplaceAll(text, word, kGoodWord);
  engine::log::Debug("out is {}", text);
  return text;
}

std::string FirstCharacters(std::string_view utf8, size_t count) {
  size_t end = 0;
  for (size_t seen = 0; end < utf8.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80;
    // Stops at the lead byte of the first character too many, so the last one kept has all its
    // bytes: "éab" with a count of 2 gives the three bytes of "éa".
    if (starts_character && seen++ == count) break;
  }
  return std::string(utf8.substr(0, end));
}

void JoinForm::SetJoinLogos() {
  // The handlers hold `this`, so the form must stay at its address for as long as the controls can
  // call them.
  ui_.ui_join_b->on_click.Set([this] { addhandleselect(); });
  for (int k = 0; k < wire::kLogos; ++k) {
    ui_.ui_join_logo[k]->on_click.Set([this, k] { SetLogo(k); });
  }
  if (name_bound_) return;
  name_bound_ = true;
  ui_.ui_join_if->on_change.Add([this] { OnNameChanged(); });
}

void JoinForm::OnNameChanged() {
  engine::TextField& field = *ui_.ui_join_if;
  std::string text = FixText(field.Text());
  // Cut after filtering, so dropped characters don't use up the limit: 13 typed characters with
  // one "#" among them keep the other 12.
  if (CharacterCount(text) > kNameCharacters) text = FirstCharacters(text, kNameCharacters);
  // Setting a changed text calls this again, once, and then the text stands.
  field.SetText(std::move(text));
  CheckForJoinButtonEnable();
}

// `i` indexes the logo buttons unchecked, so it must be from 0 to wire::kLogos - 1.
void JoinForm::SetLogo(int i) {
  engine::Object& marker = *ui_.ui_join_logo_select;
  if (!marker.IsActive()) marker.SetActive(true);
  marker.SetPosition(ui_.ui_join_logo[i]->Owner().Position());
  logo_selected = i;
  CheckForJoinButtonEnable();
}

void JoinForm::CheckForJoinButtonEnable() {
  if (logo_selected >= 0) {
    ui_.ui_join_b->interactable = !ui_.ui_join_if->Text().empty();
    return;
  }
  ui_.ui_join_choose->text = "Please select a logo";
  ui_.ui_join_b->interactable = false;
}

void JoinForm::addhandleselect() {
  const std::string name = FixText(ui_.ui_join_if->Text());
  const size_t n = CharacterCount(name);
  engine::log::Debug("add handle {}", n);
  if (n == 0) {
    if (engine::Handle<engine::Label> placeholder = ui_.ui_join_if->Placeholder()) placeholder->text = "Team Name?";
    return;
  }
  // Keeps a second press from sending another profile request; the next change of name or logo
  // decides again.
  ui_.ui_join_b->interactable = false;
  league_.Net_Add_Profile(CleanText(name), logo_selected, Lower(name));
}

}  // namespace game
