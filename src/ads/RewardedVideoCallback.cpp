// Delivery of the rewarded-video messages.
#include "ads/RewardedVideoCallback.h"

#include "platform/Log.h"

void RewardedVideoCallback::send(std::string_view message) {
  const engine::Ref<engine::GameObject>& target = callBackObject.get();
  if (engine::GameObject* o = target.get()) {
    o->sendMessage(message);
    return;
  }
  // A late result (a load failure long after the request) may come when the requester's
  // scene is gone: the result is for no one now, which is no failure of the game.
  if (target.wasAssigned())
    platform::log::info(
        "RewardedVideoCallback: \"{}\" dropped: the requester is gone (destroyed with its scene)",
        message);
}
