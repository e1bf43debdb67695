// The home button of the activity scenes: a click, then the home scene 0.2 s later so the
// click is heard before the scene goes. The back key does what the button does, once any
// open pop-up that the back key closes has been closed.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class Back_ToMainPage : public engine::Behaviour {
 public:
  std::string SceneString;

  void OnClickBackToHome();
  void load_wait();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Update() override;
};
