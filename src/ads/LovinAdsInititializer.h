// The third ad network's adapter: it starts the SDK with the configured key, loads a rewarded
// interstitial, registers its own object as the receiver of the SDK's text events and
// preloads an interstitial. A reward ("REWARDAPPROVEDINFO|...") reloads the rewarded
// interstitial and tells the requester "VideoWatches"; "LOADFAILED" reloads it.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class LovinAdsInititializer : public engine::Behaviour {
 public:
  void onAppLovinEventReceived(std::string ev);

  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
