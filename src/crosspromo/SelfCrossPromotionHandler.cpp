// The panel's build: a random app, its icon, its store page behind both buttons.
#include "crosspromo/SelfCrossPromotionHandler.h"

#include "crosspromo/SelfCrossPromoUtils.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Fits the panel into the shared PromoHandler flow: the constructor names its feed and cache
// files, updateMoreAppsPage() passes a downloaded descriptor to applyDescriptor(), and show()
// fills the widgets with a random pick.
SALON_COMPONENT(SelfCrossPromotionHandler);

SelfCrossPromotionHandler::SelfCrossPromotionHandler()
    : PromoHandler(PromoFeed::Panel,
                   "SelfCrossPromo: ", Lumen61::SelfCrossPromo::SelfCrossPromoUtils::files()) {}

void SelfCrossPromotionHandler::fields(engine::Fields& f) {
  PromoHandler::fields(f);
  f("PromoImage", PromoImage);
  f("PlayBtn", PlayBtn);
  f("OkBtn", OkBtn);
  f("PromoWindow", PromoWindow);
}

engine::Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson) {
  return applyDescriptor(std::move(responseJson));
}

void SelfCrossPromotionHandler::show() {
  engine::Image& image = required(PromoImage, "PromoImage");
  engine::Button& play = required(PlayBtn, "PlayBtn");
  engine::Button& ok = required(OkBtn, "OkBtn");
  PromoSprite shown;
  const int index = showRandomApp(image, {&play, &ok}, id, &shown);
  // A negative index means no app was shown; randomNumberofApps and container_ then keep the
  // values of the build before.
  if (index < 0) return;
  randomNumberofApps = index;
  // Must follow showRandomApp(), which fills in the id and the sprite used here.
  container_ = {shown, getBtnAction(id)};
}
