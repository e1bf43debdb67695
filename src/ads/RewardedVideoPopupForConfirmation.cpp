// The confirmation pop-up of a rewarded video.
#include "ads/RewardedVideoPopupForConfirmation.h"

#include "ads/WatchRewardedVideoCaller.h"
#include "diagnostics/FailureGuard.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "platform/Log.h"

SALON_COMPONENT(RewardedVideoPopupForConfirmation);

void RewardedVideoPopupForConfirmation::methods(engine::Methods& m) {
  m("ShowRewardedAd", &RewardedVideoPopupForConfirmation::ShowRewardedAd);
  m("ClosePopup", &RewardedVideoPopupForConfirmation::ClosePopup);
}

void RewardedVideoPopupForConfirmation::Start() {
  platform::log::info("Going to Deactive Object");
}

void RewardedVideoPopupForConfirmation::ShowRewardedAd() {
  FailureGuard::run(*this, "ShowRewardedAd", [&] {
    // A requester's caller: never the level's "DoubleCoin" one, which would double the
    // level's coins for a video asked for something else.
    if (!watchVideoScript)
      watchVideoScript =
          engine::Ref<WatchRewardedVideoCaller>(&WatchRewardedVideoCaller::forRequester());
    gameObject().setActive(false);
    watchVideoScript->CallRewardedAd();
  });
}

void RewardedVideoPopupForConfirmation::ClosePopup() {
  gameObject().setActive(false);
}
