// A constant spin for decorations: a repeating step adds a fixed Euler turn about 60 times a
// second while the object is enabled; scene buttons can add (clickOn) or stop (clickOff) it.
#pragma once

#include "engine/Behaviour.h"

class rotation : public engine::Behaviour {
 public:
  float xRotation = 0;
  float yRotation = 0;
  float zRotation = 0;

  void fields(engine::Fields& f) override {
    f("xRotation", xRotation);
    f("yRotation", yRotation);
    f("zRotation", zRotation);
  }
  void methods(engine::Methods& m) override {
    m("clickOn", &rotation::clickOn);
    m("clickOff", &rotation::clickOff);
    m("Rotate", &rotation::Rotate);
  }

  // Each call adds one more repeating step, so a second clickOn doubles the speed.
  void clickOn();
  void clickOff();
  void Rotate();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
