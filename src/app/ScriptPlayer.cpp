// Reading, checking and playing input scripts.
#include "app/ScriptPlayer.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/Input.h"
#include "platform/Excerpt.h"
#include "platform/JsonReader.h"
#include "platform/RawFile.h"

namespace app {

namespace {
std::string joined(const std::vector<std::string>& errors) {
  std::string text;
  for (const auto& e : errors) text += (text.empty() ? "" : "\n") + e;
  return text;
}

// A script is a recording of play: an event an hour or more in, or a pointer far off the
// window, is a typing slip (and would keep a run going for ever or overflow a float).
constexpr double kLongestScript = 3600;
constexpr double kFarthestPixel = 100000;

// The limits are inclusive and reach both ways, so a drag may leave the window on any side. Values
// are tested as double, before parse() narrows them to float.
bool onScreenish(double v) {
  return std::isfinite(v) && v >= -kFarthestPixel && v <= kFarthestPixel;
}

// getline leaves the \r of a CRLF line end in the text, so it counts as blank here; an empty line
// of such a file is then skipped, not reported as bad JSON.
bool isBlank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}
}  // namespace

// The base class is built before the member, so joined() reads the list while it is still whole,
// and only then is it moved into errors.
ScriptError::ScriptError(std::vector<std::string> e)
    : std::runtime_error(joined(e)), errors(std::move(e)) {}

ScriptPlayer ScriptPlayer::parse(std::istream& in, const std::string& name) {
  ScriptPlayer player;
  std::vector<std::string> errors;
  std::string text;
  int lineNo = 0;
  double lastT = 0;
  bool held = false;
  while (std::getline(in, text)) {
    // Blank lines are counted too, so the number in a message matches the one an editor shows.
    ++lineNo;
    if (isBlank(text)) continue;
    const std::string where = name + ":" + std::to_string(lineNo) + ": ";
    nlohmann::json j;
    try {
      j = platform::JsonReader::parse(text, name, lineNo);
    } catch (const platform::JsonError& e) {
      errors.push_back(where + "not a JSON object (column " + std::to_string(e.column) + ": " +
                       e.reason + ")");
      continue;
    }
    if (!j.is_object()) {
      errors.push_back(where + "not a JSON object");
      continue;
    }
    bool ok = true;
    // A failed check is noted and the checks go on, so one line can report several problems, such
    // as an unknown key and a negative time.
    auto fail = [&](const std::string& message) {
      errors.push_back(where + message);
      ok = false;
    };
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "t" && it.key() != "type" && it.key() != "x" && it.key() != "y")
        fail("unknown key \"" + platform::excerpt(it.key()) + "\"");

    Event e;
    e.line = lineNo;
    // contains() has to come first: operator[] on a non-const JSON object would insert the missing
    // key as null.
    if (!j.contains("t") || !j["t"].is_number()) {
      fail("\"t\" must be a number of seconds");
    } else {
      e.t = j["t"].get<double>();
      if (!std::isfinite(e.t) || e.t < 0)
        fail("\"t\" must not be negative");
      else if (e.t > kLongestScript)
        fail("\"t\" must be at most " + std::to_string(int(kLongestScript)) +
             " seconds (an hour of play)");
    }
    // A missing type, or one that is not a string, becomes empty text and so ends in the last
    // branch below with the same message as an unknown word.
    std::string type =
        j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : std::string();
    if (type == "down")
      e.type = Type::Down;
    else if (type == "move")
      e.type = Type::Move;
    else if (type == "up")
      e.type = Type::Up;
    else if (type == "back")
      e.type = Type::Back;
    else
      fail("\"type\" must be \"down\", \"move\", \"up\" or \"back\"");
    // The position is looked at only while the line is good so far, since the message quotes the
    // type. A "back" may carry x and y; they are ignored.
    if (ok && e.type != Type::Back) {
      if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
        fail("\"" + type + "\" needs numbers \"x\" and \"y\" (window pixels)");
      else if (!onScreenish(j["x"].get<double>()) || !onScreenish(j["y"].get<double>()))
        fail("\"x\" and \"y\" must be window pixels, within " +
             std::to_string(int(kFarthestPixel)) + " of the window");
      else
        e.pixel = {j["x"].get<float>(), j["y"].get<float>()};
    }
    if (!ok) continue;
    // Equal times pass and keep their file order. After an event at 2.0, one at 1.5 is refused and
    // lastT stays 2.0, so a following 1.8 is refused as well.
    if (e.t < lastT) {
      errors.push_back(where + "events must be in time order (t=" +
                       platform::excerpt(j["t"].dump()) + " comes after a later event)");
      continue;
    }
    if (e.type == Type::Down && held) {
      errors.push_back(where + "\"down\" while the pointer is already down");
      continue;
    }
    if (e.type == Type::Up && !held) {
      errors.push_back(where + "\"up\" without a \"down\" before it");
      continue;
    }
    // Only an accepted event changes held and lastT. When a "down" is refused, for a bad x say,
    // the "up" that belongs to it is therefore reported too.
    if (e.type == Type::Down) held = true;
    if (e.type == Type::Up) held = false;
    lastT = e.t;
    player.events_.push_back(e);
  }
  // One bad line rejects the whole script, so a player that is returned holds events in time
  // order, which update() and lastEventTime() rely on.
  if (!errors.empty()) throw ScriptError(errors);
  return player;
}

ScriptPlayer ScriptPlayer::load(const std::filesystem::path& file) {
  std::string error;
  auto text = platform::RawFile::read(file.string(), error, kMaxFileBytes);
  if (!text) throw ScriptError({file.string() + ": cannot be read: " + error});
  std::istringstream in(std::move(*text));
  return parse(in, file.string());
}

void ScriptPlayer::update(double gameTime, engine::Input& input) {
  // The release goes out before any new event, so the press has lasted from one call to the next,
  // and another "back" due now can be pressed afresh.
  if (backHeld_) {
    input.pushKey(engine::Key::Back, false);
    backHeld_ = false;
  }
  // A little slack so an event at t = 1.0 is not a frame late after 60 steps of 1/60 s.
  constexpr double kSlack = 1e-6;
  // All events that are due go out in one call, in file order: when game time steps from 1.0 to
  // 1.1, events at 1.02 and 1.08 are both pushed.
  while (next_ < events_.size() && events_[next_].t <= gameTime + kSlack) {
    const Event& e = events_[next_++];
    switch (e.type) {
      case Type::Down:
        input.pushPointer(engine::PointerAction::Down, e.pixel);
        break;
      case Type::Move:
        input.pushPointer(engine::PointerAction::Move, e.pixel);
        break;
      case Type::Up:
        input.pushPointer(engine::PointerAction::Up, e.pixel);
        break;
      case Type::Back:
        if (backHeld_) break;  // two backs in one frame make one press
        input.pushKey(engine::Key::Back, true);
        backHeld_ = true;
        break;
    }
  }
}

}  // namespace app
