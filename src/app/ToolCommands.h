// The commands that do one job and stop instead of playing: `salon list-components` (the
// component catalogue as Markdown, docs/components.md) and `salon check-scenes` (every scene
// loaded and checked, each error on a line).
#pragma once

#include "engine/Runtime.h"

namespace app {

class ToolCommands {
 public:
  // Each returns the program's exit code.
  static int listComponents(const engine::Runtime::Options& options);
  static int checkScenes(const engine::Runtime::Options& options);
};

}  // namespace app
