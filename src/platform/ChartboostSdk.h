// The fifth ad network's SDK as the game uses it: an interstitial cached and shown at a named
// location, and the SDK's delegate events. The SDK starts itself from its own settings (app
// identifier and signature); the game makes no start-up call. Only the interstitial is ever
// asked for; the other events are there because the game listens to them.
#pragma once

#include <string>

#include "platform/AdEvent.h"

namespace platform {

class ChartboostSdk {
 public:
  static constexpr const char* kMainMenu = "Main Menu";

  virtual ~ChartboostSdk() = default;
  virtual bool hasInterstitial(const std::string& location) const = 0;
  virtual void showInterstitial(const std::string& location) = 0;
  virtual void cacheInterstitial(const std::string& location) = 0;

  // (location, error) for the failures, (location) otherwise; the reward comes first.
  AdEvent<std::string, std::string> didFailToLoadInterstitial;
  AdEvent<std::string> didDismissInterstitial;
  AdEvent<std::string> didCloseInterstitial;
  AdEvent<std::string> didClickInterstitial;
  AdEvent<std::string> didCacheInterstitial;
  AdQuery<std::string> shouldDisplayInterstitial;
  AdEvent<std::string> didDisplayInterstitial;
  AdEvent<std::string, std::string> didFailToLoadMoreApps;
  AdEvent<std::string> didDismissMoreApps;
  AdEvent<std::string> didCloseMoreApps;
  AdEvent<std::string> didClickMoreApps;
  AdEvent<std::string> didCacheMoreApps;
  AdQuery<std::string> shouldDisplayMoreApps;
  AdEvent<std::string> didDisplayMoreApps;
  AdEvent<std::string, std::string> didFailToRecordClick;
  AdEvent<std::string, std::string> didFailToLoadRewardedVideo;
  AdEvent<std::string> didDismissRewardedVideo;
  AdEvent<std::string> didCloseRewardedVideo;
  AdEvent<std::string> didClickRewardedVideo;
  AdEvent<std::string> didCacheRewardedVideo;
  AdQuery<std::string> shouldDisplayRewardedVideo;
  AdEvent<int, std::string> didCompleteRewardedVideo;
  AdEvent<std::string> didDisplayRewardedVideo;
  AdEvent<std::string> didCacheInPlay;
  AdEvent<std::string, std::string> didFailToLoadInPlay;
  AdEvent<> didPauseClickForConfirmation;
};

}  // namespace platform
