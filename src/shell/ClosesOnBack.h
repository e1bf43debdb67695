// Marks a pop-up that the back key closes: while it is shown (active, and not scaled away to
// nothing) the back key runs its `onBack` calls (the same calls as its close button) instead
// of what the screen's back key does otherwise; a pop-up whose close button is wired from code
// names that button instead (`closeButton`), and the back key clicks it. The screens' back-key
// handlers ask closeTopmost() first, so an open pop-up always closes before the screen goes back or
// offers to quit. The top-most pop-up is the one drawn over the others: the highest canvas order,
// then the last in the hierarchy.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Button;
}

class ClosesOnBack : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> closeButton;
  std::vector<engine::Call> onBack;

  // Whether the pop-up is on screen now.
  bool shown() const;
  // Runs the calls of the top-most shown pop-up; false when none is shown.
  static bool closeTopmost();

  void fields(engine::Fields& f) override;

 private:
  int canvasOrder() const;
};
