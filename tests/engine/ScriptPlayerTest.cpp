// Scripted play: bad scripts are refused with the line at fault; a good one reaches the
// input queue as game time comes to each event.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptPlayer.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "support/Pointer.h"

using app::ScriptError;
using app::ScriptPlayer;

namespace {

// Takes scripts of one JSON event per line through ScriptPlayer, first by parsing alone and then
// against a running game. The refusal test feeds parse broken text and compares the start of each
// error line, which carries the file name and line number. The playing test calls update with the
// runtime's time and then ticks, frame by frame, so an event that is due is already queued when
// the frame reads its input. What the static Input queries show is noted per frame and compared as
// a whole.
engine::Runtime::Options fixtureOptions() {
  engine::Runtime::Options o;
  o.assetsDir = test_support::fixtures();
  return o;
}

TEST(ScriptPlayer, BadScriptsNameTheLineAtFault) {
  struct Case {
    const char* script;
    // Only the start of the error line, so the wording after it may change freely.
    const char* error;
  };
  const Case cases[] = {
      {"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2}\n"
       "{\"t\": 0.5, \"type\": \"up\", \"x\": 1, \"y\": 2}\n",
       "play.jsonl:2: events must be in time order"},
      {"\n\n{\"t\": 1, \"type\": \"down\", \"x\": 1\n", "play.jsonl:3: not a JSON object"},
      {"[1, 2]\n", "play.jsonl:1: not a JSON object"},
      {"{\"t\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 1}\n", "play.jsonl:1: \"type\" must be"},
      {"{\"t\": 1, \"type\": \"down\", \"x\": 1}\n", "play.jsonl:1: \"down\" needs numbers"},
      {"{\"type\": \"back\"}\n", "play.jsonl:1: \"t\" must be a number"},
      {"{\"t\": -1, \"type\": \"back\"}\n", "play.jsonl:1: \"t\" must not be negative"},
      {"{\"t\": 0, \"type\": \"back\", \"key\": \"esc\"}\n", "play.jsonl:1: unknown key \"key\""},
      {"{\"t\": 0, \"type\": \"up\", \"x\": 0, \"y\": 0}\n", "play.jsonl:1: \"up\" without"},
      {"{\"t\": 0, \"type\": \"down\", \"x\": 0, \"y\": 0}\n"
       "{\"t\": 1, \"type\": \"down\", \"x\": 0, \"y\": 0}\n",
       "play.jsonl:2: \"down\" while the pointer is already down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::istringstream in(c.script);
    try {
      ScriptPlayer::parse(in, "play.jsonl");
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      ASSERT_EQ(e.errors.size(), 1u) << e.what();
      // rfind from position 0 can match only at the very start, which makes this a "starts with"
      // test.
      EXPECT_EQ(e.errors[0].rfind(c.error, 0), 0u) << e.errors[0];
    }
  }

  // The first line is valid JSON with a wrong "t", the second is not JSON at all; both kinds must
  // be collected in one pass.
  std::istringstream twoBad("{\"t\": \"soon\", \"type\": \"back\"}\nnope\n");
  try {
    ScriptPlayer::parse(twoBad, "play.jsonl");
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.errors.size(), 2u) << "every bad line is listed, not just the first";
  }
}

TEST(ScriptPlayer, EventsReachTheInputWhenTheirTimeComes) {
  engine::Screen::setWindowSize(1280, 720);
  std::istringstream in(
      "{\"t\": 0.1, \"type\": \"down\", \"x\": 640, \"y\": 360}\n"
      "{\"t\": 0.2, \"type\": \"move\", \"x\": 700, \"y\": 300}\n"
      "{\"t\": 0.5, \"type\": \"up\", \"x\": 720, \"y\": 300}\n"
      "{\"t\": 0.5, \"type\": \"back\"}\n");
  ScriptPlayer script = ScriptPlayer::parse(in, "play.jsonl");
  EXPECT_DOUBLE_EQ(script.lastEventTime(), 0.5);

  engine::Runtime rt(fixtureOptions());
  auto& input = *rt.system<engine::Input>();
  std::vector<std::string> seen;  // what each frame's input looked like, where it changed
  for (int frame = 0; frame < 40; ++frame) {
    // Must come before the tick. The other way round, each event would show one frame later than
    // the list below expects.
    script.update(rt.time(), input);
    rt.tick(1 / 60.f);
    std::string state;
    if (engine::Input::getMouseButtonDown()) state += "down ";
    if (engine::Input::getMouseButtonUp()) state += "up ";
    if (engine::Input::getKeyDown(engine::Key::Back)) state += "back-down ";
    if (engine::Input::getKeyUp(engine::Key::Back)) state += "back-up ";
    // Only presses and releases leave an entry, so the move at 0.2 s does not show in this list.
    if (!state.empty()) seen.push_back(std::to_string(frame) + ": " + state);
    // At frame 20 the time is about 0.33 s: past the move at 0.2 s and before the release at 0.5
    // s, so the pointer must still be where the move left it.
    if (frame == 20) {
      EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{700, 300}));
    }
  }
  // Game time before frame N is N/60 s.
  EXPECT_EQ(seen, (std::vector<std::string>{"6: down ", "30: up back-down ", "31: back-up "}));
  EXPECT_TRUE(script.finished());
}

}  // namespace
