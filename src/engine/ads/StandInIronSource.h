// The second ad network on the desktop: an interstitial the game loads and a rewarded video
// that loads by itself once the SDK is started with that ad unit, and again after each show
// or failed load.
#pragma once

#include <string>
#include <vector>

#include "engine/ads/StandInLink.h"
#include "platform/IronSourceSdk.h"

namespace engine {

class StandInIronSource final : public platform::IronSourceSdk {
 public:
  explicit StandInIronSource(StandInAds& ads) : link_(ads) {}

  void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return interstitialReady_; }
  void showInterstitial() override;
  bool isRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void showRewardedVideo() override;

  const std::string& appKey() const { return appKey_; }

 private:
  void loadRewarded();
  StandInLink link_;
  std::string appKey_;
  bool started_ = false, rewardedUnit_ = false;
  bool interstitialLoading_ = false, interstitialReady_ = false;
  bool rewardedLoading_ = false, rewardedAvailable_ = false;
};

}  // namespace engine
