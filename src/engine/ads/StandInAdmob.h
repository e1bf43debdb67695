// The first ad network on the desktop: banner views drawn by the stand-in, an interstitial and
// the one rewarded-video service, each loading with the network's delay and fill rate.
#pragma once

#include <memory>
#include <string>

#include "platform/AdmobSdk.h"

namespace engine {

class StandInAds;

class StandInAdmob final : public platform::AdmobSdk {
 public:
  explicit StandInAdmob(StandInAds& ads);
  ~StandInAdmob() override;

  std::unique_ptr<platform::AdmobBannerView> createBanner(const std::string& adUnitId,
                                                          platform::AdSize size,
                                                          platform::AdPosition position) override;
  std::unique_ptr<platform::AdmobInterstitial> createInterstitial(
      const std::string& adUnitId) override;
  platform::AdmobRewardBasedVideo& rewardBasedVideo() override;

 private:
  class Rewarded;
  StandInAds& ads_;
  std::unique_ptr<Rewarded> rewarded_;
};

}  // namespace engine
