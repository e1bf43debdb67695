// Fuzzes the input script reader and player: a script that reads is played into a runtime's
// input queue to its end. Refusals (ScriptError) are expected; any crash, hang, leak or
// undefined behaviour is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/ScriptPlayer.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SALON_LOG", "off", 1);  // refusals are the common case; their lines are noise here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    app::ScriptPlayer script = app::ScriptPlayer::parse(in, "fuzz.jsonl");
    // A runtime of its own for each script: input left queued by one must not pile up.
    engine::Runtime::Options options;
    options.assetsDir = std::string(SALON_SOURCE_DIR) + "/tests/fixtures/assets_core";
    auto rt = std::make_unique<engine::Runtime>(options);
    auto& input = *rt->system<engine::Input>();
    // Jump from event to event rather than frame by frame: an hour of script stays quick.
    // The first events go through a frame each; the rest only into the queue.
    std::size_t played = 0;
    for (const auto& e : script.events()) {
      script.update(e.t, input);
      if (++played < 64) rt->tick(0.f);
    }
    script.update(script.lastEventTime() + 1, input);
    rt->tick(0.f);
  } catch (const app::ScriptError&) {
  }
  return 0;
}
