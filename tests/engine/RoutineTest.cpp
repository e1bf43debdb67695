// Routines, delayed calls, named methods and the failure boundary.
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestComponents.h"
#include "platform/Log.h"

using engine::Routine;

namespace {

// Step in seconds for the tests that call tick() themselves to advance exactly one frame.
constexpr float kDt = 1 / 60.f;

// A behaviour whose routine is supplied by the test.
class Scripted : public engine::Behaviour {
 public:
  // Stored as a member so that the closure outlives go(). A lambda that is itself a coroutine
  // keeps its captures in the closure, not in the coroutine frame, so do not reassign this while
  // such a routine is still running.
  std::function<Routine(Scripted&)> body;
  std::vector<std::string> steps;
  void go() { startRoutine(body(*this)); }
};

class Routines : public ::testing::Test {
 protected:
  // Members initialise in declaration order: rt must exist before it can create obj, and obj
  // before it can take the component. gtest builds a new fixture for each test, so no routines or
  // frame counts carry over.
  engine::Runtime rt{test_support::coreOptions()};
  engine::GameObject& obj = rt.createObject("Obj");
  Scripted& s = obj.addComponent<Scripted>();
};

// Frame (1-based) at which each step ran, for a table of waits.
struct WaitCase {
  const char* name;
  std::function<Routine(Scripted&)> body;
  std::vector<std::string> expected;  // "step@frame"
};

// Both references are kept across suspensions, so the behaviour and the runtime must outlive the
// routine.
Routine secondsThenFrame(Scripted& s, const engine::Runtime& rt) {
  s.steps.push_back("start@" + std::to_string(rt.frameCount()));
  co_await engine::wait(0.25f);
  s.steps.push_back("waited@" + std::to_string(rt.frameCount()));
  co_await engine::nextFrame();
  s.steps.push_back("next@" + std::to_string(rt.frameCount()));
}

TEST_F(Routines, WaitsResumeAtTheRightFrame) {
  // Started before frame 1: 0.25 s at 60 fps is 15 frames later.
  s.body = [this](Scripted& self) { return secondsThenFrame(self, rt); };
  // The body runs up to its first co_await inside this call, before any frame, which is why the
  // first step is recorded at frame 0.
  s.go();
  rt.runFrames(20);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"start@0", "waited@15", "next@16"}));
}

TEST_F(Routines, UntilEndOfFrameAndChildValue) {
  bool open = false;
  engine::Arg childValue;
  std::vector<std::string> order;
  auto child = [&]() -> Routine {
    co_await engine::nextFrame();
    co_yield 42;
  };
  s.body = [&](Scripted&) -> Routine {
    // The inner lambda captures nothing and takes all it needs as parameters, because parameters
    // live in the coroutine frame. The copy of child therefore lasts as long as the routine, while
    // the three references point at locals of the test.
    return [](std::vector<std::string>& order, bool& open, engine::Arg& childValue,
              std::function<Routine()> child) -> Routine {
      co_await engine::until([&] { return open; });
      order.push_back("opened");
      co_await engine::endOfFrame();
      order.push_back("endOfFrame");
      // The value the child yields, 42, becomes the result of awaiting it.
      childValue = co_await child();
      order.push_back("child done");
    }(order, open, childValue, child);
  };
  s.go();
  rt.runFrames(3);
  EXPECT_TRUE(order.empty());
  open = true;
  // A single tick must both pass the condition and reach the end of that same frame, so two
  // entries appear at once.
  rt.tick(kDt);
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "endOfFrame"}));
  rt.runFrames(3);
  EXPECT_EQ(order.back(), "child done");
  EXPECT_EQ(std::get<int>(childValue), 42);
}

