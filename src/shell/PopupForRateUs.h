// The rating pop-up that comes up by itself on every third start of its screen (the 3rd, 6th,
// 9th...), until the player has gone to the store from it. Its rate button opens the store's
// page of this game; its close button hides it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class PopupForRateUs : public engine::Behaviour {
 public:
  // The start count read at this start.
  int ratePopupCount = 0;

  void RateUs();
  void Close();

  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
