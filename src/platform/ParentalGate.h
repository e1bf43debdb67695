// The parental gate: every way out of the game (a link to the browser or the store, the share
// sheet) passes through it first, so that a young child cannot leave the game by chance. The
// game installs the gate it draws (a small sum for a grown-up to answer); pass() then hands the
// action to it and the action runs only once the grown-up has answered. With no gate installed
// (the gate switched off in the settings, or tools and tests that draw nothing) the action runs
// at once.
#pragma once

#include <functional>

namespace platform {

class ParentalGate {
 public:
  class Backend {
   public:
    virtual ~Backend() = default;
    // Asks the grown-up; calls `onPassed` once if, and only if, the answer is right.
    virtual void ask(std::function<void()> onPassed) = 0;
  };

  static void pass(std::function<void()> action);
  // The gate (not owned); null: no gate.
  static void setBackend(Backend* backend);
  static Backend* backend();
};

}  // namespace platform
