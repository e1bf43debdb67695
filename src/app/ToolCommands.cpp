// list-components and check-scenes.
#include "app/ToolCommands.h"

#include <cstdio>

#include "engine/ComponentCatalog.h"

namespace app {

int ToolCommands::listComponents(const engine::Runtime::Options& options) {
  // Components may look for the runtime as they are made; one without a scene is enough.
  engine::Runtime rt(options);
  std::fputs(engine::componentCatalogMarkdown().c_str(), stdout);
  return 0;
}

int ToolCommands::checkScenes(const engine::Runtime::Options& options) {
  engine::Runtime rt(options);
  auto errors = rt.checkAll();
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("check-scenes: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
  return errors.empty() ? 0 : 1;
}

}  // namespace app
