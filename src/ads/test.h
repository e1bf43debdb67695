// The ad debug panel of the debug scene (AdsDebug): one button per network operation, so a
// person can load and show each kind of ad by hand. Nothing in the game calls it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "platform/UnityAdsSdk.h"

class test : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> ext;

  void interadmob();
  void rewardAdmob();
  void CallBaner();
  void callIronRewarded();
  void CallIronInter();
  void CallApplovinInt();
  void CallApplovinRew();
  void unityAds();
  void unityReard();
  void CBinterstitial();
  static void AdCallbackhanler(platform::UnityAdsSdk::ShowResult result);

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;
};
