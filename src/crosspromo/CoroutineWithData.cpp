// The routine that runs the wrapped one and keeps its last value.
#include "crosspromo/CoroutineWithData.h"

CoroutineWithData::CoroutineWithData(engine::Behaviour& owner, engine::Routine target)
    : state_(std::make_shared<State>()) {
  state_->target = std::move(target);
  coroutine = owner.startRoutine(state_->run(state_));
}

engine::Routine CoroutineWithData::State::run(std::shared_ptr<State> self) {
  // `self` keeps the state alive for as long as this routine may still write into it.
  self->result = co_await self->target;
  self->done = true;
}
