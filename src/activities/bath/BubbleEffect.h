// The bath's bubble spawner: for the first 15 seconds of the scene it sends a burst of
// bubbles every 3 seconds (at 0.2, 3.2, 6.2, 9.2 and 12.2 s). A burst of k bubbles starts them
// at spawn points k, k-1, ..., 1 (spawn point 0 is never used), each drifting slowly towards
// the x of a random spawn point at its own spawn point's height, a short random pause apart.
#pragma once

#include <memory>
#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

class BubbleEffect : public engine::Behaviour {
 public:
  // The spawner that started last; reads null before one starts or once its scene is gone.
  static inline engine::Shared<engine::Ref<BubbleEffect>> Instance{nullptr};

  // Spawn points: index 0 is never used, so the scene needs at least two.
  std::vector<engine::Ref<engine::GameObject>> _SpawnPoint;
  // Bubble templates; each bubble copies one of them, chosen at random.
  std::vector<engine::Prefab> _Bubble_Pref;
  // The picture a bubble shows when it is popped.
  engine::SpriteAsset _KissSprt;

  // Starts the bursts and schedules their end 15 s later.
  void StartBubbleForBathScene();
  // A burst now after 0.2 s, then every 3 s.
  void StartInvoking();
  void StopInvoking();
  // Starts one burst.
  void StarBubbling();
  // One burst: its bubbles one after another, each after a random pause.
  engine::Routine InstantiateBubble();

  // Whether more bubbles may still come: a burst is due or still sending its bubbles.
  bool Bubbling() const;

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<int> burstsUnderWay_ = std::make_shared<int>(0);
};
