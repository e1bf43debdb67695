// The fourth ad network on the desktop: once started it loads its default placement and
// "rewardedVideo" by itself, and again after each show or failed load. Its ads offer a skip.
#pragma once

#include <string>

#include "engine/ads/StandInLink.h"
#include "platform/UnityAdsSdk.h"

namespace engine {

class StandInUnityAds final : public platform::UnityAdsSdk {
 public:
  explicit StandInUnityAds(StandInAds& ads) : link_(ads) {}

  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement, ResultCallback resultCallback) override;

  const std::string& gameId() const { return gameId_; }

 private:
  struct Placement {
    bool loading = false, ready = false;
  };
  Placement* find(const std::string& placement);
  void load(Placement& placement);
  StandInLink link_;
  std::string gameId_;
  bool started_ = false;
  Placement default_, rewarded_;
};

}  // namespace engine
