// One full-screen test ad of the desktop ad networks: what it shows (the network, "Test ad",
// its kind, a count-down, the audience marks), how long before its close button works, and
// where its buttons lie, in canvas pixels (1920x1080) that the drawing and the taps share.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {

struct TestAd {
  enum class End { Closed, Skipped, Failed };
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  };
  // Canvas pixels, y down from the top-left corner of the 16:9 view.
  static constexpr Box kCloseButton{1920 - 60 - 132, 48, 132, 132};
  static constexpr Box kSkipButton{1920 - 60 - 300, 1080 - 60 - 132, 300, 132};

  std::string network;  // "AdMob"
  std::string kind;     // "Interstitial", "Rewarded video", "Rewarded interstitial"
  std::string marks;    // the audience marks of its request
  bool rewarded = false;
  bool skippable = false;
  // Seconds before the close button works; a rewarded ad is watched to its end by then.
  float closeAfter = 5;
  float elapsed = 0;  // real seconds on screen
  bool watched = false;
  // Called once when a rewarded ad has been watched to its end, then once when it goes.
  std::function<void()> onWatched;
  std::function<void(End)> onEnd;

  bool closable() const { return elapsed >= closeAfter; }
  // Whole seconds until the close button works (0 once it does).
  int secondsLeft() const;
  // The skip button is offered until the ad can be closed.
  bool offersSkip() const { return skippable && !watched && !closable(); }
};

}  // namespace engine
