// The third ad network's SDK as the game uses it: an interstitial and a rewarded interstitial
// (no zones). It reports its events as texts, by calling the named method
// "onAppLovinEventReceived" with the text on the scene object whose name the game registered
// (setUnityAdListener); the binding finds that object when the event is due, on the game
// thread. Event texts: "LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER" for
// the interstitial; "LOADEDREWARDED", "LOADFAILED", "DISPLAYEDREWARDED",
// "REWARDAPPROVEDINFO|<amount>|<currency>", "HIDDENREWARDED" for the rewarded one; a show with
// nothing ready sends "DISPLAYFAILEDINTER" or "DISPLAYFAILEDREWARDED".
#pragma once

#include <string>

namespace platform {

class AppLovinSdk {
 public:
  static constexpr const char* kEventMethod = "onAppLovinEventReceived";

  virtual ~AppLovinSdk() = default;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initializeSdk() = 0;
  virtual void setUnityAdListener(const std::string& objectName) = 0;

  virtual void preloadInterstitial() = 0;
  virtual bool hasPreloadedInterstitial() const = 0;
  virtual void showInterstitial() = 0;

  virtual void loadIncentInterstitial() = 0;
  virtual bool isIncentInterstitialReady() const = 0;
  virtual void showIncentInterstitial() = 0;
};

}  // namespace platform
