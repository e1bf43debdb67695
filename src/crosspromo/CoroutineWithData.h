// Runs a step routine on an owner behaviour and keeps the last value it produced, so that a
// caller can wait for it and then read its outcome:
//   CoroutineWithData cd(*this, downloadImage(i));
//   co_await cd.wait();
//   bool ok = cd.resultAs<bool>();
// The outcome lives in state shared by the caller and the running routine, so a caller that is
// stopped first leaves nothing for the routine to write into.
#pragma once

#include <memory>

#include "engine/Arg.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

class CoroutineWithData {
 public:
  CoroutineWithData(engine::Behaviour& owner, engine::Routine target);

  // The handle of the running routine.
  engine::RoutineHandle coroutine;

  bool done() const { return state_->done; }
  // The last value the routine produced (nothing before it produced one).
  const engine::Arg& result() const { return state_->result; }
  template <class T>
  T resultAs(T fallback = {}) const {
    T out = fallback;
    return engine::argAs<T>(state_->result, out) ? out : fallback;
  }
  // Waits until the routine has ended.
  auto wait() const {
    return engine::until([s = state_] { return s->done; });
  }

 private:
  struct State {
    engine::Routine target;
    engine::Arg result;
    bool done = false;
    // A member, not a free function: clang's coverage build (the fuzz preset) cannot compile
    // a coroutine that is a free or static function.
    engine::Routine run(std::shared_ptr<State> self);
  };

  std::shared_ptr<State> state_;
};
