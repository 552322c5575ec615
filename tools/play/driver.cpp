/*
 * Turns one line of text into calls on the session, and the outcome into one JSON object. Run
 * splits off the command's name and hands the rest of the line to a handler, which checks its own
 * arguments and throws when they are wrong; Run makes that exception the answer. Step and Click
 * are the handlers that run frames, so a touch or key must be followed by one of them before a
 * frame is run with it. The drawing parts are kept from one shot to the next.
 */
#include "driver.h"

#include <fmt/core.h>

#include <charconv>
#include <chrono>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/key_names.h"
#include "engine/engine.h"
#include "engine/input/desktop_fingers.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/image.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace play {

using namespace engine;

namespace {

using nlohmann::json;

// The finger that `click` taps with: clear of the numbers that a driver gives its own.
constexpr int kClickFinger = 1 << 20;
// Step answers only after its last frame, so this bounds how long one command can run.
constexpr int kMostStepsAtOnce = 1'000'000;

// What a command got wrong. Its message becomes the answer's "error".
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits at any whitespace and drops it, so " 7  10 20 " gives three words and a blank text gives
// none.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream stream{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The count must match exactly: a word too many is refused just as a missing one is.
std::vector<std::string> ExpectWords(std::string_view arguments, size_t count, std::string_view usage) {
  std::vector<std::string> words = Words(arguments);
  if (words.size() != count) throw CommandError(fmt::format("usage: {}", usage));
  return words;
}

// The whole word must be used up: as an int, "12" is read, but "12x" and "1.5" leave a rest and
// are refused. A number too large for the type sets the error and is refused too.
template <class Number>
Number ReadNumber(const std::string& word, std::string_view what) {
  Number number{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc{} || end != word.data() + word.size()) {
    throw CommandError(fmt::format("{} \"{}\" is not a number", what, word));
  }
  return number;
}

json Ok() {
  return {{"ok", true}};
}

// Takes whatever can be tested and dereferenced. An absent value becomes null, so its key still
// appears in the answer.
json Optional(const auto& value) {
  return value ? json(*value) : json(nullptr);
}

json TruckJson(const app::TruckStatus& truck) {
  return {{"c", truck.c},
          {"i", truck.i},
          {"x", truck.x},
          {"y", truck.y},
          {"z", truck.z},
          {"heading", truck.heading},
          {"pitch", truck.pitch},
          {"speed", truck.speed},
          {"gas", truck.gas},
          {"clutch", truck.clutch},
          {"temp", truck.temp},
          {"damage", truck.damage},
          {"feet", truck.feet},
          {"height", truck.height},
          {"running", truck.running},
          {"crashed", truck.crashed},
          {"wheels", truck.wheels},
          {"wheels_on_ground", truck.wheels_on_ground}};
}

json StatusJson(const app::SessionStatus& status) {
  json answer = Ok();
  answer["state"] = Optional(status.state);
  answer["money"] = status.money;
  answer["done"] = status.done;
  answer["venue"] = Optional(status.venue);
  answer["objects"] = status.objects;
  answer["missing"] = status.missing;
  answer["truck"] = status.truck ? TruckJson(*status.truck) : json(nullptr);
  return answer;
}

// Why a tap at its centre would not work it; empty when it would.
std::string WhyNotTappable(const Canvas& canvas, const Object& object) {
  // The checks below run in order and the first that fails gives the reason, so a hidden object
  // that is also off screen is reported as hidden.
  const UiLook look = canvas.Look(object);
  if (!look.shown) return fmt::format("{} is hidden", object.name);
  if (!look.interactable) return fmt::format("{} is not interactable", object.name);
  if (!look.on_screen)
    return fmt::format("{} is off screen, at {:.0f}, {:.0f}", object.name, look.center.x, look.center.y);
  if (look.covered) {
    // The handle may come back empty, so it is tested before its name is read.
    const Handle<Object> cover = canvas.TapTargetAt(look.center);
    return fmt::format("{} is covered by {}", object.name, cover ? cover->name : std::string("something"));
  }
  return {};
}

// Turns a missing object into a CommandError, so callers can use the reference without a test of
// their own.
Object& FindUi(const Canvas& canvas, const std::string& name) {
  const Handle<Object> object = canvas.FindAny(name);
  if (!object) throw CommandError(fmt::format("there is no {}", name));
  return *object;
}

}  // namespace

