// The rewarded-video request and its four network chains.
#include "ads/WatchRewardedVideoCaller.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ads/AdmobInititializer.h"
#include "ads/AdsIdsInitializer.h"
#include "ads/RewardedVideoCallback.h"
#include "core/LevelRewards.h"
#include "core/StoredKeys.h"
#include "diagnostics/FailureGuard.h"
#include "diagnostics/ToastMessage.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Toast.h"

// Handles a rewarded-video request from payment to the result message. CallRewardedAd pays the
// coins, picks a selector and runs one of four chains, each trying the networks in its own order
// until one shows a video. A network's outcome reaches the requester through
// RewardedVideoCallback, so the requester must be stored before the request. Started components
// are also kept in a shared list, from which forRequester() picks one for other objects to use.
SALON_COMPONENT(WatchRewardedVideoCaller);

namespace {

platform::AdNetworks::Binding& networks() {
  return platform::AdNetworks::require("WatchRewardedVideoCaller");
}

AdmobInititializer& admob() {
  const engine::Ref<AdmobInititializer>& ref = AdmobInititializer::_instance.get();
  // The two messages below separate an adapter that existed and was destroyed from one that was
  // never set.
  if (AdmobInititializer* a = ref.get()) return *a;
  throw std::runtime_error(ref.wasAssigned()
                               ? "WatchRewardedVideoCaller: the AdMob adapter is gone"
                               : "WatchRewardedVideoCaller: the AdMob adapter has not started");
}

void toast(std::string_view text) {
  platform::Toast::show(std::string(text), true);
}

bool admobShown() {
  AdmobInititializer& a = admob();
  // False means nothing was shown and the chain may go on; true means a show was requested and the
  // chain must stop. The other three "shown" helpers follow the same rule.
  if (!a.HasRewardedAvaiable()) return false;
  a.ShowRewardedAds();
  return true;
}

// A new rewarded ad of the first network, for a later request.
void requestAdmob() {
  admob().CallRewardBasedVideo();
}

bool unityShown() {
  platform::UnityAdsSdk& unity = networks().unityAds();
  if (!unity.isReady(platform::UnityAdsSdk::kRewardedVideo)) return false;
  // This network reports its result through the callback given here, whereas the second and third
  // networks report through handlers connected by their own adapters.
  unity.show(platform::UnityAdsSdk::kRewardedVideo, &WatchRewardedVideoCaller::AdCallbackhanler);
  return true;
}

bool lovinShown() {
  platform::AppLovinSdk& lovin = networks().appLovin();
  if (!lovin.isIncentInterstitialReady()) return false;
  lovin.showIncentInterstitial();
  return true;
}

void loadLovin() {
  networks().appLovin().loadIncentInterstitial();
}

bool ironShown() {
  platform::IronSourceSdk& iron = networks().ironSource();
  if (!iron.isRewardedVideoAvailable()) return false;
  iron.showRewardedVideo();
  return true;
}

}  // namespace

void WatchRewardedVideoCaller::methods(engine::Methods& m) {
  // The scene name "CallRewardedAd" leads to the button version, which stores this object as the
  // requester; code calling CallRewardedAd() directly must have stored one already.
  m("CallRewardedAd", &WatchRewardedVideoCaller::CallRewardedAdFromButton);
  m("VideoWatches", &WatchRewardedVideoCaller::VideoWatches);
  m("RewardedVideoFailed", &WatchRewardedVideoCaller::RewardedVideoFailed);
  m("CallRewardedAdPerAdmobe", &WatchRewardedVideoCaller::CallRewardedAdPerAdmobe);
  m("CallRewardedAdUnity", &WatchRewardedVideoCaller::CallRewardedAdUnity);
  m("CallRewardedAdPerLovin", &WatchRewardedVideoCaller::CallRewardedAdPerLovin);
  m("CallRewardedAdIronSource", &WatchRewardedVideoCaller::CallRewardedAdIronSource);
}

void WatchRewardedVideoCaller::Start() {
  instance = engine::Ref<WatchRewardedVideoCaller>(this);
  auto& list = started_.get();
  // References whose component is gone are removed before this one is added, so the list does not
  // grow with each scene. New entries go to the end, which keeps it in starting order.
  std::erase_if(list, [](const auto& r) { return !r.get(); });
  list.emplace_back(this);
}

void WatchRewardedVideoCaller::setCallBackObject(engine::GameObject& requester) {
  RewardedVideoCallback::callBackObject = engine::Ref<engine::GameObject>(&requester);
}

WatchRewardedVideoCaller& WatchRewardedVideoCaller::forRequester() {
  // Searched from the newest entry back. With A, then a "DoubleCoin" caller, then a destroyed B in
  // the list, B and the "DoubleCoin" one are passed over and A is returned.
  const auto& list = started_.get();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (WatchRewardedVideoCaller* c = it->get(); c && !c->onDoubleCoin()) return *c;
  throw std::runtime_error(
      "WatchRewardedVideoCaller: no rewarded-video caller for a requester (only \"DoubleCoin\" "
      "ones, or none, have started)");
}

