// A stand-in network object's hold on the stand-in, and the token its queued events check.
// Objects the game owns may outlive the stand-in (process-wide statics are cleared after the
// runtime's systems): through the link they do nothing once it has gone, and an event queued
// for an object that has gone by the time it is due is dropped.
#pragma once

#include <memory>

#include "engine/ads/StandInAds.h"

namespace engine {

class StandInLink {
 public:
  explicit StandInLink(StandInAds& ads) : ads_(ads.handle()) {}
  StandInAds* ads() const {
    auto locked = ads_.lock();
    return locked ? *locked : nullptr;
  }
  // `event` runs in a later frame, unless the owner has gone by then.
  template <class F>
  void later(F event) const {
    if (StandInAds* a = ads())
      a->later([alive = token(), event = std::move(event)] {
        if (alive.lock()) event();
      });
  }
  std::weak_ptr<int> token() const { return alive_; }

 private:
  std::weak_ptr<StandInAds*> ads_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