TEST_F(Routines, DeactivationStopsForGoodAndDestroyedOwnerNeverResumes) {
  auto& counter = obj.addComponent<TestCounter>();
  counter.startRoutine("Steps");
  rt.runFrames(3);
  EXPECT_EQ(counter.routineSteps, 4);  // once at start, then one per frame
  obj.setActive(false);
  rt.runFrames(3);
  obj.setActive(true);
  rt.runFrames(3);
  EXPECT_EQ(counter.routineSteps, 4) << "a stopped routine does not come back on reactivation";

  // Started afresh so that a live routine exists when its owner is destroyed.
  counter.startRoutine("Steps");
  rt.destroy(&obj);
  rt.runFrames(3);  // must not touch the freed behaviour (AddressSanitizer watches)
  EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

TEST_F(Routines, StopByNameAndInactiveObjectRefusesToStart) {
  auto& counter = obj.addComponent<TestCounter>();
  counter.startRoutine("Steps");
  rt.tick(kDt);
  counter.stopRoutine("Steps");
  rt.runFrames(3);
  // One step at the start and one in the single tick; the three frames after the stop add none.
  EXPECT_EQ(counter.routineSteps, 2);
  // Capturing begins here so that the one line counted below comes from the refused start.
  platform::log::Capture log;
  obj.setActive(false);
  EXPECT_FALSE(counter.startRoutine("Steps"));
  EXPECT_EQ(log.lines().size(), 1u);
}

// A period of 0 selects invoke(), anything above it invokeRepeating(); expectedCalls is the total
// at the end of the row.
struct InvokeCase {
  const char* name;
  float delay, period;
  int frames;
  bool cancelAfter;  // cancel after the frames, then run 60 more
  int expectedCalls;
};

// At 60 fps, 0.5 s falls on frame 30, so 29 frames give no call. The repeating rows are due at 0,
// 0.25, 0.5, 0.75 and 1 s, five calls in 60 frames. Counting the period from the first frame
// instead would push the fifth call to frame 61.
TEST_F(Routines, DelayedCalls) {
  const InvokeCase cases[] = {
      {"once after half a second, not yet", 0.5f, 0, 29, false, 0},
      {"once after half a second", 0.5f, 0, 30, false, 1},
      {"once stays once", 0.5f, 0, 120, false, 1},
      {"repeating every quarter second for one second", 0.f, 0.25f, 60, false, 5},
      {"repeating then cancelled", 0.f, 0.25f, 60, true, 5},
      {"zero delay runs in the first frame", 0.f, 0, 1, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own object and counter, since earlier rows' objects stay in the runtime
    // and the uncancelled repeating call goes on ticking there.
    engine::GameObject& o = rt.createObject(c.name);
    auto& counter = o.addComponent<TestCounter>();
    if (c.period > 0)
      counter.invokeRepeating("Tick", c.delay, c.period);
    else
      counter.invoke("Tick", c.delay);
    rt.runFrames(c.frames);
    if (c.cancelAfter) {
      counter.cancelInvoke("Tick");
      EXPECT_FALSE(counter.isInvoking("Tick"));
      rt.runFrames(60);
    }
    EXPECT_EQ(counter.calls, c.expectedCalls);
  }
}

TEST_F(Routines, DelayedCallOfDestroyedBehaviourIsDropped) {
  auto& counter = obj.addComponent<TestCounter>();
  auto& survivor = rt.createObject("Survivor").addComponent<TestCounter>();
  // Static, so it is reset here in case other tests have raised it. It stands in for
  // counter.calls, which cannot be read once the behaviour is destroyed.
  TestCounter::ticksEverywhere = 0;
  counter.invoke("Tick", 0.1f);
  survivor.invoke("Tick", 0.1f);
  // Must be taken while counter is still alive; it turns false after the destruction.
  engine::Ref<TestCounter> gone(&counter);
  rt.destroy(&counter);
  rt.runFrames(30);  // AddressSanitizer would also catch a call into the freed behaviour
  EXPECT_FALSE(gone);
  EXPECT_EQ(survivor.calls, 1) << "the time for the calls came";
  EXPECT_EQ(TestCounter::ticksEverywhere, 1) << "only the living behaviour was called";
}

TEST_F(Routines, NamedMethodsAndMessages) {
  auto& counter = obj.addComponent<TestCounter>();
  auto& second = obj.addComponent<TestCounter>();
  platform::log::Capture log;
  obj.sendMessage("Add", 3);
  EXPECT_EQ(counter.lastInt, 3);
  EXPECT_EQ(second.lastInt, 3) << "every behaviour with the method receives the message";
  EXPECT_TRUE(counter.call("Say", std::string("hi")));
  EXPECT_EQ(counter.lastText, "hi");
  EXPECT_FALSE(counter.call("Missing"));
  // An argument of the wrong type makes the call return false without running Add, so lastInt
  // stays 3. This and the missing method log one line each, hence two lines below.
  EXPECT_FALSE(counter.call("Add", std::string("not a number")));
  EXPECT_EQ(counter.lastInt, 3);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Routines, ExceptionsEndOnlyTheirHandler) {
  auto& thrower = obj.addComponent<TestThrower>();
  auto& counter = obj.addComponent<TestCounter>();
  counter.invokeRepeating("Tick", 0, 1 / 60.f);
  platform::log::Capture log;
  rt.runFrames(3);
  EXPECT_EQ(thrower.updates, 3);
  // One less than updates, because the first update throws before it gets to this counter.
  EXPECT_EQ(thrower.after, 2) << "the frame after a failure runs normally";
  EXPECT_TRUE(log.containsError("TestThrower.Update failed: first update fails"));
  EXPECT_EQ(counter.calls, 3) << "other behaviours of the same frame go on";
  thrower.call("Boom");
  EXPECT_TRUE(log.containsError("TestThrower.Boom failed: boom"));

  s.body = [](Scripted&) -> Routine {
    // Waiting a frame first makes the throw happen while the runtime resumes the routine in
    // runFrames(), not inside go().
    co_await engine::nextFrame();
    throw std::runtime_error("routine broke");
  };
  s.go();
  rt.runFrames(2);
  EXPECT_EQ(rt.runningRoutineCount(), 0u);
  bool logged = false;
  // The capture already holds the errors from Update and Boom, so all lines are searched for this
  // one.
  for (auto& l : log.lines()) logged |= l.text.find("routine broke") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
