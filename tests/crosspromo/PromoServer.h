// The cross-promotion tests' server and game: a real local HTTP/HTTPS server serving the
// files of a folder (descriptors and icons the test writes, and can change between requests),
// a runtime with its own data folder and settings pointing at that server, and the links the
// game opened.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "platform/LinkOpener.h"
#include "platform/Settings.h"
#include "support/LocalServers.h"

namespace promo_testing {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A PNG of one colour, `w` x `h` pixels.
inline std::string png(int w, int h, Uint32 abgr) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(s, nullptr, abgr);
  test_support::TempDir dir;
  const auto file = dir.path() / "icon.png";
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  return readFile(file);
}

class PromoGame : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    folder_ = new test_support::TempDir;
    server_ = new test_support::LocalServer(
        {"http", test_support::certificates().string(), folder_->path().string()});
  }
  static void TearDownTestSuite() {
    delete server_;
    delete folder_;
  }

  static std::string url(const std::string& name, const std::string& how = "files") {
    return "http://127.0.0.1:" + std::to_string(server_->port("http")) + "/" + how + "/" + name;
  }
  static void serve(const std::string& name, const std::string& bytes) {
    writeFile(folder_->path() / name, bytes);
  }
  static std::string served(const std::string& name) { return readFile(folder_->path() / name); }
  // The paths asked for so far, in order.
  static std::vector<std::string> requests() {
    std::vector<std::string> out;
    std::istringstream in(readFile(folder_->path() / "requests.log"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  static int requestsOf(const std::string& name) {
    int n = 0;
    for (const auto& r : requests())
      if (r.ends_with("/" + name)) ++n;
    return n;
  }

  // A descriptor of `version` listing these package ids, each with its icon "<id>.png".
  static std::string descriptor(int version, const std::vector<std::string>& ids) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& id : ids)
      list.push_back({{"AppTitle", "Game " + id}, {"IconUrl", url(id + ".png")}, {"Id", id}});
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}}.dump(2);
  }
  // Serves a descriptor under `name` and an icon of its own colour for each id.
  static std::string serveDescriptor(const std::string& name, int version,
                                     const std::vector<std::string>& ids) {
    const std::string text = descriptor(version, ids);
    serve(name, text);
    Uint32 colour = 0xff2040c0;
    for (const auto& id : ids) serve(id + ".png", png(32, 32, colour += 0x1020));
    return text;
  }

  std::filesystem::path dataFile(const std::string& name) const { return data_.path() / name; }
  bool kept(const std::string& name) const { return std::filesystem::exists(dataFile(name)); }

  // A game whose descriptors are the server's panel.json, apps.json and native.json.
  engine::Runtime& start(nlohmann::json overrides = nlohmann::json::object()) {
    engine::Runtime::Options o;
    o.dataDir = data_.path();
    rt_.reset();  // one runtime at a time
    rt_ = std::make_unique<engine::Runtime>(o);
    nlohmann::json s = {
        {"app", {{"package_id", "com.tinybrush.salon"}}},
        {"links", {{"app_details", "https://store.test/details?id="}}},
        {"remote",
         {{"crosspromo_url", url("panel.json")},
          {"more_apps_url", url("apps.json")},
          {"native_ads_url", url("native.json")},
          {"ca_file", ""}}},
        {"crosspromo", {{"max_icon_side", 64}, {"max_icon_bytes", 65536}, {"max_apps", 50}}}};
    s.merge_patch(overrides);
    rt_->setSettings(std::make_unique<platform::Settings>(platform::Settings::fromJson(s)));
    return *rt_;
  }
  engine::Runtime& rt() { return *rt_; }

  // Frames until every routine has ended (and at least one frame has run).
  bool settle(double seconds = 15) {
    rt_->tick(1.f / 60.f);
    return test_support::runUntil(
        *rt_, [&] { return rt_->runningRoutineCount() == 0; }, seconds);
  }

  std::vector<std::string> opened;

 protected:
  void SetUp() override {
    for (const auto& e : std::filesystem::directory_iterator(folder_->path()))
      std::filesystem::remove_all(e.path());
    platform::LinkOpener::setBackend(&recorder_);
  }
  void TearDown() override {
    rt_.reset();
    platform::LinkOpener::setBackend(nullptr);
  }

 private:
  static inline test_support::TempDir* folder_ = nullptr;
  static inline test_support::LocalServer* server_ = nullptr;
  test_support::TempDir data_;
  std::unique_ptr<engine::Runtime> rt_;
  // Links the tests open are written down instead of opened.
  struct Recorder : platform::LinkOpener::Backend {
    std::vector<std::string>& into;
    explicit Recorder(std::vector<std::string>& v) : into(v) {}
    bool open(const std::string& url) override {
      into.push_back(url);
      return true;
    }
  } recorder_{opened};
};

}  // namespace promo_testing
