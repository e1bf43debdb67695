// The home button of the activity scenes.
#include "shell/Back_ToMainPage.h"

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "shell/ClosesOnBack.h"
#include "sound/Sound_Effect.h"

SALON_COMPONENT(Back_ToMainPage);

void Back_ToMainPage::fields(engine::Fields& f) {
  f("SceneString", SceneString);
}

void Back_ToMainPage::methods(engine::Methods& m) {
  m("OnClickBackToHome", &Back_ToMainPage::OnClickBackToHome);
  m("load_wait", &Back_ToMainPage::load_wait);
}

void Back_ToMainPage::Update() {
  if (!engine::Input::getKeyDown(engine::Key::Back)) return;
  if (ClosesOnBack::closeTopmost()) return;
  OnClickBackToHome();
}

void Back_ToMainPage::OnClickBackToHome() {
  Sound_Effect::Find().Click_SoundPlay();
  // The delay lets the click start before the scene and its sound manager go.
  invoke("load_wait", 0.2f);
}

void Back_ToMainPage::load_wait() {
  engine::loadScene(SceneString);
}
