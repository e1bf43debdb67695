// The requester button of a rewarded video.
#include "ads/RewardedVideoAdCaller.h"

#include <string>

#include "ads/RewardedVideoPopupForConfirmation.h"
#include "ads/WatchRewardedVideoCaller.h"
#include "diagnostics/FailureGuard.h"
#include "diagnostics/ToastMessage.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Toast.h"

// Turns a button press into a rewarded-video request, either directly or through a confirmation
// pop-up. In both cases this object is stored first as the one to hear the result.
SALON_COMPONENT(RewardedVideoAdCaller);

void RewardedVideoAdCaller::fields(engine::Fields& f) {
  f("showPopup", showPopup);
  f("confirmationPopup", confirmationPopup);
  f("RewardInteger", RewardInteger);
}

void RewardedVideoAdCaller::methods(engine::Methods& m) {
  m("CallRewardedVideo", &RewardedVideoAdCaller::CallRewardedVideo);
  m("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
  m("RewardedVideoFailed", &RewardedVideoAdCaller::RewardedVideoFailed);
}

// A scene that asks for confirmation but names no pop-up takes the scene's own, as the scene's
// author would have been told to.
void RewardedVideoAdCaller::Awake() {
  // The scene's own choice of pop-up is kept, and no search is made when none is wanted.
  if (!showPopup || confirmationPopup) return;
  if (auto* popup = engine::findObjectOfType<RewardedVideoPopupForConfirmation>(true))
    confirmationPopup = engine::Ref<engine::GameObject>(&popup->gameObject());
  else
    platform::log::error(
        "Please Drag prefab ==> -Watch Video Confirmation popup- from Prefab folder in "
        "AdsScript.");
}

void RewardedVideoAdCaller::CallRewardedVideo() {
  FailureGuard::run([&] {
    // Checked before the requester is stored, so an offline press leaves the previous requester in
    // place.
    if (!platform::Reachability::internetReachable()) {
      platform::Toast::show(std::string(ToastMessage::kNoNetworkAvailable), true);
      return;
    }
    // Must come before both routes: the pop-up requests the video later and does not name a
    // requester itself.
    WatchRewardedVideoCaller::setCallBackObject(gameObject());
    if (showPopup)
      required(confirmationPopup, "confirmationPopup").setActive(true);
    else
      WatchRewardedVideoCaller::forRequester().CallRewardedAd();
  });
}

// Kept as a receiver for the message sent to the requester; the coins were paid at the request.
void RewardedVideoAdCaller::VideoWatches() {}
void RewardedVideoAdCaller::RewardedVideoFailed() {}
