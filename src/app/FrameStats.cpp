#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace app {

namespace {

// The program's own start, taken as its static objects are built: after the dynamic loader,
// before main(). The wall clock of that moment and of the first frame let a launcher that
// noted when it started the program work out exec to the first frame (bench/cold_start_bench.sh).
struct StartMark {
  std::chrono::steady_clock::time_point steady = std::chrono::steady_clock::now();
  std::chrono::system_clock::time_point wall = std::chrono::system_clock::now();
};
const StartMark gProgramStart;

long long unixMicros(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

long peakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return 0;
}

// The game's own textures in megabytes by kind: pictures of their own, atlas pages (used of
// whole), mask layers, texts, decoded pictures not yet made.
std::string textureFigures(const engine::Renderer::TextureBytes& b) {
  auto mb = [](std::size_t bytes) { return double(bytes) / double(1 << 20); };
  char text[160];
  std::snprintf(text, sizeof text,
                "pictures:%.1f,atlas:%.1f/%.1f,masks:%.1f,texts:%.1f,decoded:%.1f", mb(b.pictures),
                mb(b.atlasUsed), mb(b.atlasPages), mb(b.maskLayers), mb(b.texts), mb(b.decoded));
  return text;
}

}  // namespace

void FrameStats::frame(double ms, std::chrono::steady_clock::time_point end,
                       std::uint64_t sceneLoads, const std::string& scene) {
  const bool veryFirst = rest_.empty() && firsts_.empty();
  if (veryFirst) {
    startupMs_ = std::chrono::duration<double, std::milli>(end - gProgramStart.steady).count();
    firstFrameUnixUs_ = unixMicros(std::chrono::system_clock::now());
  }
  if (sceneLoads != scenesSeen_ || veryFirst) {
    scenesSeen_ = sceneLoads;
    firsts_.emplace_back(scene, ms);
  } else {
    rest_.push_back(ms);
  }
}

void FrameStats::textures(const engine::Renderer::TextureBytes& now) {
  if (now.total() > mostTextures_.total()) mostTextures_ = now;
}

std::string FrameStats::line(const std::string& scene) const {
  std::vector<double> rest = rest_;
  std::sort(rest.begin(), rest.end());
  const double median = rest.empty() ? 0 : rest[rest.size() / 2];
  const double worst = rest.empty() ? 0 : rest.back();
  double first = 0;
  std::string firsts;
  for (const auto& [name, ms] : firsts_) {
    first = std::max(first, ms);
    char one[32];
    std::snprintf(one, sizeof one, ":%.3f", ms);
    firsts += (firsts.empty() ? "" : ",") + name + one;
  }
  char head[256];
  std::snprintf(head, sizeof head,
                "stats frames=%zu scene=%s median_ms=%.3f worst_ms=%.3f first_ms=%.3f "
                "peak_rss_mb=%ld firsts=",
                rest.size() + firsts_.size(), scene.c_str(), median, worst, first, peakRssMb());
  char tail[224];
  std::snprintf(tail, sizeof tail,
                " startup_ms=%.3f start_unix_us=%lld first_frame_unix_us=%lld drawn_frames=%llu "
                "skipped_frames=%llu",
                startupMs_, unixMicros(gProgramStart.wall), firstFrameUnixUs_,
                static_cast<unsigned long long>(drawn_), static_cast<unsigned long long>(skipped_));
  return head + (firsts.empty() ? std::string("-") : firsts) + tail +
         " textures_mb=" + textureFigures(mostTextures_) + "\n";
}

}  // namespace app
