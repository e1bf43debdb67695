// The rewarded-video request. CallRewardedAd pays the reward at once (a copy on the level-end
// pop-up's "DoubleCoin" button doubles the level's coins, any other copy adds 20 coins), then
// asks the networks one after another, in the order the stored rewarded selector picks, for a
// video. The result reaches the requester later through RewardedVideoCallback ("VideoWatches"
// or "RewardedVideoFailed"); the reward never waits for it.
//
// Requesters (a locked item, the coin shop's button, a confirmation pop-up) reach the newest
// started copy that is not on a "DoubleCoin" button (forRequester): the newest copy of all
// could be the level's "DoubleCoin" one, and a video asked for a locked item would then double
// the level's coins instead of adding 20. The name test is made only on a request made
// from the "DoubleCoin" button itself, which hides after it paid, so that the level's coins
// are doubled once per pop-up.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"
#include "platform/UnityAdsSdk.h"

namespace engine {
class GameObject;
}

class WatchRewardedVideoCaller : public engine::Behaviour {
 public:
  static constexpr std::string_view kDoubleCoin = "DoubleCoin";
  static constexpr int kVideoCoins = 20;

  // The copy that started last.
  static inline engine::Shared<engine::Ref<WatchRewardedVideoCaller>> instance{nullptr};

  // The selector read at the last request.
  int rewardedAdsSequence = 0;

  // The requester that hears the result (RewardedVideoCallback::callBackObject).
  static void setCallBackObject(engine::GameObject& requester);
  // The newest started copy not on a "DoubleCoin" button; std::runtime_error when there is
  // none.
  static WatchRewardedVideoCaller& forRequester();

  void CallRewardedAd();
  // CallRewardedAd bound straight to a button ("DoubleCoin", the shop's video button): the
  // button is its own requester, so that its video's result cannot reach an earlier requester
  // still in the scene (a locked item would count a video it never asked for).
  void CallRewardedAdFromButton();
  // The results of a video asked for from the button: the reward was paid already.
  void VideoWatches();
  void RewardedVideoFailed();
  void CallRewardedAdPerAdmobe();
  void CallRewardedAdUnity();
  void CallRewardedAdPerLovin();
  void CallRewardedAdIronSource();
  static void AdCallbackhanler(platform::UnityAdsSdk::ShowResult result);

  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  static inline engine::Shared<std::vector<engine::Ref<WatchRewardedVideoCaller>>> started_{{}};
  bool onDoubleCoin() const;
  // A chain's start: the internet test again (with its toast). False: stop the chain.
  static bool online();
  // No network had a video.
  static void fail();
  template <class Chain>
  static void runChain(Chain&& chain);
};
