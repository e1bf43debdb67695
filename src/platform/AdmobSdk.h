// The first ad network's SDK as the game uses it: a banner view at one of seven places in the
// standard or the smart size, an interstitial, and the one rewarded-video service of the
// process. Events come on the game thread in a later frame (AdNetworks.h).
#pragma once

#include <memory>
#include <string>

#include "platform/AdEvent.h"
#include "platform/AdRequest.h"

namespace platform {

// Where a banner sits: the values are the ones the remote configuration and the scene use.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
// The standard banner (320 by 50) or the smart banner (the screen's full width).
enum class AdSize { Banner, SmartBanner };

struct AdReward {
  double amount = 0;
  std::string type;
};

class AdmobBannerView {
 public:
  virtual ~AdmobBannerView() = default;  // destroys the view
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;  // the SDK's message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

class AdmobInterstitial {
 public:
  virtual ~AdmobInterstitial() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

// One per process: every request and every handler goes to the same object.
class AdmobRewardBasedVideo {
 public:
  virtual ~AdmobRewardBasedVideo() = default;
  virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<AdReward> OnAdRewarded;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

class AdmobSdk {
 public:
  virtual ~AdmobSdk() = default;
  virtual std::unique_ptr<AdmobBannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) = 0;
  virtual std::unique_ptr<AdmobInterstitial> createInterstitial(const std::string& adUnitId) = 0;
  virtual AdmobRewardBasedVideo& rewardBasedVideo() = 0;
};

}  // namespace platform
