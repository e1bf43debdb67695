// The main loop: window events, scripted input, one runtime tick a frame, frame statistics and
// screenshots. In a window frames follow vsync (or real time, about 60 a second without vsync)
// and never advance the game by more than a tenth of a second; headless runs as fast as it can
// at a fixed 1/60 s step. The loop ends when the game quits, after --frames frames, when a
// script's tail is over, or (headless, with neither) after 600 frames.
#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "app/ScriptPlayer.h"

namespace engine {
class Runtime;
}

namespace app {

class MainLoop {
 public:
  // `script`: the input to play, if any. Both are used until run() returns.
  MainLoop(engine::Runtime& rt, const CommandLine& cl, std::optional<ScriptPlayer>& script)
      : rt_(rt), cl_(cl), script_(script) {}

  // Runs the frames, then takes the last screenshot and prints the statistics (--stats).
  void run();

 private:
  // Whether the frames are over (before `frame`, counted from 0).
  bool over(long frame, long limit) const;

  engine::Runtime& rt_;
  const CommandLine& cl_;
  std::optional<ScriptPlayer>& script_;
};

}  // namespace app
