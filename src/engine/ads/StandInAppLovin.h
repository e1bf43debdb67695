// The third ad network on the desktop: an interstitial and a rewarded interstitial, whose
// events go as texts to the named method of the scene object the game registered.
#pragma once

#include <string>

#include "engine/ads/StandInLink.h"
#include "platform/AppLovinSdk.h"

namespace engine {

class StandInAppLovin final : public platform::AppLovinSdk {
 public:
  explicit StandInAppLovin(StandInAds& ads) : link_(ads) {}

  void setSdkKey(const std::string& key) override { sdkKey_ = key; }
  void initializeSdk() override { started_ = true; }
  void setUnityAdListener(const std::string& objectName) override { listener_ = objectName; }
  void preloadInterstitial() override;
  bool hasPreloadedInterstitial() const override { return interstitialReady_; }
  void showInterstitial() override;
  void loadIncentInterstitial() override;
  bool isIncentInterstitialReady() const override { return rewardedReady_; }
  void showIncentInterstitial() override;

  const std::string& sdkKey() const { return sdkKey_; }

 private:
  // Sends `event` to the listener object, found by name when the event is due.
  void send(const std::string& event);
  StandInLink link_;
  std::string sdkKey_, listener_;
  bool started_ = false;
  bool interstitialLoading_ = false, interstitialReady_ = false;
  bool rewardedLoading_ = false, rewardedReady_ = false;
};

}  // namespace engine
