// The debug panel's buttons. A panel is a tool: an operation with no adapter or no networks
// behind it is skipped with a log line.
#include "ads/test.h"

#include "ads/AdmobInititializer.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"

// Runs one ad network operation by hand for each button handler. A handler fetches its adapter or
// the shared network binding anew on every press, so the panel holds no network state between
// presses. Apart from the banner, an ad is shown only after its network reports one ready;
// otherwise the press does nothing, except for Chartboost, which is then asked to cache one. Only
// the Unity rewarded video passes on a callback for its result.
SALON_COMPONENT(test);

namespace {
// Logs the skip itself, so a caller only has to test the pointer for null; `what` is the handler's
// name in that log line.
platform::AdNetworks::Binding* networks(const char* what) {
  platform::AdNetworks::Binding* b = platform::AdNetworks::binding();
  if (!b) platform::log::info("test: {} skipped: no ad networks", what);
  return b;
}
}  // namespace

void test::fields(engine::Fields& f) {
  f("ext", ext);
}

// AdCallbackhanler is left out because the Unity SDK gets it directly from unityReard.
void test::methods(engine::Methods& m) {
  m("interadmob", &test::interadmob);
  m("rewardAdmob", &test::rewardAdmob);
  m("CallBaner", &test::CallBaner);
  m("callIronRewarded", &test::callIronRewarded);
  m("CallIronInter", &test::CallIronInter);
  m("CallApplovinInt", &test::CallApplovinInt);
  m("CallApplovinRew", &test::CallApplovinRew);
  m("unityAds", &test::unityAds);
  m("unityReard", &test::unityReard);
  m("CBinterstitial", &test::CBinterstitial);
}

void test::interadmob() {
  if (AdmobInititializer* a = AdmobInititializer::live("interadmob"))
    if (a->HasAdmobInterstialAvaible()) a->ShowAdmobInterstialAd();
}

void test::rewardAdmob() {
  if (AdmobInititializer* a = AdmobInititializer::live("rewardAdmob"))
    if (a->HasRewardedAvaiable()) a->ShowRewardedAds();
}

void test::CallBaner() {
  if (AdmobInititializer* a = AdmobInititializer::live("CallBaner")) a->ShowBanner();
}

void test::callIronRewarded() {
  if (auto* n = networks("callIronRewarded"))
    if (n->ironSource().isRewardedVideoAvailable()) n->ironSource().showRewardedVideo();
}

void test::CallIronInter() {
  if (auto* n = networks("CallIronInter"))
    if (n->ironSource().isInterstitialReady()) n->ironSource().showInterstitial();
}

void test::CallApplovinInt() {
  if (auto* n = networks("CallApplovinInt"))
    if (n->appLovin().hasPreloadedInterstitial()) n->appLovin().showInterstitial();
}

void test::CallApplovinRew() {
  if (auto* n = networks("CallApplovinRew"))
    if (n->appLovin().isIncentInterstitialReady()) n->appLovin().showIncentInterstitial();
}

void test::unityAds() {
  if (auto* n = networks("unityAds"))
    if (n->unityAds().isReady()) n->unityAds().show();
}

// Readiness is asked for the same placement that is shown; unityAds uses the default one instead.
void test::unityReard() {
  if (auto* n = networks("unityReard"))
    if (n->unityAds().isReady(platform::UnityAdsSdk::kRewardedVideo))
      n->unityAds().show(platform::UnityAdsSdk::kRewardedVideo, &test::AdCallbackhanler);
}

// With nothing cached, a press only starts the caching, and a later press can show the ad.
void test::CBinterstitial() {
  auto* n = networks("CBinterstitial");
  if (!n) return;
  platform::ChartboostSdk& cb = n->chartboost();
  if (cb.hasInterstitial(platform::ChartboostSdk::kMainMenu))
    cb.showInterstitial(platform::ChartboostSdk::kMainMenu);
  else
    cb.cacheInterstitial(platform::ChartboostSdk::kMainMenu);
}

// Each result is only logged; no coins are paid here, even for Finished.
void test::AdCallbackhanler(platform::UnityAdsSdk::ShowResult result) {
  switch (result) {
    case platform::UnityAdsSdk::ShowResult::Failed:
      platform::log::info("Ad failed");
      break;
    case platform::UnityAdsSdk::ShowResult::Skipped:
      platform::log::info("Ad Skipped");
      break;
    case platform::UnityAdsSdk::ShowResult::Finished:
      platform::log::info("Ad Finished. Rewarding player...");
      break;
  }
}
