// The level buttons of the selection screen.
#include "shell/Selection_Scene.h"

#include "ads/AdmobInititializer.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"

SALON_COMPONENT(Selection_Scene);

void Selection_Scene::fields(engine::Fields& f) {
  f("scenestring", scenestring);
  f("Content", Content);
}

void Selection_Scene::methods(engine::Methods& m) {
  m("OnClickScneLoad", &Selection_Scene::OnClickScneLoad);
  m("Waitcontent", &Selection_Scene::Waitcontent);
}

void Selection_Scene::Start() {
  invoke("Waitcontent", 3.f);
  if (AdmobInititializer* ads = AdmobInititializer::live("ShowBanner")) ads->ShowBanner();
}

void Selection_Scene::OnClickScneLoad(int a) {
  // Buttons pass 1-based numbers; a number with no level is an exception, not a stray read.
  engine::loadScene(scenestring.at(static_cast<std::size_t>(a - 1)));
}

void Selection_Scene::Waitcontent() {
  // A disabled animator holds the pose its entrance animation reached.
  required(Content, "Content").setEnabled(false);
}
