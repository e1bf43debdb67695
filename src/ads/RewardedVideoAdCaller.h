// A button that asks for a rewarded video for its own sake (the reward is the 20 coins the
// request pays at once): it names its object as the requester and either opens its
// confirmation pop-up or requests the video itself. Its two result receivers do nothing.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class RewardedVideoAdCaller : public engine::Behaviour {
 public:
  bool showPopup = false;
  engine::Ref<engine::GameObject> confirmationPopup;
  int RewardInteger = 0;  // kept for the scene data; no operation reads it

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
};
