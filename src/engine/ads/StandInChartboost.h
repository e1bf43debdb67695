// The fifth ad network on the desktop: an interstitial cached and shown at a named location;
// before it is shown the game is asked whether it may be.
#pragma once

#include <map>
#include <string>

#include "engine/ads/StandInLink.h"
#include "platform/ChartboostSdk.h"

namespace engine {

class StandInChartboost final : public platform::ChartboostSdk {
 public:
  explicit StandInChartboost(StandInAds& ads) : link_(ads) {}

  bool hasInterstitial(const std::string& location) const override;
  void showInterstitial(const std::string& location) override;
  void cacheInterstitial(const std::string& location) override;

 private:
  struct Cache {
    bool loading = false, ready = false;
  };
  StandInLink link_;
  std::map<std::string, Cache> caches_;
};

}  // namespace engine
