// Draws the desktop ad networks' banners and their full-screen test ad over the scene and its
// UI (a toast still shows above them). The test ad fills the view: a dark backdrop, "Test
// ad", the network's name and the ad's kind, a count-down, the audience marks of its
// request, a close button (greyed until it works) and, where the network has one, a skip.
#pragma once

#include <SDL.h>

#include "engine/ads/StandInAds.h"

namespace engine {

class TextCache;

class AdView {
 public:
  // Whether a banner is on screen.
  static bool drawn(const StandInAds::Banner& banner) {
    return banner.visible && banner.loaded && !banner.destroyed;
  }
  static void drawBanners(SDL_Renderer* renderer, TextCache& texts, const StandInAds& ads);
  static void drawTestAd(SDL_Renderer* renderer, TextCache& texts, const TestAd& ad);
};

}  // namespace engine
