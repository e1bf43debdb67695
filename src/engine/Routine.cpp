// Routine awaiters. The scheduler (Runtime) points gLeaf at the running entry's innermost
// routine so that awaiting a child routine, and a child's end, can move it.
#include "engine/Routine.h"

#include "engine/Runtime.h"

namespace engine {
namespace detail {
thread_local Routine::Handle* gLeaf = nullptr;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto parent = h.promise().parent;
  if (parent) {
    if (detail::gLeaf) *detail::gLeaf = parent;
    return parent;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  handle_.promise().parent = parent;
  if (detail::gLeaf) *detail::gLeaf = handle_;
  return handle_;
}

Arg Routine::await_resume() {
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  return handle_.promise().value;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& p = h.promise();
  Runtime& rt = Runtime::current();
  p.wait = kind;
  p.frame = rt.frameCount();
  p.condition = std::move(condition);
  switch (kind) {
    case WaitKind::Seconds:
      p.until = rt.time() + amount;
      break;
    case WaitKind::RealSeconds:
      p.until = rt.unscaledTime() + amount;
      break;
    default:
      p.until = 0;
  }
}

}  // namespace engine
