// What `salon --stats` reports at exit: every frame's time, a scene's first frame apart from
// the rest (it carries the scene's loading), the start-up from the program's own start to its
// first frame, the peak resident memory and the game's textures at their most. The line's
// fields are listed in docs/command-line.md.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace app {

class FrameStats {
 public:
  // One frame that took `ms` and ended at `end`; a frame after a new scene load (or the very
  // first frame, whose scene was loaded before it) is that scene's first.
  void frame(double ms, std::chrono::steady_clock::time_point end, std::uint64_t sceneLoads,
             const std::string& scene);
  // Whether the frame was drawn and presented, or looked as the one before and was not.
  void presented(bool drawn) { ++(drawn ? drawn_ : skipped_); }
  // Keeps the frame's texture figures when they are the largest so far.
  void textures(const engine::Renderer::TextureBytes& now);
  // The statistics line, ending in a newline.
  std::string line(const std::string& scene) const;

 private:
  std::vector<double> rest_;
  std::vector<std::pair<std::string, double>> firsts_;
  std::uint64_t scenesSeen_ = 0;
  std::uint64_t drawn_ = 0, skipped_ = 0;
  double startupMs_ = 0;
  long long firstFrameUnixUs_ = 0;
  engine::Renderer::TextureBytes mostTextures_;
};

}  // namespace app
