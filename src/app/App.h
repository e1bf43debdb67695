// The game program: the command line, then a tool command or the game's main loop (see
// docs/command-line.md).
#pragma once

namespace app {

// The program's exit code: 0, 1 when it failed, 2 for a bad command line or script.
int run(int argc, char** argv);

}  // namespace app
