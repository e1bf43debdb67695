// Saving the screen as PNGs during a run.
#include "app/Screenshots.h"

#include <cstdio>

#include "engine/render/Renderer.h"

namespace app {

std::filesystem::path Screenshots::fileName(const std::filesystem::path& dir, long frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06ld.png", frame);
  return dir / name;
}

void Screenshots::afterFrame(long frame) {
  if (every_ > 0 && frame % every_ == 0) save(frame);
}

void Screenshots::atEnd(long frame) {
  save(frame);
}

void Screenshots::save(long frame) {
  // atEnd() comes here without testing the interval itself, so zero is refused here too; with K =
  // 60 and a run of 120 frames, last_ stops a second save of frame 120.
  if (every_ <= 0 || !renderer_ || last_ == frame) return;
  renderer_->savePng(fileName(dir_, frame));
  last_ = frame;
}

}  // namespace app
