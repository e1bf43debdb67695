// The desktop ad networks: loads on a game-time clock, the shown test ad, banners, the taps
// they take and the event queue.
#include "engine/ads/StandInAds.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ads/StandInAdmob.h"
#include "engine/ads/StandInAppLovin.h"
#include "engine/ads/StandInChartboost.h"
#include "engine/ads/StandInIronSource.h"
#include "engine/ads/StandInUnityAds.h"
#include "engine/audio/Audio.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"

namespace engine {

// Simulates the ad networks in the Input phase of each frame: it advances the ad on screen,
// completes the loads whose time has come and then delivers queued events. The network objects
// start this work through load, showFullScreen, addBanner and later, and hear back through the
// callbacks they pass. At most one full-screen ad is up, held in shown_; until it ends, audio is
// paused and the ad takes every press. Events run in a later frame than the one that queued them,
// so handlers do not run in the middle of a state change.
SALON_SYSTEM(StandInAds);

namespace {

// Follows the keys down nested objects and returns null as soon as one is missing or a node is no
// object. The result points into doc and is valid only as long as doc is.
const nlohmann::json* at(const nlohmann::json& doc, std::initializer_list<const char*> path) {
  const nlohmann::json* node = &doc;
  for (const char* part : path) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

// A missing value and one of the wrong type both give the default, so the settings need not list
// every key.
double number(const nlohmann::json& doc, std::initializer_list<const char*> path, double def) {
  const nlohmann::json* v = at(doc, path);
  return v && v->is_number() ? v->get<double>() : def;
}

}  // namespace

const char* adNetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::Admob:
      return "AdMob";
    case AdNetwork::IronSource:
      return "ironSource";
    case AdNetwork::AppLovin:
      return "AppLovin";
    case AdNetwork::UnityAds:
      return "Unity Ads";
    case AdNetwork::Chartboost:
      return "Chartboost";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// These are the keys configure looks up under the networks settings, so changing one detaches that
// network's settings.
const char* adNetworkKey(AdNetwork network) {
  switch (network) {
    case AdNetwork::Admob:
      return "admob";
    case AdNetwork::IronSource:
      return "ironsource";
    case AdNetwork::AppLovin:
      return "applovin";
    case AdNetwork::UnityAds:
      return "unityads";
    case AdNetwork::Chartboost:
      return "chartboost";
  }
  return "?";
}

// Works in canvas pixels with y down from the top. A standard banner at Bottom gets x (1920 - 640)
// / 2 = 640 and y 1080 - 100 = 980. A smart banner is as wide as the canvas, so left, right and
// centre all give x 0.
TestAd::Box StandInAds::bannerBox(const Banner& banner) {
  using platform::AdPosition;
  const bool smart = banner.size == platform::AdSize::SmartBanner;
  const float w = smart ? Screen::kCanvasWidth : 640.f, h = 100.f;
  // Starts centred at the top; each case changes only what differs from that.
  float x = (Screen::kCanvasWidth - w) / 2, y = 0;
  switch (banner.position) {
    case AdPosition::Top:
      break;
    case AdPosition::Bottom:
      y = Screen::kCanvasHeight - h;
      break;
    case AdPosition::TopLeft:
      x = 0;
      break;
    case AdPosition::TopRight:
      x = Screen::kCanvasWidth - w;
      break;
    case AdPosition::BottomLeft:
      x = 0;
      y = Screen::kCanvasHeight - h;
      break;
    case AdPosition::BottomRight:
      x = Screen::kCanvasWidth - w;
      y = Screen::kCanvasHeight - h;
      break;
    case AdPosition::Center:
      y = (Screen::kCanvasHeight - h) / 2;
      break;
  }
  return {x, y, w, h};
}

StandInAds::StandInAds(Runtime& rt)
    : System(rt), self_(std::make_shared<StandInAds*>(this)), random_(std::random_device{}()) {
  admob_ = std::make_unique<StandInAdmob>(*this);
  ironSource_ = std::make_unique<StandInIronSource>(*this);
  appLovin_ = std::make_unique<StandInAppLovin>(*this);
  unityAds_ = std::make_unique<StandInUnityAds>(*this);
  chartboost_ = std::make_unique<StandInChartboost>(*this);
  // Without a window nobody can tap the close button, so the ad has to end by itself.
  autoClose_ = rt.options().headless;
  configure(rt.settings());
  // A device with real networks (Android) keeps its own binding.
  if (!platform::AdNetworks::binding()) platform::AdNetworks::setBinding(this);
  // Finds the input system only if it already exists, which holds because Input comes before
  // StandInAds in Registry::systemOrder.
  if (auto* input = rt.system<Input>()) input->setCapture(this);
}

StandInAds::~StandInAds() {
  // The binding and the capture are taken back only if they are still this object's, so that
  // another's is left in place.
  if (platform::AdNetworks::binding() == this) platform::AdNetworks::setBinding(nullptr);
  if (auto* input = runtime().system<Input>(); input && input->capture() == this)
    input->setCapture(nullptr);
  // An ad still up at teardown would otherwise leave the audio paused.
  if (shown_) Audio::pauseAll(audioWasPaused_);
  // Happens in the destructor body, so the shared pointer is gone before the network objects are
  // destroyed as members.
  self_.reset();
}

platform::AdmobSdk& StandInAds::admob() {
  return *admob_;
}
platform::IronSourceSdk& StandInAds::ironSource() {
  return *ironSource_;
}
platform::AppLovinSdk& StandInAds::appLovin() {
  return *appLovin_;
}
platform::UnityAdsSdk& StandInAds::unityAds() {
  return *unityAds_;
}
platform::ChartboostSdk& StandInAds::chartboost() {
  return *chartboost_;
}

void StandInAds::configure(const platform::Settings& settings) {
  const nlohmann::json& doc = settings.json();
  const auto seedValue = number(doc, {"ads", "stand_in", "seed"}, 0);
  // A positive seed makes the fill decisions repeatable; 0 or none keeps the random seed from the
  // constructor.
  if (seedValue > 0) random_.seed(static_cast<std::uint32_t>(seedValue));
  closeAfter_ =
      static_cast<float>(std::max(0.0, number(doc, {"ads", "stand_in", "close_after_seconds"}, 5)));
  // Never shorter than closeAfter_, so a rewarded ad is watched before it closes itself: with 10
  // seconds to close and 8 for headless, the result is 10.
  headlessClose_ = static_cast<float>(
      std::max<double>(closeAfter_, number(doc, {"ads", "stand_in", "headless_close_seconds"}, 8)));
  for (int i = 0; i < kAdNetworkCount; ++i) {
    const char* key = adNetworkKey(static_cast<AdNetwork>(i));
    // The enum value is the index, here and in scripted_, so the networks must be numbered from 0
    // without gaps.
    NetworkConfig& c = configs_.at(static_cast<std::size_t>(i));
    c.fillRate =
        std::clamp(number(doc, {"ads", "stand_in", "networks", key, "fill_rate"}, 1), 0.0, 1.0);
    c.loadSeconds =
        std::max(0.0, number(doc, {"ads", "stand_in", "networks", key, "load_seconds"}, 1));
  }
}

// Replaces any answers still queued. Each finished load of the network takes one, and once they
// run out the fill rate decides again.
void StandInAds::scriptFills(AdNetwork network, std::vector<bool> fills) {
  auto& queue = scripted_.at(static_cast<std::size_t>(network));
  queue.assign(fills.begin(), fills.end());
}

void StandInAds::later(std::function<void()> event) {
  // The frame stamp is what makes deliver hold the event back until a later frame.
  events_.push_back({runtime().frameCount(), std::move(event)});
}

void StandInAds::load(AdNetwork network, std::function<void(bool)> done) {
  // Counts game time, while the ad on screen counts unscaled time, so an ad goes on when the
  // game's clock is stopped but a load does not.
  loads_.push_back({network, runtime().time() + config(network).loadSeconds, std::move(done)});
}

bool StandInAds::decideFill(AdNetwork network) {
  auto& queue = scripted_.at(static_cast<std::size_t>(network));
  if (!queue.empty()) {
    const bool fill = queue.front();
    queue.pop_front();
    return fill;
  }
  // The draw is at least 0 and below 1, so a rate of 0 never fills and a rate of 1 always does.
  return std::uniform_real_distribution<double>(0, 1)(random_) < config(network).fillRate;
}

bool StandInAds::showFullScreen(TestAd ad) {
  if (shown_) return false;
  // These three start afresh for every show, whatever the caller put in them.
  ad.closeAfter = closeAfter_;
  ad.elapsed = 0;
  ad.watched = false;
  shown_ = std::move(ad);
  // Remembered so that audio the game had paused itself stays paused after the ad.
  audioWasPaused_ = Audio::allPaused();
  Audio::pauseAll(true);
  platform::log::info("Ad stand-in: {} test {} on screen", shown_->network, shown_->kind);
  return true;
}

std::shared_ptr<StandInAds::Banner> StandInAds::addBanner(Banner banner) {
  // Banners destroyed since the last call are dropped here; until then they stay in the list and
  // takesPress skips them.
  std::erase_if(banners_, [](const auto& b) { return b->destroyed; });
  banners_.push_back(std::make_shared<Banner>(std::move(banner)));
  return banners_.back();
}

void StandInAds::onPhase(Phase phase) {
  if (phase != Phase::Input) return;
  if (shown_) advanceShown(runtime().unscaledDeltaTime());
  // Loads whose time has come; a completion may start another load.
  const double now = runtime().time();
  // Due loads are moved out before any callback runs, because a callback may call load and change
  // loads_ during the walk. A load started that way waits for the next frame, even with a load
  // time of 0.
  std::vector<Load> due;
  for (auto it = loads_.begin(); it != loads_.end();) {
    if (it->readyAt <= now) {
      due.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  // decideFill is asked before the connection is checked, so an offline load uses up a scripted
  // answer too.
  for (Load& l : due) {
    // A network cannot fill without a connection: the load fails after its time, as a real
    // request would.
    const bool filled = decideFill(l.network) && platform::Reachability::internetReachable();
    platform::log::debug("Ad stand-in: {} load {}", adNetworkName(l.network),
                         filled ? "filled" : "not filled");
    try {
      l.done(filled);
    } catch (const std::exception& e) {
      platform::log::error("Ad stand-in: a {} load handler failed: {}", adNetworkName(l.network),
                           e.what());
    }
  }
  // Comes last, but what the callbacks above queued carries this frame's number and stays for the
  // next.
  deliver();
}

void StandInAds::deliver() {
  const std::uint64_t frame = runtime().frameCount();
  // Moved out first, as handlers may queue more events; the order of queueing is kept, so a reward
  // arrives before the close that followed it.
  std::vector<Event> ready;
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->frame < frame) {
      ready.push_back(std::move(*it));
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  for (Event& e : ready) {
    // A handler's failure ends that handler only, as every callback into the game.
    try {
      e.run();
    } catch (const std::exception& ex) {
      platform::log::error("Ad stand-in: an ad event handler failed: {}", ex.what());
    }
  }
}

// Needs an ad in shown_, which onPhase checks.
void StandInAds::advanceShown(float seconds) {
  shown_->elapsed += seconds;
  if (shown_->rewarded && !shown_->watched && shown_->elapsed >= shown_->closeAfter) {
    // Set once per show, so the reward is queued a single time however long the ad stays up.
    shown_->watched = true;
    if (shown_->onWatched) later(shown_->onWatched);
  }
  if (autoClose_ && shown_->elapsed >= headlessClose_) {
    platform::log::info("Ad stand-in: the test ad closes itself (headless)");
    endShown(TestAd::End::Closed);
  }
}

void StandInAds::endShown(TestAd::End end) {
  // The ad leaves shown_ before its end is reported, so the handler can show the next one.
  TestAd ad = std::move(*shown_);
  shown_.reset();
  // A press begun on this ad must not count as one on the next.
  pressOnClose_ = pressOnSkip_ = false;
  Audio::pauseAll(audioWasPaused_);
  if (ad.onEnd) later([end, onEnd = std::move(ad.onEnd)] { onEnd(end); });
}

bool StandInAds::closeShown() {
  // Refuses while the ad may not be closed yet, so an early tap on the close button or an early
  // back key changes nothing.
  if (!shown_ || !shown_->closable()) return false;
  endShown(TestAd::End::Closed);
  return true;
}

bool StandInAds::skipShown() {
  if (!shown_ || !shown_->offersSkip()) return false;
  endShown(TestAd::End::Skipped);
  return true;
}

// Unlike closing and skipping, a failure can end the ad at any moment.
bool StandInAds::failShown() {
  if (!shown_) return false;
  endShown(TestAd::End::Failed);
  return true;
}

// The top edge of the view has canvas y 1080 and becomes 0 here, matching bannerBox and the button
// boxes.
Vec2 StandInAds::toCanvas(Vec2 windowPixel) const {
  const Vec2 c = Screen::screenToCanvas(windowPixel);
  // Canvas coordinates come with y up from the bottom-left; the ad's boxes are y down.
  return {c.x, Screen::kCanvasHeight - c.y};
}

bool StandInAds::takesPress(Vec2 windowPixel) const {
  // Applies to the whole window, bars included, so nothing under the ad can be pressed.
  if (shown_) return true;
  const Vec2 p = toCanvas(windowPixel);
  return std::any_of(banners_.begin(), banners_.end(), [&](const auto& b) {
    return b->visible && b->loaded && !b->destroyed && bannerBox(*b).contains(p);
  });
}

void StandInAds::pointer(PointerAction action, Vec2 windowPixel) {
  if (!shown_) return;  // a banner takes its taps and does nothing with them
  const Vec2 p = toCanvas(windowPixel);
  if (action == PointerAction::Down) {
    // Only where the press began is noted; the action waits for the release in the branch below.
    pressOnClose_ = TestAd::kCloseButton.contains(p);
    pressOnSkip_ = TestAd::kSkipButton.contains(p);
  } else if (action == PointerAction::Up) {
    // A button works when it is pressed and released on it, as the game's own buttons do.
    if (pressOnClose_ && TestAd::kCloseButton.contains(p))
      closeShown();
    else if (pressOnSkip_ && TestAd::kSkipButton.contains(p))
      skipShown();
    pressOnClose_ = pressOnSkip_ = false;
  }
}

void StandInAds::back() {
  closeShown();  // the back key closes an ad once its close button works, as on a phone
}

}  // namespace engine
