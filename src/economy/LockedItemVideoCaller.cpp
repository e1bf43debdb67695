// The video button of a video lock.
#include "economy/LockedItemVideoCaller.h"

#include <string>

#include "ads/WatchRewardedVideoCaller.h"
#include "diagnostics/FailureGuard.h"
#include "diagnostics/ToastMessage.h"
#include "economy/LockedItem.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Toast.h"

// Connects a video button to its LockedItem. CallRewardedVideo names this object as the receiver
// of the result and asks for the video; a watched video comes back through VideoWatches, which
// passes it to the item, and a failed one is just logged.
SALON_COMPONENT(LockedItemVideoCaller);

void LockedItemVideoCaller::fields(engine::Fields& f) {
  f("item", item);
}

void LockedItemVideoCaller::methods(engine::Methods& m) {
  m("CallRewardedVideo", &LockedItemVideoCaller::CallRewardedVideo);
  m("VideoWatches", &LockedItemVideoCaller::VideoWatches);
  m("RewardedVideoFailed", &LockedItemVideoCaller::RewardedVideoFailed);
}

void LockedItemVideoCaller::CallRewardedVideo() {
  FailureGuard::run([&] {
    // Without a network the child gets a toast and no request is made, so the callback object
    // stays as it was.
    if (!platform::Reachability::internetReachable()) {
      platform::Toast::show(std::string(ToastMessage::kNoNetworkAvailable), true);
      return;
    }
    // The receiver is set before the request, so the request already has an object to report to.
    WatchRewardedVideoCaller::setCallBackObject(gameObject());
    WatchRewardedVideoCaller::forRequester().CallRewardedAd();
  });
}

void LockedItemVideoCaller::VideoWatches() {
  // The item does the counting and unlocking; this object keeps no count of its own.
  FailureGuard::run([&] { required(item, "item").VideoWatched(); });
}

// The failure toast comes from the network's adapter or the request itself.
void LockedItemVideoCaller::RewardedVideoFailed() {
  // A missing item is tolerated here and logged as such, while VideoWatches needs it.
  platform::log::info("LockedItemVideoCaller: no video for {}",
                      item ? item->gameObject().name : std::string("(no item)"));
}
