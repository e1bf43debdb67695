// Spin-by-finger prop with lap counting, a timed lock and coasting.
#include "levelkit/RotationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "platform/Log.h"

// While rotation is on, Update reads the pointer, CountLaps adds up the turn left by the frame
// before, and RotateThis works out and applies the next one. They share glPrFltDeltaRotation, the
// clockwise degrees per frame, which the finger sets while held and which fades after release.
// When the laps run out, CountLaps shuts the finger out, and EnableSpinForever lets it back in
// after the wait with counting off.
SALON_COMPONENT(RotationManager);

namespace {
// Fingers at or below this line (the tray and the buttons) never drive the prop.
constexpr float kLowestFingerY = -2.09f;
constexpr int kLockSeconds = 22;
}  // namespace

void RotationManager::fields(engine::Fields& f) {
  f("object_to_be_rotated", object_to_be_rotated);
  f("glPlFltDeltaLimit", glPlFltDeltaLimit);
  f("glPlFltDeltaReduce", glPlFltDeltaReduce);
  f("glPlIntLapsBeforeStopping", glPlIntLapsBeforeStopping);
  f("_IsRotate", _IsRotate);
}

void RotationManager::methods(engine::Methods& m) {
  m("zoom_in", &RotationManager::zoom_in);
  m("zoom_out", &RotationManager::zoom_out);
  m("EnableSpinForever", &RotationManager::EnableSpinForever);
}

void RotationManager::Start() {
  Instance = this;
  glPrIntCurrentLaps = glPlIntLapsBeforeStopping;
  glPrFloatRotation = 0;
  boolCountRotations = true;
  glPlBoolCanRotate = true;
  if (!object_to_be_rotated)
    platform::log::error("RotationManager on {}: no object_to_be_rotated, nothing will turn",
                         gameObject().path());
}

void RotationManager::Update() {
  if (!_IsRotate || !object_to_be_rotated) return;
  engine::Vec2 w = engine::Screen::screenToWorld(engine::Input::mousePosition());
  cur_pos = {w.x, w.y, 0};
  // Coasting stops here too: the prop stands still while the pointer is low and keeps its
  // remaining speed.
  if (!(cur_pos.y > kLowestFingerY)) return;
  CountLaps();
  RotateThis();
}

void RotationManager::CountLaps() {
  if (!boolCountRotations) return;
  // Counter-clockwise turns are negative and skipped, so turning back does not undo progress.
  if (glPrFltDeltaRotation >= 0) glPrFloatRotation += glPrFltDeltaRotation;
  if (glPrFloatRotation >= 360) {
    // The excess carries over: 365 degrees make one lap and leave 5 for the next.
    glPrFloatRotation -= 360;
    --glPrIntCurrentLaps;
    if (glPrIntCurrentLaps <= 0) {
      glPlBoolCanRotate = false;
      startRoutine(EnableSpinForever(kLockSeconds));
    }
  }
}

void RotationManager::RotateThis() {
  // A new press stops any coasting and only records the angle, so the prop does not jump to the
  // finger.
  if (engine::Input::getMouseButtonDown() && glPlBoolCanRotate) {
    glPrFltDeltaRotation = 0;
    glPrFltPreviousRotation = fingerAngle();
    return;
  }
  if (engine::Input::getMouseButton() && glPlBoolCanRotate) {
    glPrFltCurrentRotation = fingerAngle();
    // Angles grow counter-clockwise, so a clockwise finger makes previous - current positive.
    float turn = std::remainder(glPrFltPreviousRotation - glPrFltCurrentRotation, 360.f);
    // The remainder has already taken the short way round: from 10 to 350 degrees, 10 - 350 = -340
    // becomes 20 clockwise.
    if (std::abs(turn) > glPlFltDeltaLimit) turn = std::copysign(glPlFltDeltaLimit, turn);
    glPrFltDeltaRotation = turn;
    glPrFltPreviousRotation = glPrFltCurrentRotation;
    turnProp(glPrFltDeltaRotation);
    return;
  }
  turnProp(glPrFltDeltaRotation);
  float dt = engine::Time::deltaTime();
  // With a reduce of 2 and a frame of 0.1 s, 0.8 of the speed stays. The cap at 1 makes a long
  // frame stop the prop instead of reversing it.
  glPrFltDeltaRotation *= 1 - std::min(1.f, glPlFltDeltaReduce * dt);
}

float RotationManager::fingerAngle() const {
  engine::GameObject& prop = *object_to_be_rotated;
  return angleBetweenPoints(prop.transform().position().xy(), cur_pos.xy());
}

void RotationManager::turnProp(float clockwiseDegrees) {
  engine::Transform& t = object_to_be_rotated->transform();
  engine::Vec3 e = t.localEulerAngles();
  e.z -= clockwiseDegrees;  // Euler z turns counter-clockwise
  t.setLocalEulerAngles(e);
}

// Direction from the first point to the second, from 0 up to but not including 360: straight down
// gives -90, hence 270.
float RotationManager::angleBetweenPoints(engine::Vec2 v2Position1, engine::Vec2 v2Position2) {
  engine::Vec2 d = v2Position2 - v2Position1;
  float degrees = std::atan2(d.y, d.x) * engine::kRad2Deg;
  if (degrees < 0) degrees += 360;
  if (degrees >= 360) degrees -= 360;  // a tiny negative angle rounds up to 360
  return degrees;
}

engine::Routine RotationManager::EnableSpinForever(int intWaitSeconds) {
  co_await engine::wait(static_cast<float>(intWaitSeconds));
  glPlBoolCanRotate = true;
  boolCountRotations = false;
}

void RotationManager::zoom_in() {
  if (!object_to_be_rotated) return;
  engine::Transform& t = object_to_be_rotated->transform();
  engine::Vec3 s = t.localScale();
  // The limit is tested before the step, on x alone, so a scale of 1.95 still grows to 2.05.
  if (s.x < 2) t.setLocalScale({s.x + 0.1f, s.y + 0.1f, 1});
}

void RotationManager::zoom_out() {
  if (!object_to_be_rotated) return;
  engine::Transform& t = object_to_be_rotated->transform();
  engine::Vec3 s = t.localScale();
  if (s.x > 0.5f) t.setLocalScale({s.x - 0.1f, s.y - 0.1f, 1});
}
