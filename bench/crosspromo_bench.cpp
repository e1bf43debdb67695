// Cost of the cross-promotion on the game thread: reading a descriptor, checking a downloaded
// icon before it is kept (a PNG within the size limit, decoded whole), and building the
// more-apps list from a cache of eight icons (what a child waits for on that page).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "crosspromo/DescriptorParser.h"
#include "crosspromo/MoreAppsHandler.h"
#include "crosspromo/MoreAppsPage/ItemView.h"
#include "crosspromo/MoreAppsPage/MoreAppsScrollController.h"
#include "engine/Runtime.h"
#include "engine/render/PictureCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace {

// Samples are read from the source tree whose path was compiled in, so the built binary still
// needs that tree when it runs.
const fs::path kSamples = fs::path(SALON_SOURCE_DIR) / "samples" / "remote";

// A file that can't be opened gives an empty string, not an error. Binary mode keeps the PNG bytes
// unchanged on every platform.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_DescriptorParse(benchmark::State& state) {
  platform::log::setConsoleLevel(platform::log::Level::Error);
  // The sample's entries repeated to the number asked for.
  nlohmann::json sample = nlohmann::json::parse(read(kSamples / "promo_more_apps.json"));
  nlohmann::json list = nlohmann::json::array();
  const auto& entries = sample["AppsList-Android"];
  // The index wraps around: with eight entries, i = 9 takes entry 1 again.
  for (int i = 0; i < state.range(0); ++i) list.push_back(entries[std::size_t(i) % entries.size()]);
  // Serialised once, before the timed loop, so building the text adds nothing to the parse time;
  // its length also gives the bytes-per-second figure.
  const std::string text = nlohmann::json{{"Version", 2}, {"AppsList-Android", list}}.dump();
  for (auto _ : state) {
    auto desc = DescriptorParser::parseResponse(text, "MoreAppsPage: ", 1000);
    benchmark::DoNotOptimize(desc);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_DescriptorParse)->Arg(8)->Arg(50);

void BM_IconCheck(benchmark::State& state) {
  const std::string png = read(kSamples / "icons" / "app_bakery.png");
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(engine::PictureCheck::png(png, 512, error));
}
BENCHMARK(BM_IconCheck)->Unit(benchmark::kMicrosecond);

void BM_MoreAppsBuildFromCache(benchmark::State& state) {
  platform::log::setConsoleLevel(platform::log::Level::Error);
  const fs::path data = fs::temp_directory_path() / "salon-bench-crosspromo";
  // Files left by an interrupted run would otherwise mix with this run's cache.
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string text = read(kSamples / "promo_more_apps.json");
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before any runtime opens it.
  std::ofstream(data / "Lumen61_MoreApps.json", std::ios::binary) << text;
  const auto desc = DescriptorParser::parseResponse(text, "", 50);
  for (int i = 0; i < desc->AppsCount; ++i) {
    // The cached name comes from the entry's place in the list, the source name from the last part
    // of its URL: a first entry ending in "/app_bakery.png" is copied to MoreAppIcon_0.png.
    const std::string icon = fs::path(desc->Items[std::size_t(i)].IconUrl).filename().string();
    fs::copy_file(kSamples / "icons" / icon, data / ("MoreAppIcon_" + std::to_string(i) + ".png"),
                  fs::copy_options::overwrite_existing);
  }
  for (auto _ : state) {
    // Each iteration gets a new runtime and page, built with the clock stopped; only the ticks
    // below are timed.
    state.PauseTiming();
    engine::Runtime::Options o;
    o.dataDir = data;
    auto rt = std::make_unique<engine::Runtime>(o);
    rt->setSettings(std::make_unique<platform::Settings>(platform::Settings::fromJson(
        {{"app", {{"package_id", "com.tinybrush.salon"}}}, {"remote", {{"more_apps_url", ""}}}})));
    engine::GameObject& page = rt->createObject("MoreApps");
    engine::GameObject& list = rt->createObject("Content", &page.transform());
    auto& grid = list.addComponent<engine::GridLayout>();
    engine::GameObject& item = rt->createObject("Item", &list.transform());
    auto& icon = item.addComponent<engine::Image>();
    auto& btn = item.addComponent<engine::Button>();
    auto& name = rt->createObject("Name", &item.transform()).addComponent<engine::Text>();
    item.addComponent<Lumen61::MoreAppsPage::ItemView>([&](auto& v) {
      v.icon = &icon;
      v.appName = &name;
      v.btn = &btn;
    });
    item.setActive(false);
    page.addComponent<Lumen61::MoreAppsPage::MoreAppsScrollController>([&](auto& s) {
      s._itemPrefab = &item;
      s._fitter = &grid;
    });
    page.addComponent<MoreAppsHandler>();
    state.ResumeTiming();
    // The first tick comes before the count is checked: a plain while would stop at once, with
    // nothing measured, if no routine were running yet. One iteration therefore spans as many
    // frames as the routines need.
    do rt->tick(1 / 60.f);
    while (rt->runningRoutineCount() > 0);
    state.PauseTiming();
    // Destroyed explicitly while the clock is stopped; left to the end of the scope, the teardown
    // would be timed.
    rt.reset();
    state.ResumeTiming();
  }
  fs::remove_all(data);
}
BENCHMARK(BM_MoreAppsBuildFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
