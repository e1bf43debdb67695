// Behaviours used by the runtime's tests: a lifecycle recorder, a component with one field
// of every kind, one that throws, and a counter with named methods.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "support/Pointer.h"

namespace test_support {
// One line per lifecycle call, "Name.Callback", in the order they came.
std::vector<std::string>& journal();
}  // namespace test_support

class TestRecorder : public engine::Behaviour {
 public:
  // Off by default, so a recorder left running for many frames doesn't fill the journal; the other
  // hooks log whatever this is set to.
  bool updates = false;
  void fields(engine::Fields& f) override { f("updates", updates); }

 protected:
  void Awake() override { log("Awake"); }
  void OnEnable() override { log("OnEnable"); }
  void Start() override { log("Start"); }
  void Update() override {
    if (updates) log("Update");
  }
  void OnDisable() override { log("OnDisable"); }
  void OnDestroy() override { log("OnDestroy"); }

 private:
  void log(const char* what);
};

class TestFields : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  engine::Vec3 where;
  engine::Color tint;
  std::vector<int> numbers;
  engine::Ref<engine::GameObject> other;
  engine::Ref<engine::Transform> otherTransform;
  // Refers to the class's own type, so a template can point a component at itself and a test can
  // check that a copy's peer is the copy.
  engine::Ref<TestFields> peer;
  std::vector<engine::Ref<engine::GameObject>> list;
  engine::Prefab prefab;
  engine::Call onTap;
  void fields(engine::Fields& f) override {
    f("count", count);
    f("speed", speed);
    f("flag", flag);
    f("label", label);
    f("where", where);
    f("tint", tint);
    f("numbers", numbers);
    f("other", other);
    f("otherTransform", otherTransform);
    f("peer", peer);
    f("list", list);
    f("prefab", prefab);
    f("onTap", onTap);
  }
};

class TestThrower : public engine::Behaviour {
 public:
  int updates = 0;
  int after = 0;
  void methods(engine::Methods& m) override { m("Boom", &TestThrower::Boom); }
  void Boom() { throw std::runtime_error("boom"); }

 protected:
  void Update() override {
    ++updates;
    // Only the first call throws, after updates is raised and before after is. Three calls leave
    // updates at 3 and after at 2, which shows both that the failure happened and that later
    // frames still ran.
    if (updates == 1) throw std::runtime_error("first update fails");
    ++after;
  }
};

class TestCounter : public engine::Behaviour {
 public:
  int calls = 0;
  // Ticks of every counter, freed ones included, for tests that must see a call not happen.
  static inline int ticksEverywhere = 0;
  int lastInt = 0;
  std::string lastText;
  int routineSteps = 0;
  void methods(engine::Methods& m) override {
    m("Tick", &TestCounter::Tick);
    m("Add", &TestCounter::Add);
    m("Say", &TestCounter::Say);
    m("Steps", &TestCounter::Steps);
  }
  void Tick() {
    ++calls;
    // Nothing here sets this back to zero, so a test should compare it with a value read
    // beforehand, not with a fixed number.
    ++ticksEverywhere;
  }
  // Adds up where Say overwrites: Add(2) and then Add(3) leave 5.
  void Add(int n) { lastInt += n; }
  void Say(std::string s) { lastText = std::move(s); }
  engine::Routine Steps() {
    for (;;) {
      ++routineSteps;
      // Hands control back until the next frame; without it the endless loop would hang the
      // caller. The routine has no end of its own.
      co_await engine::nextFrame();
    }
  }
};
