// The second ad network's adapter: it starts the SDK with the configured app key for rewarded
// videos and interstitials, listens to its fourteen global events and loads an interstitial.
// A watched rewarded video tells the requester "VideoWatches"; a failed show tells it
// "RewardedVideoFailed" and shows the failure toast. The events are global, so the handlers
// are attached once per process even when the adapter starts again.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"
#include "platform/IronSourceSdk.h"

class IronSourceAdsIntitializer : public engine::Behaviour {
 public:
  static void InterstitialAdReadyEvent();
  static void InterstitialAdLoadFailedEvent(const platform::IronSourceError& error);
  static void InterstitialAdShowSucceededEvent();
  static void InterstitialAdShowFailedEvent(const platform::IronSourceError& error);
  static void InterstitialAdClickedEvent();
  static void InterstitialAdOpenedEvent();
  static void InterstitialAdClosedEvent();
  static void RewardedVideoAdOpenedEvent();
  static void RewardedVideoAdClosedEvent();
  static void RewardedVideoAvailabilityChangedEvent(bool available);
  static void RewardedVideoAdStartedEvent();
  static void RewardedVideoAdEndedEvent();
  static void RewardedVideoAdRewardedEvent(const platform::IronSourcePlacement& placement);
  static void RewardedVideoAdShowFailedEvent(const platform::IronSourceError& error);

 protected:
  void Start() override;
};
