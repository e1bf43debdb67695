// Listens to the fifth ad network's events while its object is enabled: every event is
// logged, the game's audio is paused while an interstitial is on screen, and the SDK's
// "should display" questions are answered yes.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

namespace platform {
class ChartboostSdk;
}

class ChartBoostListeners : public engine::Behaviour {
 public:
  static void didFailToLoadInterstitial(const std::string& location, const std::string& error);
  static void didDismissInterstitial(const std::string& location);
  static void didCloseInterstitial(const std::string& location);
  static void didClickInterstitial(const std::string& location);
  static void didCacheInterstitial(const std::string& location);
  static bool shouldDisplayInterstitial(const std::string& location);
  static void didDisplayInterstitial(const std::string& location);
  static void didFailToLoadMoreApps(const std::string& location, const std::string& error);
  static void didDismissMoreApps(const std::string& location);
  static void didCloseMoreApps(const std::string& location);
  static void didClickMoreApps(const std::string& location);
  static void didCacheMoreApps(const std::string& location);
  static bool shouldDisplayMoreApps(const std::string& location);
  static void didDisplayMoreApps(const std::string& location);
  static void didFailToRecordClick(const std::string& location, const std::string& error);
  static void didFailToLoadRewardedVideo(const std::string& location, const std::string& error);
  static void didDismissRewardedVideo(const std::string& location);
  static void didCloseRewardedVideo(const std::string& location);
  static void didClickRewardedVideo(const std::string& location);
  static void didCacheRewardedVideo(const std::string& location);
  static bool shouldDisplayRewardedVideo(const std::string& location);
  static void didCompleteRewardedVideo(int reward, const std::string& location);
  static void didDisplayRewardedVideo(const std::string& location);
  static void didCacheInPlay(const std::string& location);
  static void didFailToLoadInPlay(const std::string& location, const std::string& error);
  static void didPauseClickForConfirmation();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // How to take each handler off again: the SDK the handlers went to and their numbers.
  platform::ChartboostSdk* attachedTo_ = nullptr;
  std::vector<int> ids_;
};