// A context and a renderer of their own, since nothing draws until a shot is asked for.
struct Driver::Drawing {
  // The screen's size is held in floats; the casts drop any fraction of a pixel.
  Drawing(Vec2 screen, const std::filesystem::path& assets)
      : renderer(static_cast<int>(screen.x), static_cast<int>(screen.y), assets) {}

  // Must stay above the renderer: members are built in the order declared and destroyed in
  // reverse, so the context exists before the renderer and outlasts it.
  OffscreenContext context;
  Renderer renderer;
};

// Keeps a reference, so the session must outlive the driver.
Driver::Driver(app::Session& session) : session_(session) {}

// Defined here because unique_ptr needs the complete Drawing to delete it, and the header only
// declares that type.
Driver::~Driver() = default;

json Driver::Run(std::string_view line) {
  using Command = json (Driver::*)(std::string_view);
  // Built on the first call and shared by later ones. std::less<> lets find take a string_view
  // without making a string of it.
  static const std::map<std::string, Command, std::less<>> kCommands{
      {"step", &Driver::Step},         {"touch", &Driver::Touch}, {"key", &Driver::Key},
      {"click", &Driver::Click},       {"type", &Driver::Type},   {"look", &Driver::Look},
      {"controls", &Driver::Controls}, {"saved", &Driver::Saved}, {"status", &Driver::Status},
      {"shot", &Driver::Shot},
  };
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {{"ok", false}, {"error", "empty command"}};
  line.remove_prefix(start);
  const std::string_view name = line.substr(0, line.find(' '));
  // Drops just one space after the name, so "type  hi" hands on " hi" with a space in front. With
  // "status" there is nothing after the name, and substr(7) on its 6 characters would throw, hence
  // the test of the sizes.
  const std::string_view arguments = name.size() < line.size() ? line.substr(name.size() + 1) : std::string_view{};
  try {
    // Lift takes a flag besides its arguments, so it does not fit the table's signature and is
    // called directly for both names.
    if (name == "lift" || name == "cancel") return Lift(arguments, name == "cancel");
    const auto command = kCommands.find(name);
    if (command == kCommands.end()) throw CommandError(fmt::format("unknown command \"{}\"", name));
    return (this->*command->second)(arguments);
  } catch (const std::exception& error) {
    // Takes in exceptions from the engine as well as CommandError, so a failed command yields an
    // answer and the next line can still be run. Whatever the command did before it threw is not
    // undone.
    return {{"ok", false}, {"error", error.what()}};
  }
}

// Each call passes the same step time, whatever the clock says, so the time given to the game
// depends on the number of frames alone.
void Driver::Frame() {
  session_.RunFrame(kStepTime);
}

json Driver::Step(std::string_view arguments) {
  const std::vector<std::string> words = ExpectWords(arguments, 1, "step N");
  const int steps = ReadNumber<int>(words[0], "step count");
  // Both ends are allowed: 0 runs no frame and simply answers with the status.
  if (steps < 0 || steps > kMostStepsAtOnce) {
    throw CommandError(fmt::format("step count must be from 0 to {}", kMostStepsAtOnce));
  }
  for (int step = 0; step < steps; ++step) Frame();
  return Status({});
}

json Driver::Touch(std::string_view arguments) {
  const std::vector<std::string> words = ExpectWords(arguments, 3, "touch ID X Y");
  // All three numbers are read before FingerDown is called, so a bad word leaves the input
  // untouched.
  const Vec2 point{ReadNumber<float>(words[1], "x"), ReadNumber<float>(words[2], "y")};
  session_.Engine().input.FingerDown(ReadNumber<int>(words[0], "finger"), point);
  return Ok();
}

json Driver::Lift(std::string_view arguments, bool cancel) {
  const std::vector<std::string> words = ExpectWords(arguments, 1, cancel ? "cancel ID" : "lift ID");
  const int finger = ReadNumber<int>(words[0], "finger");
  if (cancel) {
    session_.Engine().input.FingerCancel(finger);
  } else {
    session_.Engine().input.FingerUp(finger);
  }
  return Ok();
}

