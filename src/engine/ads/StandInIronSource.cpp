// The second network's interstitial and self-loading rewarded video.
#include "engine/ads/StandInIronSource.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {
namespace {
// Runs an interstitial that the game loads itself and a rewarded video that keeps itself loaded.
// The rewarded cycle begins with the first init that names its ad unit; a load without fill starts
// the next load, and the end of a show starts another. Ready flags are cleared only once an ad is
// really on screen, and the opening events follow in a later frame. Failures carry one of these
// two errors, except a rewarded show that fails after it has opened.
const platform::IronSourceError kNoFill{509, "No ads to show"};
const platform::IronSourceError kNotStarted{508, "Init has not been called"};
}  // namespace

void StandInIronSource::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  const bool rewarded = std::find(adUnits.begin(), adUnits.end(), kRewardedVideo) != adUnits.end();
  if (started_) {
    // The SDK starts once per process; a second start only adds ad units.
    platform::log::info("Ad stand-in: ironSource already started");
  }
  started_ = true;
  // The first non-empty key is kept; later calls cannot replace it.
  if (appKey_.empty()) appKey_ = appKey;
  // The rewarded unit may arrive in a later init than the first. Once it is set, naming it again
  // starts no further load.
  if (rewarded && !rewardedUnit_) {
    rewardedUnit_ = true;
    loadRewarded();
  }
}

void StandInIronSource::loadRewarded() {
  StandInAds* ads = link_.ads();
  if (!ads || rewardedLoading_ || rewardedAvailable_) return;
  rewardedLoading_ = true;
  ads->load(AdNetwork::IronSource, [this, alive = link_.token()](bool filled) {
    if (!alive.lock()) return;
    // Has to be cleared before the retry below, which would otherwise return at its own loading
    // check. Each retry waits out the network's load delay again, so a fill rate of 0 gives
    // endless spaced attempts and no availability event.
    rewardedLoading_ = false;
    if (filled) {
      rewardedAvailable_ = true;
      onRewardedVideoAvailabilityChangedEvent.emit(true);
    } else {
      loadRewarded();  // the network keeps trying by itself
    }
  });
}

void StandInIronSource::loadInterstitial() {
  StandInAds* ads = link_.ads();
  if (!ads) return;
  // Checked ahead of the loading and ready flags, so a load before init always gets an answer,
  // while a repeated load after it is ignored without an event.
  if (!started_) {
    link_.later([this] { onInterstitialAdLoadFailedEvent.emit(kNotStarted); });
    return;
  }
  if (interstitialLoading_ || interstitialReady_) return;
  interstitialLoading_ = true;
  ads->load(AdNetwork::IronSource, [this, alive = link_.token()](bool filled) {
    if (!alive.lock()) return;
    interstitialLoading_ = false;
    interstitialReady_ = filled;
    if (filled)
      onInterstitialAdReadyEvent.emit();
    else
      onInterstitialAdLoadFailedEvent.emit(kNoFill);
  });
}

void StandInIronSource::showInterstitial() {
  StandInAds* ads = link_.ads();
  if (!ads) return;
  TestAd ad;
  ad.network = adNetworkName(AdNetwork::IronSource);
  ad.kind = "Interstitial";
  ad.marks = platform::AdRequest::marks();
  ad.onEnd = [this, alive = link_.token()](TestAd::End) {
    if (alive.lock()) onInterstitialAdClosedEvent.emit();
  };
  // A refused show leaves the ready flag as it was, so an ad blocked by another one on screen is
  // not lost.
  if (!interstitialReady_ || !ads->showFullScreen(std::move(ad))) {
    link_.later([this] { onInterstitialAdShowFailedEvent.emit(kNoFill); });
    return;
  }
  interstitialReady_ = false;
  link_.later([this] {
    onInterstitialAdOpenedEvent.emit();
    onInterstitialAdShowSucceededEvent.emit();
  });
}

void StandInIronSource::showRewardedVideo() {
  StandInAds* ads = link_.ads();
  if (!ads) return;
  TestAd ad;
  ad.network = adNetworkName(AdNetwork::IronSource);
  ad.kind = "Rewarded video";
  ad.marks = platform::AdRequest::marks();
  ad.rewarded = true;
  ad.onWatched = [this, alive = link_.token()] {
    if (!alive.lock()) return;
    onRewardedVideoAdEndedEvent.emit();
    onRewardedVideoAdRewardedEvent.emit({"DefaultRewardedVideo", "Coins", 1});
  };
  ad.onEnd = [this, alive = link_.token()](TestAd::End end) {
    if (!alive.lock()) return;
    // A failed show reports the failure first and then the close, so a game waiting only for the
    // close event still carries on.
    if (end == TestAd::End::Failed) onRewardedVideoAdShowFailedEvent.emit({520, "Show failed"});
    onRewardedVideoAdClosedEvent.emit();
    // The availability flag was cleared when the show began, so this load is not turned away.
    loadRewarded();
  };
  if (!rewardedAvailable_ || !ads->showFullScreen(std::move(ad))) {
    link_.later([this] { onRewardedVideoAdShowFailedEvent.emit(kNoFill); });
    return;
  }
  rewardedAvailable_ = false;
  link_.later([this] {
    // The game hears that the video is used up before it hears that it opened; availability turns
    // true again only after a later load fills.
    onRewardedVideoAvailabilityChangedEvent.emit(false);
    onRewardedVideoAdOpenedEvent.emit();
    onRewardedVideoAdStartedEvent.emit();
  });
}

}  // namespace engine
