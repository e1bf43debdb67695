// Delivery of the rewarded-video messages.
#include "ads/RewardedVideoCallback.h"

#include <spdlog/fmt/fmt.h>

#include <stdexcept>

void RewardedVideoCallback::send(std::string_view message) {
  const engine::Ref<engine::GameObject>& target = callBackObject.get();
  if (engine::GameObject* o = target.get()) {
    o->sendMessage(message);
    return;
  }
  if (target.wasAssigned())
    throw std::runtime_error(fmt::format(
        "RewardedVideoCallback: the callback object is gone (destroyed with its scene), so "
        "\"{}\" reaches no one",
        message));
}