json Driver::Key(std::string_view arguments) {
  const std::vector<std::string> words = ExpectWords(arguments, 2, "key NAME down|up");
  const std::optional<KeyCode> key = app::KeyFromName(words[0]);
  if (!key)
    throw CommandError(fmt::format("unknown key \"{}\": A..Z, Up, Down, Left, Right, Space, Backspace", words[0]));
  if (words[1] == "down") {
    // Keys go to the session's Fingers, not straight to the engine's input as touches do.
    session_.Fingers().KeyDown(*key);
  } else if (words[1] == "up") {
    session_.Fingers().KeyUp(*key);
  } else {
    throw CommandError(fmt::format("a key goes \"down\" or \"up\", not \"{}\"", words[1]));
  }
  return Ok();
}

json Driver::Click(std::string_view arguments) {
  const std::vector<std::string> words = ExpectWords(arguments, 1, "click OBJECT");
  Engine& engine = session_.Engine();
  const Object& object = FindUi(engine.canvas, words[0]);
  // Refused before the finger goes down, so a failed click runs no frame and leaves no finger on
  // the screen.
  if (const std::string why = WhyNotTappable(engine.canvas, object); !why.empty()) throw CommandError(why);
  // Down in one frame and up in the next, as the quickest real tap is.
  engine.input.FingerDown(kClickFinger, engine.canvas.Look(object).center);
  Frame();
  engine.input.FingerUp(kClickFinger);
  Frame();
  // The status is taken after both frames, so a successful click also moves the game on by two
  // steps.
  return Status({});
}

json Driver::Type(std::string_view arguments) {
  // The text is passed on unsplit, so "type a b" types the space as well.
  session_.Engine().input.Type(arguments);
  return Ok();
}

json Driver::Look(std::string_view arguments) {
  const std::vector<std::string> words = ExpectWords(arguments, 1, "look OBJECT");
  const Canvas& canvas = session_.Engine().canvas;
  // Only a missing object is an error here. One that a click would refuse still gets an answer
  // that describes it.
  const UiLook look = canvas.Look(FindUi(canvas, words[0]));
  json answer = Ok();
  answer["shown"] = look.shown;
  answer["text"] = look.text;
  answer["x"] = look.center.x;
  answer["y"] = look.center.y;
  answer["interactable"] = look.interactable;
  return answer;
}

json Driver::Controls(std::string_view arguments) {
  // Called only for its throw when there are arguments; the words themselves are not needed.
  ExpectWords(arguments, 0, "controls");
  std::vector<std::string> names;
  for (const Handle<Object>& control : session_.Engine().canvas.TappableControls()) names.push_back(control->name);
  json answer = Ok();
  answer["controls"] = names;
  return answer;
}

json Driver::Saved(std::string_view arguments) {
  const std::vector<std::string> words = ExpectWords(arguments, 1, "saved KEY");
  const std::optional<Prefs::Value> value = session_.Engine().prefs.Get(words[0]);
  json answer = Ok();
  // The visit gives the JSON value the type that was saved, so a string "5" stays apart from the
  // number 5. A key that was never saved answers null, with "ok" still true.
  answer["value"] = value ? std::visit([](const auto& held) { return json(held); }, *value) : json(nullptr);
  return answer;
}

json Driver::Status(std::string_view arguments) {
  ExpectWords(arguments, 0, "status");
  return StatusJson(session_.Status());
}

json Driver::Shot(std::string_view arguments) {
  const std::vector<std::string> words = Words(arguments);
  if (words.empty()) throw CommandError("usage: shot FILE");
  // Takes the rest of the line rather than the first word, so "shot my pic.png" writes to "my
  // pic.png". The check for words above ensures that there is a character to find.
  const std::filesystem::path file = std::string(arguments.substr(arguments.find_first_not_of(' ')));
  // The size is read at the first shot and the same renderer serves all later ones.
  if (!drawing_) drawing_ = std::make_unique<Drawing>(session_.Engine().screen, session_.Assets());
  const auto start = std::chrono::steady_clock::now();
  session_.Draw(drawing_->renderer);
  // Part of the timed stretch, so draw_ms covers Draw and Finish but not the making of the
  // renderer, the reading of the picture or the writing of the file.
  drawing_->renderer.Finish();
  const std::chrono::duration<double, std::milli> draw_time = std::chrono::steady_clock::now() - start;
  WritePng(drawing_->renderer.ReadPicture(), file);
  json answer = Ok();
  answer["draw_ms"] = draw_time.count();
  return answer;
}

}  // namespace play
