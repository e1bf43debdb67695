// The loading bar of the first scene.
#include "shell/loading.h"

#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"

SALON_COMPONENT(loading);

void loading::fields(engine::Fields& f) {
  f("UiImage", UiImage);
}

void loading::Update() {
  engine::Image& bar = required(UiImage, "UiImage");
  if (bar.fillAmount() >= 1.f) return;
  // The image clamps the fill, so the frame that fills it reads exactly 1 and the next frame
  // returns above: the scene is asked for once.
  bar.setFillAmount(bar.fillAmount() + 0.2f * engine::Time::deltaTime());
  if (bar.fillAmount() == 1.f) engine::loadScene("Main_Menu");
}
