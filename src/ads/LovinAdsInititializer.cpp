// The third network's start-up and its event texts.
#include "ads/LovinAdsInititializer.h"

#include "ads/AdsIdsInitializer.h"
#include "ads/RewardedVideoCallback.h"
#include "diagnostics/FailureGuard.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"

// Starts the SDK, requests both ad kinds and then reacts to the text events the SDK sends to this
// object by name.
SALON_COMPONENT(LovinAdsInititializer);

void LovinAdsInititializer::methods(engine::Methods& m) {
  // The SDK finds the receiver by this method name, so the registration must use its constant.
  m(platform::AppLovinSdk::kEventMethod, &LovinAdsInititializer::onAppLovinEventReceived);
}

void LovinAdsInititializer::Start() {
  platform::AppLovinSdk& sdk = platform::AdNetworks::require("LovinAdsInititializer").appLovin();
  // The key has to be in place before initializeSdk().
  sdk.setSdkKey(AdsIdsInitializer::_lovinid);
  sdk.initializeSdk();
  sdk.loadIncentInterstitial();
  sdk.setUnityAdListener(gameObject().name);
  sdk.preloadInterstitial();
}

void LovinAdsInititializer::onAppLovinEventReceived(std::string ev) {
  FailureGuard::run([&] {
    platform::AppLovinSdk& sdk = platform::AdNetworks::require("LovinAdsInititializer").appLovin();
    // Searched for anywhere in the text because reward details follow the name; the other events
    // are compared whole.
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
      sdk.loadIncentInterstitial();
      RewardedVideoCallback::send(RewardedVideoCallback::kVideoWatches);
    }
    if (ev == "LOADEDINTER") {
      // nothing more
    } else if (ev == "LOADFAILED") {
      sdk.loadIncentInterstitial();
    }
  });
}
