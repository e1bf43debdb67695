// `--screenshot-every K --out DIR`: a PNG of the screen every K frames, named by the frame
// (frame_000120.png), and one of the last frame when the run ends; never two of one frame.
#pragma once

#include <filesystem>

namespace engine {
class Renderer;
}

namespace app {

class Screenshots {
 public:
  // `every` 0: none. `renderer` may be null (nothing is drawn, nothing is saved).
  Screenshots(engine::Renderer* renderer, int every, std::filesystem::path dir)
      : renderer_(renderer), every_(every), dir_(std::move(dir)) {}

  // After frame `frame` (counted from 1): saves it when it is one of every K.
  void afterFrame(long frame);
  // The run is over after `frame` frames: saves the last one unless it was saved already.
  void atEnd(long frame);

  static std::filesystem::path fileName(const std::filesystem::path& dir, long frame);

 private:
  void save(long frame);

  engine::Renderer* renderer_;
  int every_;
  std::filesystem::path dir_;
  long last_ = -1;
};

}  // namespace app
