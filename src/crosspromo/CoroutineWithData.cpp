// The routine that runs the wrapped one and keeps its last value.
#include "crosspromo/CoroutineWithData.h"

CoroutineWithData::CoroutineWithData(engine::Behaviour& owner, engine::Routine target)
    : state_(std::make_shared<State>()) {
  state_->target = std::move(target);
  coroutine = owner.startRoutine(run(state_));
}

engine::Routine CoroutineWithData::run(std::shared_ptr<State> state) {
  state->result = co_await state->target;
  state->done = true;
}
