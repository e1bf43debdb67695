// The pop-up that asks "watch a video?" before a rewarded video is requested. Its confirm
// button requests the video through a requester's caller and closes the pop-up, so that a
// second tap cannot pay twice; its close button only closes it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class WatchRewardedVideoCaller;

class RewardedVideoPopupForConfirmation : public engine::Behaviour {
 public:
  void ShowRewardedAd();
  void ClosePopup();

  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  engine::Ref<WatchRewardedVideoCaller> watchVideoScript;
};
