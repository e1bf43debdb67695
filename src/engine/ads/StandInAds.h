// The desktop stand-in for the five ad network SDKs, so that the game's ad code runs, and can
// be watched and tested, where the real SDKs do not exist. It behaves like a network would:
// - a load completes after a delay in game time with a fill rate, both per network from the
//   settings ("ads.stand_in.networks.<network>.fill_rate" and ".load_seconds"), drawn from a
//   random sequence seeded by "ads.stand_in.seed" (0: a new seed each run); a test can script
//   the next outcomes of a network instead (scriptFills). A load with no fill fails after its
//   delay. A show uses up the loaded ad; a show with nothing loaded reports a failure.
// - a full-screen ad is a test ad the game draws over every scene (render/AdView): the
//   network's name, "Test ad", a count-down, and a close button that works after
//   "ads.stand_in.close_after_seconds" (5); a rewarded one is watched to its end by then and
//   offers a skip where the network has one. While it is up it takes every tap and the back
//   key (nothing reaches the scene) and the game's audio is paused. In a headless run it
//   closes itself after "ads.stand_in.headless_close_seconds" (8) unless a test turns that off.
// - banners are drawn at their place in their size and take the taps that land on them.
// - every event is delivered on the game thread at the input phase of a frame after the one
//   in which it arose, never inside the call that caused it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/System.h"
#include "engine/ads/TestAd.h"
#include "engine/input/Input.h"
#include "platform/AdNetworks.h"

namespace platform {
class Settings;
}

namespace engine {

class StandInAdmob;
class StandInIronSource;
class StandInAppLovin;
class StandInUnityAds;
class StandInChartboost;

enum class AdNetwork { Admob, IronSource, AppLovin, UnityAds, Chartboost };
constexpr int kAdNetworkCount = 5;
// "AdMob", "ironSource", "AppLovin", "Unity Ads", "Chartboost".
const char* adNetworkName(AdNetwork network);
// The settings name: "admob", "ironsource", "applovin", "unityads", "chartboost".
const char* adNetworkKey(AdNetwork network);

class StandInAds final : public System, public platform::AdNetworks::Binding, Input::Capture {
 public:
  struct NetworkConfig {
    double fillRate = 1.0;     // 0..1
    double loadSeconds = 1.0;  // game time
  };
  // A banner as drawn: the views of the first network hold one each.
  struct Banner {
    std::string network;
    std::string adUnit;
    platform::AdSize size = platform::AdSize::Banner;
    platform::AdPosition position = platform::AdPosition::Bottom;
    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
  };
  // Canvas pixels (1920x1080): the standard banner is 320x50 at the reference density, so
  // 640x100 here; the smart one spans the width.
  static TestAd::Box bannerBox(const Banner& banner);

  explicit StandInAds(Runtime& rt);
  ~StandInAds() override;

  // ---- the binding ----
  platform::AdmobSdk& admob() override;
  platform::IronSourceSdk& ironSource() override;
  platform::AppLovinSdk& appLovin() override;
  platform::UnityAdsSdk& unityAds() override;
  platform::ChartboostSdk& chartboost() override;
  bool adOnScreen() const override { return shown_.has_value(); }

  void onPhase(Phase phase) override;

  // ---- for the networks ----
  // Runs `event` at the input phase of a later frame.
  void later(std::function<void()> event);
  // Starts a load of `network`: after its delay `done(filled)` runs (at an input phase).
  void load(AdNetwork network, std::function<void(bool filled)> done);
  // Puts `ad` on screen; false when another ad is on screen already.
  bool showFullScreen(TestAd ad);
  std::shared_ptr<Banner> addBanner(Banner banner);
  // Every alive network object holds this; it reads null once the stand-in is gone.
  std::weak_ptr<StandInAds*> handle() const { return self_; }

  // ---- settings and tests ----
  void configure(const platform::Settings& settings);
  NetworkConfig& config(AdNetwork network) { return configs_.at(static_cast<int>(network)); }
  void seed(std::uint32_t value) { random_.seed(value); }
  // The next outcomes of `network`'s loads (true: filled), used before the fill rate.
  void scriptFills(AdNetwork network, std::vector<bool> fills);
  // Headless self-closing (on by default in headless runs).
  void setAutoClose(bool on) { autoClose_ = on; }
  float closeAfterSeconds() const { return closeAfter_; }
  const TestAd* shown() const { return shown_ ? &*shown_ : nullptr; }
  const std::vector<std::shared_ptr<Banner>>& banners() const { return banners_; }
  // Ends the shown ad as its close button would (false when it does not work yet or nothing
  // is shown), skips it (false where there is no skip), or makes it fail.
  bool closeShown();
  bool skipShown();
  bool failShown();
  // Loads running now.
  std::size_t loadsRunning() const { return loads_.size(); }

 private:
  // Input::Capture
  bool takesPress(Vec2 windowPixel) const override;
  void pointer(PointerAction action, Vec2 windowPixel) override;
  bool takesBack() const override { return shown_.has_value(); }
  void back() override;

  struct Load {
    AdNetwork network;
    double readyAt;
    std::function<void(bool)> done;
  };
  struct Event {
    std::uint64_t frame;
    std::function<void()> run;
  };
  bool decideFill(AdNetwork network);
  void advanceShown(float seconds);
  void endShown(TestAd::End end);
  Vec2 toCanvas(Vec2 windowPixel) const;
  void deliver();

  std::shared_ptr<StandInAds*> self_;
  std::array<NetworkConfig, kAdNetworkCount> configs_;
  std::array<std::deque<bool>, kAdNetworkCount> scripted_;
  std::mt19937 random_;
  float closeAfter_ = 5;
  float headlessClose_ = 8;
  bool autoClose_ = false;
  std::vector<Load> loads_;
  std::vector<Event> events_;
  std::optional<TestAd> shown_;
  bool audioWasPaused_ = false;
  std::vector<std::shared_ptr<Banner>> banners_;
  bool pressOnClose_ = false, pressOnSkip_ = false;
  std::unique_ptr<StandInAdmob> admob_;
  std::unique_ptr<StandInIronSource> ironSource_;
  std::unique_ptr<StandInAppLovin> appLovin_;
  std::unique_ptr<StandInUnityAds> unityAds_;
  std::unique_ptr<StandInChartboost> chartboost_;
};

}  // namespace engine
