// Cost of one share of a screenshot at 1280x720 offscreen, on the main page's scene: the two
// frames of the capture (hide and show nothing, read the drawn screen back), the PNG written to
// the data folder and the request handed to the share sheet; and, apart, the PNG encode and the
// read-back of the saved file that the desktop's share dialog does.
//
//   SDL_VIDEODRIVER=offscreen build/release/share_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "diagnostics/GeneralScript.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "platform/ShareSheet.h"

namespace {

struct CountedSheet : platform::ShareSheet::Backend {
  int shown = 0;
  void show(const platform::ShareSheet::Request&) override { ++shown; }
};

engine::Runtime::Options drawing(const std::filesystem::path& data) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
  o.dataDir = data;
  o.render = true;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  return o;
}

std::filesystem::path scratch() {
  auto dir = std::filesystem::temp_directory_path() / "salon-share-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// From the tap to the share sheet: the frames the capture spans (two, and the one that saves),
// each drawn and finished as the game's frames are.
void BM_ShareScreenshot(benchmark::State& state) {
  const auto data = scratch();
  CountedSheet sheet;
  platform::ShareSheet::setBackend(&sheet);
  {
    engine::Runtime rt(drawing(data));
    rt.loadSceneNow("Main_Menu");
    rt.createObject("Service").addComponent<GeneralScript>();
    rt.runFrames(3);
    auto* renderer = rt.system<engine::Renderer>();
    for (auto _ : state) {
      const int before = sheet.shown;
      GeneralScript::_instance.get()->TakeScreenShot(nullptr, nullptr);
      while (sheet.shown == before) {
        rt.tick(1 / 60.f);  // draws and presents in its render phase
        renderer->finish();
      }
    }
  }
  platform::ShareSheet::setBackend(nullptr);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ShareScreenshot)->Unit(benchmark::kMillisecond);

// An ordinary frame of the same page, drawn and presented, for comparison.
void BM_MainPageFrame(benchmark::State& state) {
  const auto data = scratch();
  {
    engine::Runtime rt(drawing(data));
    rt.loadSceneNow("Main_Menu");
    rt.runFrames(3);
    auto* renderer = rt.system<engine::Renderer>();
    for (auto _ : state) {
      rt.tick(1 / 60.f);
      renderer->finish();
    }
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainPageFrame)->Unit(benchmark::kMillisecond);

// The PNG half on its own: encoding a 1280x720 screenshot of the main page, and reading it
// back as the share dialog does.
void BM_ScreenshotPngWriteAndRead(benchmark::State& state) {
  const auto data = scratch();
  engine::RgbPicture picture;
  {
    engine::Runtime rt(drawing(data));
    rt.loadSceneNow("Main_Menu");
    rt.runFrames(3);
    engine::Renderer::Capture c = rt.system<engine::Renderer>()->capture();
    picture.width = c.width;
    picture.height = c.height;
    picture.rgb = std::move(c.rgb);
  }
  const auto file = data / "shot.png";
  std::string error;
  for (auto _ : state) {
    if (!engine::PngFile::write(picture, file, error)) state.SkipWithError(error.c_str());
    auto back = engine::PngFile::read(file, error);
    benchmark::DoNotOptimize(back);
  }
  state.counters["png_kb"] = double(std::filesystem::file_size(file)) / 1024;
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ScreenshotPngWriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
