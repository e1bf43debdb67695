// The scheduler: the routines and delayed calls of behaviours. The runtime steps it in the
// frame loop (Runtime.h documents when); behaviours reach it through their own
// startRoutine/invoke calls, so game code has no reason to include this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;
class Runtime;

class Scheduler {
 public:
  explicit Scheduler(Runtime& rt);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle startRoutine(Behaviour& owner, Routine routine, std::string name = {});
  void stopRoutine(Behaviour& owner, RoutineHandle handle);
  void stopRoutines(Behaviour& owner, std::string_view name);
  void stopAllRoutines(Behaviour& owner);
  std::size_t runningRoutineCount() const;

  void invoke(Behaviour& owner, std::string_view method, float delay, float period);
  void cancelInvoke(Behaviour& owner, std::string_view method);
  bool isInvoking(const Behaviour& owner, std::string_view method) const;

  // Resumes the routines whose wait is over: the frame's waits, or with `endOfFrame` the
  // routines waiting for the end of the frame.
  void runRoutines(bool endOfFrame);
  void runDelayedCalls();
  // Drops every routine and delayed call (teardown).
  void clear();

 private:
  struct RoutineEntry;
  struct DelayedCall;
  bool resume(RoutineEntry& entry);

  Runtime& rt_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<std::unique_ptr<DelayedCall>> delayed_;
};

}  // namespace engine
