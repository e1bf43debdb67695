// The first network's start-up, banner, interstitial and rewarded video, and their handlers.
#include "ads/AdmobInititializer.h"

#include "ads/AdsIdsInitializer.h"
#include "ads/RewardedVideoCallback.h"
#include "diagnostics/FailureGuard.h"
#include "diagnostics/ToastMessage.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/Toast.h"

// Requests and shows three ad formats through handles shared by all instances. Each request gets
// the network's object, attaches the static handlers and then starts a load; the Has methods
// report whether that load has finished, and the Show methods display the result. Most handlers
// only log, while a watched or failed rewarded video is also passed on through
// RewardedVideoCallback. Start makes the first requests and publishes the instance that live hands
// out.
SALON_COMPONENT(AdmobInititializer);

namespace {

// Looked up at each call and not stored, so no reference to the SDK is kept here from one runtime
// to the next.
platform::AdmobSdk& sdk() {
  return platform::AdNetworks::require("AdmobInititializer").admob();
}

// The network's objects live as long as the process; a runtime's end lets them go with the
// binding that made them, so the next runtime starts clean.
const bool kTeardownRegistered = [] {
  // Registered once, while the statics of this file are initialised, however many instances start
  // later.
  engine::Runtime::onTeardown([] {
    AdmobInititializer::bannerView.reset();
    AdmobInititializer::interstitial.reset();
    // This pointer is borrowed from the SDK, so it is cleared, not destroyed. Being null, it makes
    // the next CallRewardBasedVideo attach the handlers even if the new service sits at the old
    // address.
    AdmobInititializer::rewardBasedVideo = nullptr;
  });
  return true;
}();

}  // namespace

void AdmobInititializer::methods(engine::Methods& m) {
  m("RequestBanner", &AdmobInititializer::RequestBanner);
  m("ShowBanner", &AdmobInititializer::ShowBanner);
  m("HideBanner", &AdmobInititializer::HideBanner);
  m("RequestAdmobInterstitial", &AdmobInititializer::RequestAdmobInterstitial);
  m("ShowAdmobInterstialAd", &AdmobInititializer::ShowAdmobInterstialAd);
  m("CallRewardBasedVideo", &AdmobInititializer::CallRewardBasedVideo);
  m("ShowRewardedAds", &AdmobInititializer::ShowRewardedAds);
}

// Gives the started adapter, or null after logging which action was skipped and why: never
// assigned, or assigned and since gone. Callers must be ready for null.
AdmobInititializer* AdmobInititializer::live(const char* what) {
  const engine::Ref<AdmobInititializer>& ref = _instance.get();
  if (AdmobInititializer* a = ref.get()) return a;
  platform::log::info("AdmobInititializer: {} skipped: {}", what,
                      ref.wasAssigned() ? "the adapter is gone" : "the adapter has not started");
  return nullptr;
}

void AdmobInititializer::Start() {
  (void)kTeardownRegistered;
  // The results of the guards inside the three requests are dropped; only this outer result
  // decides whether the instance is published.
  const bool done = FailureGuard::run([&] {
    CallRewardBasedVideo();
    // The rewarded video is requested before this lookup, so it does not wait on the banner
    // setting.
    if (AdsIdsInitializer::live("AdmobInititializer start-up").showBanner ==
        ShowBannerEnum::showBanner)
      RequestBanner();
    RequestAdmobInterstitial();
  });
  // Set last, so live does not hand out this instance while its start-up is still running.
  if (done) _instance = engine::Ref<AdmobInititializer>(this);
}

void AdmobInititializer::RequestBanner() {
  FailureGuard::run([&] {
    // Any type other than Simple_Banner gives a SmartBanner.
    const platform::AdSize size = AdsIdsInitializer::Banner_Type.get() == BannerType::Simple_Banner
                                      ? platform::AdSize::Banner
                                      : platform::AdSize::SmartBanner;
    // Fetched before the old view is released, so if the lookup throws the current banner stays.
    platform::AdmobSdk& admob = sdk();
    // The earlier banner's view goes first, or it would stay on screen with no one to hide it.
    bannerView.reset();
    bannerView =
        admob.createBanner(AdsIdsInitializer::admobBan, size, AdsIdsInitializer::_adsposition);
    // Handlers go on before loadAd, so an event raised during the load is not missed.
    bannerView->OnAdLoaded.add(&HandleOnAdLoaded);
    bannerView->OnAdFailedToLoad.add(&HandleOnAdFailedToLoad);
    bannerView->OnAdOpening.add(&HandleOnAdOpened);
    bannerView->OnAdClosed.add(&HandleOnAdClosed);
    bannerView->OnAdLeavingApplication.add(&HandleOnAdLeavingApplication);
    bannerView->loadAd(platform::AdRequest{});
    // Called without waiting for the load; HandleOnAdLoaded only logs and does not show the view.
    bannerView->show();
  });
}

// Brings back the existing view and requests nothing; before the first RequestBanner it does
// nothing.
void AdmobInititializer::ShowBanner() {
  FailureGuard::run([&] {
    if (bannerView) bannerView->show();
  });
}

void AdmobInititializer::HideBanner() {
  if (bannerView) bannerView->hide();
}

