// Routines (resumed after their wait) and delayed calls (a method by name, once or
// repeating), and the behaviour calls that reach them.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "platform/Log.h"

namespace engine {

namespace detail {
// Steps coroutines and timed method calls on behalf of behaviours. A routine runs at once up to
// its first wait when started; after that runRoutines resumes it once the wait kept in its promise
// is over, while runDelayedCalls calls methods by name when they fall due. Code run from either
// loop may add entries, so both loops go by index and the entries live on the heap. Stopping and
// cancelling only set a flag, and the flagged entries are erased at the end of the next pass. The
// Behaviour methods forward to the scheduler of their runtime.
extern thread_local Routine::Handle* gLeaf;
}

namespace {
// Lets a wait end up to a microsecond early, so that rounding in summed times does not cost a
// whole frame.
constexpr double kTimeEpsilon = 1e-6;
}

// The promise of leaf holds the current wait and leaf is what gets resumed; top tells when the
// whole routine is done and carries its error.
struct Scheduler::RoutineEntry {
  Ref<Behaviour> owner;
  Routine top;
  Routine::Handle leaf;
  std::string name;
  std::uint64_t id = 0;
  bool stopped = false;
};

// A call is due on game time; a period of 0 or less means it runs once.
struct Scheduler::DelayedCall {
  Ref<Behaviour> owner;
  std::string method;
  double due = 0;
  float period = 0;
  bool cancelled = false;
};

Scheduler::Scheduler(Runtime& rt) : rt_(rt) {}
Scheduler::~Scheduler() = default;

// Destroys the entries at once instead of flagging them, so it must not be called from inside a
// routine: resume still uses the entry after the step.
void Scheduler::clear() {
  routines_.clear();
  delayed_.clear();
}

// ---------------------------------------------------------------- routines

RoutineHandle Scheduler::startRoutine(Behaviour& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    platform::log::error("{}: routine {} not started, {} is inactive", owner.typeName(), name,
                         owner.gameObject().path());
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = &owner;
  // The handle is read before the routine is moved into the entry.
  entry->leaf = routine.handle();
  entry->top = std::move(routine);
  entry->name = std::move(name);
  entry->id = nextRoutineId_++;
  // Taken before the push and still valid if the first step starts more routines and the vector
  // grows, since only the pointers move.
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  resume(e);
  // A routine that ended or was stopped within its first step has nothing left to stop, so its
  // handle gets id 0, which no entry has.
  return {e.stopped ? 0 : e.id};
}

bool Scheduler::resume(RoutineEntry& e) {
  // Saved and restored because a running routine can start another, which enters resume again.
  Routine::Handle* previous = detail::gLeaf;
  detail::gLeaf = &e.leaf;
  // A copy, since the running code can change e.leaf through gLeaf.
  Routine::Handle h = e.leaf;
  // Only a wait set during this step may count afterwards; None is never ready in runRoutines.
  h.promise().wait = WaitKind::None;
  h.resume();
  detail::gLeaf = previous;
  if (e.top.done()) {
    // The stored error is rethrown inside guarded so that it is handled like one from any other
    // callback; with the owner gone it is dropped.
    if (auto error = e.top.handle().promise().error) {
      std::string callback = "routine " + e.name;
      if (Behaviour* b = e.owner.get()) {
        rt_.guarded(*b, callback.c_str(), [&] { std::rethrow_exception(error); });
      }
    }
    e.stopped = true;
  }
  return !e.stopped;
}

void Scheduler::runRoutines(bool endOfFrame) {
  const std::uint64_t frame = rt_.frameCount();
  const double time = rt_.time(), unscaledTime = rt_.unscaledTime();
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped) continue;
    Behaviour* owner = e.owner.get();
    // An inactive owner ends the routine for good; activating the object again does not bring it
    // back.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      e.stopped = true;
      continue;
    }
    auto& p = e.leaf.promise();
    bool ready = false;
    if (endOfFrame) {
      ready = p.wait == WaitKind::EndOfFrame;
    } else {
      switch (p.wait) {
        case WaitKind::NextFrame:
          // With p.frame at 10 the routine is ready in frame 11, not again in frame 10.
          ready = frame > p.frame;
          break;
        case WaitKind::Seconds:
          ready = time + kTimeEpsilon >= p.until;
          break;
        case WaitKind::RealSeconds:
          ready = unscaledTime + kTimeEpsilon >= p.until;
          break;
        // The condition is game code, so it runs guarded, and ready stays false unless it returns
        // true.
        case WaitKind::Until:
          if (frame > p.frame)
            rt_.guarded(*owner, "routine condition", [&] { ready = p.condition(); });
          break;
        default:
          break;
      }
    }
    if (ready) resume(e);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; });
}

