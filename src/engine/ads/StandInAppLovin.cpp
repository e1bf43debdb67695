// The third network's two full-screen kinds and its text events.
#include "engine/ads/StandInAppLovin.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/Log.h"

namespace engine {

// Turns preload and show calls into delayed loads and full-screen test ads, and reports each step
// as a text message to one scene object. Both kinds follow the same path with their own pair of
// flags: a preload sets loading, a filled load replaces it with ready, and a show that gets on
// screen clears ready. The receiver is looked up by name for each message, so it may be created
// after the load began; with no name set, the event is dropped silently.
void StandInAppLovin::send(const std::string& event) {
  if (listener_.empty()) return;
  GameObject* receiver = Runtime::current().find(listener_);
  if (!receiver) {
    platform::log::info("Ad stand-in: AppLovin event {} has no object {} to go to", event,
                        listener_);
    return;
  }
  receiver->sendMessage(kEventMethod, Arg(event), false);
}

void StandInAppLovin::preloadInterstitial() {
  StandInAds* ads = link_.ads();
  if (!ads || interstitialLoading_ || interstitialReady_) return;
  if (!started_) {
    // Before the start a preload fails without drawing on the fill rate, and its event still waits
    // for a later frame.
    link_.later([this] { send("LOADINTERFAILED"); });
    return;
  }
  interstitialLoading_ = true;
  ads->load(AdNetwork::AppLovin, [this, alive = link_.token()](bool filled) {
    // The token is checked before any member is touched, because the load can finish after this
    // object is destroyed.
    if (!alive.lock()) return;
    interstitialLoading_ = false;
    interstitialReady_ = filled;
    send(filled ? "LOADEDINTER" : "LOADINTERFAILED");
  });
}

void StandInAppLovin::showInterstitial() {
  StandInAds* ads = link_.ads();
  if (!ads) return;
  TestAd ad;
  ad.network = adNetworkName(AdNetwork::AppLovin);
  ad.kind = "Interstitial";
  ad.marks = platform::AdRequest::marks();
  ad.onEnd = [this, alive = link_.token()](TestAd::End) {
    if (alive.lock()) send("HIDDENINTER");
  };
  // The screen is asked for only when an ad is ready. If another ad holds it, the ready flag stays
  // set and this interstitial can be shown later.
  if (!interstitialReady_ || !ads->showFullScreen(std::move(ad))) {
    link_.later([this] { send("DISPLAYFAILEDINTER"); });
    return;
  }
  interstitialReady_ = false;
  link_.later([this] { send("DISPLAYEDINTER"); });
}

void StandInAppLovin::loadIncentInterstitial() {
  StandInAds* ads = link_.ads();
  if (!ads || rewardedLoading_ || rewardedReady_) return;
  if (!started_) {
    link_.later([this] { send("LOADFAILED"); });
    return;
  }
  rewardedLoading_ = true;
  ads->load(AdNetwork::AppLovin, [this, alive = link_.token()](bool filled) {
    if (!alive.lock()) return;
    rewardedLoading_ = false;
    rewardedReady_ = filled;
    send(filled ? "LOADEDREWARDED" : "LOADFAILED");
  });
}

void StandInAppLovin::showIncentInterstitial() {
  StandInAds* ads = link_.ads();
  if (!ads) return;
  TestAd ad;
  ad.network = adNetworkName(AdNetwork::AppLovin);
  ad.kind = "Rewarded interstitial";
  ad.marks = platform::AdRequest::marks();
  ad.rewarded = true;
  // The reward text goes out once the ad is watched to its end, ahead of HIDDENREWARDED.
  ad.onWatched = [this, alive = link_.token()] {
    if (alive.lock()) send("REWARDAPPROVEDINFO|1|Coins");
  };
  ad.onEnd = [this, alive = link_.token()](TestAd::End) {
    if (alive.lock()) send("HIDDENREWARDED");
  };
  if (!rewardedReady_ || !ads->showFullScreen(std::move(ad))) {
    link_.later([this] { send("DISPLAYFAILEDREWARDED"); });
    return;
  }
  rewardedReady_ = false;
  link_.later([this] { send("DISPLAYEDREWARDED"); });
}

}  // namespace engine
