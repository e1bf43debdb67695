// Scripted play: a JSON-lines file of pointer and back-key events,
//   {"t": 1.25, "type": "down", "x": 640, "y": 360}
// (t in seconds of game time, x and y in window pixels; "back" needs no position), checked
// when it is read and fed into the input queue as game time reaches each event. The app
// calls update() every frame before the runtime's tick.
#pragma once

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Input;
}

namespace app {

// Every problem found in a script, one "file:line: message" each.
struct ScriptError : std::runtime_error {
  explicit ScriptError(std::vector<std::string> errors);
  std::vector<std::string> errors;
};

class ScriptPlayer {
 public:
  enum class Type { Down, Move, Up, Back };
  struct Event {
    double t = 0;
    Type type = Type::Move;
    engine::Vec2 pixel;
    int line = 0;
  };

  // Throws ScriptError listing every bad line. `name` is used in the messages.
  static ScriptPlayer parse(std::istream& in, const std::string& name);
  static ScriptPlayer load(const std::filesystem::path& file);
  // A script of a whole playthrough is tens of kilobytes; one larger is refused unread.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  // Pushes every event whose time has come; a "back" is a key press now and its release on
  // the next call.
  void update(double gameTime, engine::Input& input);
  double lastEventTime() const { return events_.empty() ? 0 : events_.back().t; }
  bool finished() const { return next_ >= events_.size() && !backHeld_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
  bool backHeld_ = false;
};

}  // namespace app
