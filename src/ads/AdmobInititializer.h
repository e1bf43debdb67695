// The first ad network's adapter: at its start it requests a rewarded video, the banner (when
// the configuration shows one) and the interstitial, and it answers the placements and the
// rewarded-video flow through _instance. Its handlers only log, except the rewarded ones,
// which tell the requester (RewardedVideoCallback) and show the failure toast.
//
// The rewarded-video service is one object for the whole process, so its handlers are
// attached once per process, however often a video is requested: attaching them at every
// request would pay one watched video once per request made before it. A second banner
// request destroys the first banner view before making the next.
#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"
#include "platform/AdmobSdk.h"

class AdmobInititializer : public engine::Behaviour {
 public:
  static inline std::unique_ptr<platform::AdmobBannerView> bannerView;
  static inline std::unique_ptr<platform::AdmobInterstitial> interstitial;
  static inline platform::AdmobRewardBasedVideo* rewardBasedVideo = nullptr;
  static inline engine::Shared<engine::Ref<AdmobInititializer>> _instance{nullptr};

  // The live adapter, or null with a log line naming `what` that is skipped.
  static AdmobInititializer* live(const char* what);

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void RequestAdmobInterstitial();
  bool HasAdmobInterstialAvaible() const;
  void ShowAdmobInterstialAd();
  void CallRewardBasedVideo();
  bool HasRewardedAvaiable() const;
  void ShowRewardedAds();

  static void HandleOnAdLoaded();
  static void HandleOnAdFailedToLoad(const std::string& message);
  static void HandleOnAdOpened();
  static void HandleOnAdClosed();
  static void HandleOnAdLeavingApplication();
  static void HandleOnAdLoadedIntersital();
  static void HandleOnAdFailedToLoadIntersital(const std::string& message);
  static void HandleOnAdOpenedIntersital();
  static void HandleOnAdClosedIntersital();
  static void HandleOnAdLeavingApplicationIntersital();
  static void HandleRewardBasedVideoLoaded();
  static void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  static void HandleRewardBasedVideoOpened();
  static void HandleRewardBasedVideoStarted();
  static void HandleRewardBasedVideoRewarded(const platform::AdReward& reward);
  static void HandleRewardBasedVideoClosed();
  static void HandleRewardBasedVideoLeftApplication();

  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
