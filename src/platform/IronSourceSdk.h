// The second ad network's SDK as the game uses it: started once with an app key and its ad
// units, an interstitial the game loads, and a rewarded video the SDK loads by itself (after
// its start and after each show). Its events are global, one list each for the process.
#pragma once

#include <string>
#include <vector>

#include "platform/AdEvent.h"

namespace platform {

struct IronSourceError {
  int code = 0;
  std::string description;
};

struct IronSourcePlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

class IronSourceSdk {
 public:
  static constexpr const char* kRewardedVideo = "rewardedvideo";
  static constexpr const char* kInterstitial = "interstitial";

  virtual ~IronSourceSdk() = default;
  virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;

  AdEvent<> onInterstitialAdReadyEvent;
  AdEvent<IronSourceError> onInterstitialAdLoadFailedEvent;
  AdEvent<> onInterstitialAdShowSucceededEvent;
  AdEvent<IronSourceError> onInterstitialAdShowFailedEvent;
  AdEvent<> onInterstitialAdClickedEvent;
  AdEvent<> onInterstitialAdOpenedEvent;
  AdEvent<> onInterstitialAdClosedEvent;
  AdEvent<> onRewardedVideoAdOpenedEvent;
  AdEvent<> onRewardedVideoAdClosedEvent;
  AdEvent<bool> onRewardedVideoAvailabilityChangedEvent;
  AdEvent<> onRewardedVideoAdStartedEvent;
  AdEvent<> onRewardedVideoAdEndedEvent;
  AdEvent<IronSourcePlacement> onRewardedVideoAdRewardedEvent;
  AdEvent<IronSourceError> onRewardedVideoAdShowFailedEvent;
};

}  // namespace platform
