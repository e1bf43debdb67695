// Step routines as C++20 coroutines:
//   Routine Fly() {
//     co_await wait(0.2f);                 // seconds of game time
//     co_await endOfFrame();               // after this frame's tweens, before destruction
//     co_await until([&] { return done; });
//     Arg last = co_await Other();         // runs Other to its end, reads its last value
//     co_yield 3;                          // sets the value an awaiter reads, waits a frame
//   }
// A routine belongs to the behaviour that started it and is resumed only while that
// behaviour's object exists and is active; deactivation or destruction stops it for good.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Arg.h"

namespace engine {

struct RoutineEntry;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    Arg value;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { error = std::current_exception(); }
    // co_yield x: sets the routine's current value and waits one frame.
    template <class T>
    std::suspend_always yield_value(T&& v);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it (from the awaiting one) until it ends.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
  Arg await_resume();

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (scaled by the time scale).
inline detail::WaitAwaiter wait(float seconds) {
  return {WaitKind::Seconds, seconds, {}};
}
// Waits `seconds` of real time, unaffected by the time scale.
inline detail::WaitAwaiter waitRealtime(float seconds) {
  return {WaitKind::RealSeconds, seconds, {}};
}
// Waits until the next frame's routine step.
inline detail::WaitAwaiter nextFrame() {
  return {WaitKind::NextFrame, 0, {}};
}
// Waits until the end of this frame (after physics and tweens, before destruction).
inline detail::WaitAwaiter endOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}};
}
// Waits until `condition` holds; checked once a frame from the next frame on.
inline detail::WaitAwaiter until(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}

template <class T>
std::suspend_always Routine::promise_type::yield_value(T&& v) {
  value = Arg(std::forward<T>(v));
  detail::WaitAwaiter w = nextFrame();
  w.await_suspend(Handle::from_promise(*this));
  return {};
}

// Identifies a running routine so it can be stopped.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
