// The fourth ad network's SDK as the game uses it: started with a game identifier, then it
// loads its two placements by itself (after its start and after each show): the default one
// (an interstitial) and "rewardedVideo", whose show reports finished, skipped or failed.
#pragma once

#include <functional>
#include <string>

namespace platform {

class UnityAdsSdk {
 public:
  static constexpr const char* kDefaultPlacement = "video";
  static constexpr const char* kRewardedVideo = "rewardedVideo";
  enum class ShowResult { Failed, Skipped, Finished };
  using ResultCallback = std::function<void(ShowResult)>;

  virtual ~UnityAdsSdk() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // Empty placement: the default one.
  virtual bool isReady(const std::string& placement = {}) const = 0;
  virtual void show(const std::string& placement = {}, ResultCallback resultCallback = {}) = 0;
};

}  // namespace platform
