// The clock and the single shared instance of the daily calendar. The clock starts at the
// device's local date-time, moves on with the unscaled frame time (so a paused game time or a
// slowed one does not hold the calendar back) and is read again from the device when the
// application comes back from a pause, when the frames may have stopped for hours.
#pragma once

#include <cmath>
#include <string>

#include "engine/LocalTime.h"
#include "engine/Runtime.h"
#include "shell/Listeners.h"

template <class T>
class DailyRewardsCore : public engine::Behaviour {
 public:
  // The calendar's clock.
  engine::LocalTime now;
  // Told once the calendar has started: (failed, message).
  Listeners<bool, const std::string&> onInitialize;

  // The first calendar of the scene; a calendar on a new object when the scene has none.
  static T& Instance() {
    if (T* found = instance_.get().get()) return *found;
    if (T* inScene = engine::findObjectOfType<T>(true)) {
      instance_ = engine::Ref<T>(inScene);
      return *inScene;
    }
    T& made = engine::Runtime::current().createObject(T::kObjectName).template addComponent<T>();
    instance_ = engine::Ref<T>(&made);
    return made;
  }

  bool initialized() const { return initialized_; }

 protected:
  void Awake() override {
    if (!instance_.get().get()) instance_ = engine::Ref<T>(static_cast<T*>(this));
  }
  void Start() override { now = engine::Time::localNow(); }
  void Update() override {
    now += engine::LocalTime::Ticks{static_cast<engine::LocalTime::Ticks::rep>(
        std::llround(static_cast<double>(engine::Time::unscaledDeltaTime()) * 1e7))};
  }
  void OnApplicationPause(bool paused) override {
    if (!paused) now = engine::Time::localNow();
  }
  void OnDestroy() override {
    if (instance_.get().get() == static_cast<T*>(this)) instance_ = engine::Ref<T>(nullptr);
  }
  void reportInitialized(bool failed, const std::string& message) {
    initialized_ = true;
    onInitialize.notify(failed, message);
  }

 private:
  static inline engine::Shared<engine::Ref<T>> instance_{nullptr};
  bool initialized_ = false;
};
