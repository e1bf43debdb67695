// The second network's start-up and handlers.
#include "ads/IronSourceAdsIntitializer.h"

#include "ads/AdsIdsInitializer.h"
#include "ads/RewardedVideoCallback.h"
#include "diagnostics/FailureGuard.h"
#include "diagnostics/ToastMessage.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"
#include "platform/Toast.h"

// Starts the SDK for two ad kinds, connects the static handlers to its events and asks for a first
// interstitial. Twelve handlers are empty; the two that act pass a rewarded video's outcome to
// RewardedVideoCallback, which forwards it to the requester stored there. The attachment marker is
// shared by all instances, so another Start against the same SDK object connects nothing twice.
SALON_COMPONENT(IronSourceAdsIntitializer);

namespace {
// The SDK whose events have our handlers (one per process; a new runtime brings a new one).
engine::Shared<const platform::IronSourceSdk*> gAttached{nullptr};
}  // namespace

void IronSourceAdsIntitializer::Start() {
  FailureGuard::run([&] {
    platform::IronSourceSdk& sdk =
        platform::AdNetworks::require("IronSourceAdsIntitializer").ironSource();
    // The key is read at this moment, so AdsIdsInitializer must have filled _ironId before this
    // Start runs. Initialisation is repeated on each Start, since it stands outside the marker
    // check.
    sdk.init(AdsIdsInitializer::_ironId,
             {platform::IronSourceSdk::kRewardedVideo, platform::IronSourceSdk::kInterstitial});
    // The marker is compared by address only. If a second Start finds the same SDK, the additions
    // are skipped; otherwise one watched video would send "VideoWatches" twice.
    if (gAttached.get() != &sdk) {
      gAttached = &sdk;
      sdk.onInterstitialAdReadyEvent.add(&InterstitialAdReadyEvent);
      sdk.onInterstitialAdLoadFailedEvent.add(&InterstitialAdLoadFailedEvent);
      sdk.onInterstitialAdShowSucceededEvent.add(&InterstitialAdShowSucceededEvent);
      sdk.onInterstitialAdShowFailedEvent.add(&InterstitialAdShowFailedEvent);
      sdk.onInterstitialAdClickedEvent.add(&InterstitialAdClickedEvent);
      sdk.onInterstitialAdOpenedEvent.add(&InterstitialAdOpenedEvent);
      sdk.onInterstitialAdClosedEvent.add(&InterstitialAdClosedEvent);
      sdk.onRewardedVideoAdOpenedEvent.add(&RewardedVideoAdOpenedEvent);
      sdk.onRewardedVideoAdClosedEvent.add(&RewardedVideoAdClosedEvent);
      sdk.onRewardedVideoAvailabilityChangedEvent.add(&RewardedVideoAvailabilityChangedEvent);
      sdk.onRewardedVideoAdStartedEvent.add(&RewardedVideoAdStartedEvent);
      sdk.onRewardedVideoAdEndedEvent.add(&RewardedVideoAdEndedEvent);
      sdk.onRewardedVideoAdRewardedEvent.add(&RewardedVideoAdRewardedEvent);
      sdk.onRewardedVideoAdShowFailedEvent.add(&RewardedVideoAdShowFailedEvent);
    }
    // Outside the check on purpose of order: each Start asks for an interstitial, whether or not
    // the handlers were already connected.
    sdk.loadInterstitial();
  });
}

void IronSourceAdsIntitializer::InterstitialAdReadyEvent() {}
// A failed load is not retried from here.
void IronSourceAdsIntitializer::InterstitialAdLoadFailedEvent(const platform::IronSourceError&) {}
void IronSourceAdsIntitializer::InterstitialAdShowSucceededEvent() {}
void IronSourceAdsIntitializer::InterstitialAdShowFailedEvent(const platform::IronSourceError&) {}
void IronSourceAdsIntitializer::InterstitialAdClickedEvent() {}
void IronSourceAdsIntitializer::InterstitialAdOpenedEvent() {}
void IronSourceAdsIntitializer::InterstitialAdClosedEvent() {}
void IronSourceAdsIntitializer::RewardedVideoAdOpenedEvent() {}
void IronSourceAdsIntitializer::RewardedVideoAdClosedEvent() {}
// The new state is not stored, because WatchRewardedVideoCaller asks the SDK for availability when
// this network's turn comes.
void IronSourceAdsIntitializer::RewardedVideoAvailabilityChangedEvent(bool) {}
void IronSourceAdsIntitializer::RewardedVideoAdStartedEvent() {}
void IronSourceAdsIntitializer::RewardedVideoAdEndedEvent() {}

void IronSourceAdsIntitializer::RewardedVideoAdRewardedEvent(const platform::IronSourcePlacement&) {
  // The message reaches whichever requester is stored when the event arrives. The placement is
  // ignored, since the coins were already paid when the video was requested.
  FailureGuard::run([] { RewardedVideoCallback::send(RewardedVideoCallback::kVideoWatches); });
}

void IronSourceAdsIntitializer::RewardedVideoAdShowFailedEvent(const platform::IronSourceError&) {
  FailureGuard::run([] {
    // The requester hears of the failure before the player sees the toast.
    RewardedVideoCallback::send(RewardedVideoCallback::kRewardedVideoFailed);
    platform::Toast::show(std::string(ToastMessage::kRewardedAdFailed), true);
  });
}