// Each call replaces the previous interstitial with a new object, which is why the handlers are
// attached every time. Closing the ad only logs, so the next one takes another call to this
// method.
void AdmobInititializer::RequestAdmobInterstitial() {
  FailureGuard::run([&] {
    interstitial = sdk().createInterstitial(AdsIdsInitializer::admobInter);
    interstitial->OnAdLoaded.add(&HandleOnAdLoadedIntersital);
    interstitial->OnAdFailedToLoad.add(&HandleOnAdFailedToLoadIntersital);
    interstitial->OnAdOpening.add(&HandleOnAdOpenedIntersital);
    interstitial->OnAdClosed.add(&HandleOnAdClosedIntersital);
    interstitial->OnAdLeavingApplication.add(&HandleOnAdLeavingApplicationIntersital);
    interstitial->loadAd(platform::AdRequest{});
  });
}

// False before the first request and after a teardown, when there is no object to ask.
bool AdmobInititializer::HasAdmobInterstialAvaible() const {
  return interstitial && interstitial->isLoaded();
}

// Tests only that the object exists, not that its ad is loaded; HasAdmobInterstialAvaible answers
// that.
void AdmobInititializer::ShowAdmobInterstialAd() {
  if (interstitial) interstitial->show();
}

void AdmobInititializer::CallRewardBasedVideo() {
  FailureGuard::run([&] {
    platform::AdmobRewardBasedVideo& service = sdk().rewardBasedVideo();
    // The service is one shared object, unlike the interstitial. Without this test a second call
    // would add the handlers again, and one watched video could send kVideoWatches twice.
    if (rewardBasedVideo != &service) {
      rewardBasedVideo = &service;
      service.OnAdLoaded.add(&HandleRewardBasedVideoLoaded);
      service.OnAdFailedToLoad.add(&HandleRewardBasedVideoFailedToLoad);
      service.OnAdOpening.add(&HandleRewardBasedVideoOpened);
      service.OnAdStarted.add(&HandleRewardBasedVideoStarted);
      service.OnAdRewarded.add(&HandleRewardBasedVideoRewarded);
      service.OnAdClosed.add(&HandleRewardBasedVideoClosed);
      service.OnAdLeavingApplication.add(&HandleRewardBasedVideoLeftApplication);
    }
    // Outside the test, so every call asks for a video even when the handlers are already
    // attached.
    service.loadAd(platform::AdRequest{}, AdsIdsInitializer::admobReward);
  });
}

bool AdmobInititializer::HasRewardedAvaiable() const {
  return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

void AdmobInititializer::ShowRewardedAds() {
  if (rewardBasedVideo) rewardBasedVideo->show();
}

// ---------------------------------------------------------------- handlers

void AdmobInititializer::HandleOnAdLoaded() {
  platform::log::info("HandleAdLoaded event received");
}
void AdmobInititializer::HandleOnAdFailedToLoad(const std::string& message) {
  platform::log::info("HandleFailedToReceiveAd event received with message: {}", message);
}
void AdmobInititializer::HandleOnAdOpened() {
  platform::log::info("HandleAdOpened event received");
}
void AdmobInititializer::HandleOnAdClosed() {
  platform::log::info("HandleAdClosed event received");
}
void AdmobInititializer::HandleOnAdLeavingApplication() {
  platform::log::info("HandleAdLeavingApplication event received");
}
// Logs the same words as the banner's handler, so the log line alone does not tell the two formats
// apart.
void AdmobInititializer::HandleOnAdLoadedIntersital() {
  platform::log::info("HandleAdLoaded event received");
}
void AdmobInititializer::HandleOnAdFailedToLoadIntersital(const std::string& message) {
  platform::log::info("HandleFailedToReceiveAd event received with message: {}", message);
}
void AdmobInititializer::HandleOnAdOpenedIntersital() {
  platform::log::info("HandleAdOpened event received");
}
void AdmobInititializer::HandleOnAdClosedIntersital() {
  platform::log::info("HandleAdClosed event received");
}
void AdmobInititializer::HandleOnAdLeavingApplicationIntersital() {
  platform::log::info("HandleAdLeavingApplication event received");
}
void AdmobInititializer::HandleRewardBasedVideoLoaded() {
  platform::log::info("HandleRewardBasedVideoLoaded event received");
}
// Runs for any failed load, including the one Start asks for, so the message and the toast can
// come before a player has chosen to watch a video.
void AdmobInititializer::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  FailureGuard::run([&] {
    RewardedVideoCallback::send(RewardedVideoCallback::kRewardedVideoFailed);
    platform::Toast::show(std::string(ToastMessage::kRewardedAdFailed), true);
    platform::log::info("HandleRewardBasedVideoFailedToLoad event received with message: {}",
                        message);
  });
}
void AdmobInititializer::HandleRewardBasedVideoOpened() {
  platform::log::info("HandleRewardBasedVideoOpened event received");
}
void AdmobInititializer::HandleRewardBasedVideoStarted() {
  platform::log::info("HandleRewardBasedVideoStarted event received");
}
// The amount and type are only logged: a reward of 1 and a reward of 10 send the same
// kVideoWatches message.
void AdmobInititializer::HandleRewardBasedVideoRewarded(const platform::AdReward& reward) {
  FailureGuard::run([&] {
    RewardedVideoCallback::send(RewardedVideoCallback::kVideoWatches);
    platform::log::info("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount,
                        reward.type);
  });
}
// Sends nothing to the game; the reward message comes from HandleRewardBasedVideoRewarded, not
// from closing the video.
void AdmobInititializer::HandleRewardBasedVideoClosed() {
  platform::log::info("HandleRewardBasedVideoClosed event received");
}
void AdmobInititializer::HandleRewardBasedVideoLeftApplication() {
  platform::log::info("HandleRewardBasedVideoLeftApplication event received");
}
