// The requester of the last rewarded video: the scene object that hears "VideoWatches" when a
// network reports a video watched to its end and "RewardedVideoFailed" when a request or a
// show failed. The rewarded-video request sets it before each request and never clears it;
// the network adapters send through send().
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

class RewardedVideoCallback {
 public:
  static constexpr std::string_view kVideoWatches = "VideoWatches";
  static constexpr std::string_view kRewardedVideoFailed = "RewardedVideoFailed";

  static inline engine::Shared<engine::Ref<engine::GameObject>> callBackObject{nullptr};

  // Sends `message` to the callback object; nothing when none was ever set. A callback object
  // that was set and has gone since (destroyed with its scene) is never reached: the message
  // is dropped with a log line.
  static void send(std::string_view message);
};
