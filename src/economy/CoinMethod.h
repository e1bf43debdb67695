// The behaviour of a big coin of the level-complete pop-up (on the first child of the big
// coin template): once landed it idles with one of five small effects picked at random, and a
// tap bursts it into a coin flight and a star flight.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Routine.h"

class CoinMethod : public engine::Behaviour {
 public:
  void AssignEffect();
  void CoinBehave1();
  void CoinBehave2();
  void CoinBehave3();
  void CoinBehave4();
  void CoinBehave5();
  // The tap, bound in the template. A coin bursts once: later taps on it do nothing.
  engine::Routine DestroyCoin();

  void methods(engine::Methods& m) override;

 private:
  bool burst_ = false;
};
