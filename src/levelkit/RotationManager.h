// A prop the player spins by circling a finger around it: it follows the finger, coasts and
// slows down when let go, and after a set number of full clockwise laps it stops obeying for
// 22 seconds, then spins freely for good. Scene buttons zoom it in and out.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

class RotationManager : public engine::Behaviour {
 public:
  static inline engine::Shared<engine::Ref<RotationManager>> Instance{nullptr};

  engine::Ref<engine::GameObject> object_to_be_rotated;
  float glPlFltDeltaLimit = 10;       // largest turn per held frame, degrees
  float glPlFltDeltaReduce = 1;       // coasting slow-down rate, per second
  int glPlIntLapsBeforeStopping = 3;  // clockwise laps before the lock
  bool glPlBoolCanRotate = true;      // whether the finger drives the prop (set at start)
  bool _IsRotate = true;              // master switch; while false nothing happens

  float glPrFltDeltaRotation = 0;  // current turn per frame, degrees, positive clockwise
  float glPrFltPreviousRotation = 0;
  float glPrFltCurrentRotation = 0;
  int glPrIntCurrentLaps = 0;
  float glPrFloatRotation = 0;  // clockwise degrees towards the next lap
  bool boolCountRotations = true;
  engine::Vec3 cur_pos;

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

  void zoom_in();
  void zoom_out();
  // Degrees counter-clockwise from +x of the vector from the first point to the second,
  // in [0, 360).
  static float angleBetweenPoints(engine::Vec2 v2Position1, engine::Vec2 v2Position2);
  engine::Routine EnableSpinForever(int intWaitSeconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  void CountLaps();
  void RotateThis();
  float fingerAngle() const;
  void turnProp(float clockwiseDegrees);
};