bool WatchRewardedVideoCaller::onDoubleCoin() const {
  // Decided by the object's name at each call, so renaming the object changes both what it pays
  // and whether forRequester() may return it.
  return gameObject().name == kDoubleCoin;
}

bool WatchRewardedVideoCaller::online() {
  // Not a plain query: a negative answer also shows the toast, so callers simply stop.
  if (platform::Reachability::internetReachable()) return true;
  toast(ToastMessage::kNoInternetConnection);
  return false;
}

void WatchRewardedVideoCaller::fail() {
  // Reached when a chain has run out of networks; a show that starts and then fails is reported by
  // that network's own handler instead.
  RewardedVideoCallback::send(RewardedVideoCallback::kRewardedVideoFailed);
  toast(ToastMessage::kNoVideoAvailable);
}

void WatchRewardedVideoCaller::CallRewardedAdFromButton() {
  setCallBackObject(gameObject());
  CallRewardedAd();
}

void WatchRewardedVideoCaller::VideoWatches() {
  platform::log::info("WatchRewardedVideoCaller: {} video watched", gameObject().name);
}

void WatchRewardedVideoCaller::RewardedVideoFailed() {
  platform::log::info("WatchRewardedVideoCaller: {} video failed", gameObject().name);
}

void WatchRewardedVideoCaller::CallRewardedAd() {
  FailureGuard::run([&] {
    if (!online()) return;
    // Payment comes before the selector is read and does not wait for a video: the "DoubleCoin"
    // object doubles the level's coins, any other adds kVideoCoins.
    if (onDoubleCoin()) {
      level_rewards::doubleLevelCoins();
      // The doubling is paid once per pop-up.
      gameObject().setActive(false);
    } else {
      level_rewards::addCoins(kVideoCoins);
    }
    const platform::PreferenceStore& prefs = engine::prefs();
    rewardedAdsSequence =
        prefs.hasKey(stored_keys::rewarded_ads_sequence)
            ? prefs.getInt(stored_keys::rewarded_ads_sequence)
            : AdsIdsInitializer::live("WatchRewardedVideoCaller").rewarded_ads_sequence;
    switch (rewardedAdsSequence) {
      case 0:
        CallRewardedAdPerAdmobe();
        break;
      case 1:
        CallRewardedAdUnity();
        break;
      case 2:
        CallRewardedAdPerLovin();
        break;
      case 3:
        CallRewardedAdIronSource();
        break;
      default:
        platform::log::info("WatchRewardedVideoCaller: selector {} asks for no video",
                            rewardedAdsSequence);
        break;
    }
  });
}

template <class Chain>
void WatchRewardedVideoCaller::runChain(Chain&& chain) {
  FailureGuard::run([&] {
    // Checked again although CallRewardedAd has done so, because the four chains are also
    // registered by name and can be started on their own.
    if (online()) chain();
  });
}

void WatchRewardedVideoCaller::CallRewardedAdPerAdmobe() {
  runChain([] {
    // Example: with the first network empty and Unity ready, a new ad is requested from the first,
    // Unity shows its video and the rest are not asked. With all four empty, the first and third
    // are asked to load and fail() reports it.
    if (admobShown()) return;
    requestAdmob();
    if (unityShown() || lovinShown()) return;
    loadLovin();
    if (!ironShown()) fail();
  });
}

void WatchRewardedVideoCaller::CallRewardedAdUnity() {
  runChain([] {
    // The || stops at the first network that shows something, so requestAdmob() runs only when
    // both have nothing ready.
    if (unityShown() || admobShown()) return;
    requestAdmob();
    if (lovinShown()) return;
    loadLovin();
    if (!ironShown()) fail();
  });
}

void WatchRewardedVideoCaller::CallRewardedAdPerLovin() {
  runChain([] {
    if (lovinShown()) return;
    // The refill is requested before the next networks are tried, so it happens even if one of
    // them shows a video.
    loadLovin();
    if (unityShown() || admobShown()) return;
    requestAdmob();
    if (!ironShown()) fail();
  });
}

void WatchRewardedVideoCaller::CallRewardedAdIronSource() {
  runChain([] {
    // The second network leads here, so the chain ends with the third; if that has nothing either,
    // fail() follows without a further test.
    if (ironShown() || unityShown() || admobShown()) return;
    requestAdmob();
    if (lovinShown()) return;
    loadLovin();
    fail();
  });
}

void WatchRewardedVideoCaller::AdCallbackhanler(platform::UnityAdsSdk::ShowResult result) {
  FailureGuard::run([&] {
    switch (result) {
      case platform::UnityAdsSdk::ShowResult::Failed:
        RewardedVideoCallback::send(RewardedVideoCallback::kRewardedVideoFailed);
        toast(ToastMessage::kRewardedAdFailed);
        break;
      case platform::UnityAdsSdk::ShowResult::Skipped:
        // A skipped video sends the requester neither message; it is only logged.
        platform::log::info("Ad Skipped");
        break;
      case platform::UnityAdsSdk::ShowResult::Finished:
        platform::log::info("Ad Finished. Rewarding player...");
        // Only the message is sent here; the coins were paid when the video was requested.
        RewardedVideoCallback::send(RewardedVideoCallback::kVideoWatches);
        break;
    }
  });
}
