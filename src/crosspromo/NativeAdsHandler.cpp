// The native card's build.
#include "crosspromo/NativeAdsHandler.h"

#include "crosspromo/NativeAdsUtils.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Shows one random app on a card. The base class's updateUI gets the icons into the cache and then
// calls show(), which has showRandomApp fill the picture and rewire the button.
SALON_COMPONENT(NativeAdsHandler);

NativeAdsHandler::NativeAdsHandler()
    : PromoHandler(PromoFeed::NativeAds,
                   "NativeAds: ", Lumen61::SelfCrossPromo::NativeAdsUtils::files()) {}

void NativeAdsHandler::fields(engine::Fields& f) {
  PromoHandler::fields(f);
  f("PromoImage", PromoImage);
  f("PlayBtn", PlayBtn);
}

engine::Routine NativeAdsHandler::updateNativeAds(std::string responseJson) {
  return applyDescriptor(std::move(responseJson));
}

void NativeAdsHandler::show() {
  engine::Image& image = required(PromoImage, "PromoImage");
  engine::Button& play = required(PlayBtn, "PlayBtn");
  const int index = showRandomApp(image, {&play}, id);
  // On an empty list showRandomApp returns -1 before touching id, so the earlier index and id stay
  // a matching pair.
  if (index >= 0) randomNumberofApps = index;
}