// Only flags the entry, as it may be the routine now running, whose coroutine must outlive the
// step. The owner must match too, so a handle passed to another behaviour stops nothing.
void Scheduler::stopRoutine(Behaviour& owner, RoutineHandle handle) {
  for (auto& e : routines_)
    if (e->id == handle.id && e->owner == &owner) e->stopped = true;
}

// An empty name matches the routines started without one, whereas in cancelInvoke it matches every
// call of the owner.
void Scheduler::stopRoutines(Behaviour& owner, std::string_view name) {
  for (auto& e : routines_)
    if (e->owner == &owner && e->name == name) e->stopped = true;
}

void Scheduler::stopAllRoutines(Behaviour& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner) e->stopped = true;
}

std::size_t Scheduler::runningRoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::invoke(Behaviour& owner, std::string_view method, float delay, float period) {
  auto call = std::make_unique<DelayedCall>();
  call->owner = &owner;
  call->method = std::string(method);
  // A negative delay counts as 0. A call added by another delayed call can still run in the same
  // pass.
  call->due = rt_.time() + std::max(0.f, delay);
  call->period = period;
  delayed_.push_back(std::move(call));
}

void Scheduler::cancelInvoke(Behaviour& owner, std::string_view method) {
  for (auto& c : delayed_)
    if (c->owner == &owner && (method.empty() || c->method == method)) c->cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view method) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& c) {
    return !c->cancelled && c->owner.get() == &owner && (method.empty() || c->method == method);
  });
}

void Scheduler::runDelayedCalls() {
  const double time = rt_.time();
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    DelayedCall& c = *delayed_[i];
    if (c.cancelled) continue;
    Behaviour* owner = c.owner.get();
    if (!owner) {
      c.cancelled = true;
      continue;
    }
    if (time + kTimeEpsilon < c.due) continue;
    // The entry is updated before the call, so the method can cancel its own repetition. The next
    // time counts from the old due time and does not drift: due 1.0 with period 0.5, run at 1.02,
    // gives 1.5. After a long frame it catches up by one call per pass.
    if (c.period > 0)
      c.due += c.period;
    else
      c.cancelled = true;
    std::string method = c.method;  // the call may add delayed calls and move the vector
    owner->call(method);
  }
  std::erase_if(delayed_, [](const std::unique_ptr<DelayedCall>& c) { return c->cancelled; });
}

// ---------------------------------------------------------------- behaviour calls

RoutineHandle Behaviour::startRoutine(Routine routine) {
  return gameObject().runtime().scheduler().startRoutine(*this, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(std::string_view name, const Arg& arg) {
  const Methods::Starter* starter = Methods::of(*this).findRoutine(name);
  if (!starter) {
    platform::log::error("{} has no routine {}", typeName(), name);
    return {};
  }
  Routine r;
  // guarded takes a C string, and a string_view need not end in a null character.
  std::string n(name);
  Runtime& rt = gameObject().runtime();
  rt.guarded(*this, n.c_str(), [&] { r = (*starter)(*this, arg); });
  return rt.scheduler().startRoutine(*this, std::move(r), n);
}

void Behaviour::stopRoutine(RoutineHandle handle) {
  gameObject().runtime().scheduler().stopRoutine(*this, handle);
}
void Behaviour::stopRoutine(std::string_view name) {
  gameObject().runtime().scheduler().stopRoutines(*this, name);
}
void Behaviour::stopAllRoutines() {
  gameObject().runtime().scheduler().stopAllRoutines(*this);
}
void Behaviour::invoke(std::string_view method, float delay) {
  gameObject().runtime().scheduler().invoke(*this, method, delay, 0);
}
void Behaviour::invokeRepeating(std::string_view method, float firstDelay, float period) {
  gameObject().runtime().scheduler().invoke(*this, method, firstDelay, period);
}
void Behaviour::cancelInvoke(std::string_view method) {
  gameObject().runtime().scheduler().cancelInvoke(*this, method);
}
void Behaviour::cancelInvoke() {
  gameObject().runtime().scheduler().cancelInvoke(*this, {});
}
bool Behaviour::isInvoking(std::string_view method) const {
  return gameObject().runtime().scheduler().isInvoking(*this, method);
}

}  // namespace engine
