// The animator as a controller: its fields, parameters, states and transitions, and the
// frame step that picks the state and advances its time. Binding the clips to their targets,
// putting the pose on and sending events is playback (AnimatorPlayback.cpp).
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/anim/AnimatorSystem.h"
#include "platform/Log.h"

namespace engine {

// Runs a small state machine whose states each play a clip. Loading checks the names that link the
// lists, and Awake compiles them and enters the first state. After that each update() takes at
// most one transition, advances the state's time, puts the pose on and sends the events passed.
// enter() is the single way into a state, whether from a transition, play() or rebind(), so that
// time, first-frame flag and sprite keys are reset together.
SALON_COMPONENT(Animator);

namespace {
// currentState() returns a reference, so its "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
}  // namespace

void Animator::State::fields(Fields& f) {
  f("name", name);
  f("clip", clip);
  f("loop", loop);
  f("speed", speed);
}

void Animator::Parameter::fields(Fields& f) {
  f("name", name);
  f("default", value);
}

void Animator::Condition::fields(Fields& f) {
  f("parameter", parameter);
  f("value", value);
}

void Animator::Transition::fields(Fields& f) {
  f("from", from);
  f("to", to);
  f("conditions", conditions);
  f("hasExitTime", hasExitTime);
}

void Animator::fields(Fields& f) {
  f("parameters", parameters);
  f("states", states);
  f("transitions", transitions);
  if (f.mode() != Fields::Mode::Read) return;

  // Names that point across the lists are checked here, once all three are read.
  isCompiled_ = false;
  auto hasState = [&](const std::string& n) {
    return std::any_of(states.begin(), states.end(), [&](const State& s) { return s.name == n; });
  };
  auto hasParameter = [&](const std::string& n) {
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](const Parameter& p) { return p.name == n; });
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    std::string at = "states[" + std::to_string(i) + "].name";
    if (states[i].name.empty()) f.error(at, "every state needs a name");
    // Only earlier entries are compared, so the error lands on the later of two equal names.
    for (std::size_t k = 0; k < i; ++k)
      if (states[k].name == states[i].name) f.error(at, "a second state named " + states[i].name);
  }
  for (std::size_t i = 0; i < parameters.size(); ++i)
    for (std::size_t k = 0; k < i; ++k)
      if (parameters[k].name == parameters[i].name)
        f.error("parameters[" + std::to_string(i) + "].name",
                "a second parameter named " + parameters[i].name);
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const Transition& t = transitions[i];
    std::string at = "transitions[" + std::to_string(i) + "]";
    // "Any" is accepted as a source without a state of that name, but the destination must be a
    // real state.
    if (t.from != "Any" && !hasState(t.from)) f.error(at + ".from", "no state named " + t.from);
    if (!hasState(t.to)) f.error(at + ".to", "no state named " + t.to);
    for (std::size_t c = 0; c < t.conditions.size(); ++c)
      if (!hasParameter(t.conditions[c].parameter))
        f.error(at + ".conditions[" + std::to_string(c) + "].parameter",
                "no parameter named " + t.conditions[c].parameter);
  }
}

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
  compile();
  resetParameters();
  if (!states.empty()) enter(0);
}

void Animator::OnEnable() {
  if (auto* s = gameObject().runtime().system<AnimatorSystem>()) s->join(*this);
}

void Animator::OnDisable() {
  // Leaves through the stored pointer, so an animator that holds no system has nothing to do here.
  if (system_) system_->leave(*this);
}

void Animator::rebind() {
  compile();
  resetParameters();
  // Cleared first, so that with no states left currentState() is empty instead of naming an old
  // index.
  state_ = -1;
  if (states.empty()) return;
  enter(0);
  // Shows the start of the first state at once, without waiting for the next update().
  applyPose();
}

// ---------------------------------------------------------------- parameters and states

void Animator::setBool(std::string_view name, bool value) {
  int i = parameterIndex(name);
  if (i < 0) {
    platform::log::error("Animator on {} has no parameter {}", gameObject().path(), name);
    return;
  }
  // The index comes from the parameter list, which may have grown since the values were last
  // matched to it; they are brought in line before the write.
  syncParameters();
  values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
  int i = parameterIndex(name);
  if (i < 0) {
    platform::log::error("Animator on {} has no parameter {}", gameObject().path(), name);
    return false;
  }
  auto index = static_cast<std::size_t>(i);
  // A const read cannot sync the values, so a parameter that has none yet answers with its
  // default.
  return index < values_.size() ? values_[index] != 0 : parameters[index].value;
}

// Playing the current state restarts it. An unknown name leaves the running state alone, and the
// new pose appears at the next update().
bool Animator::play(std::string_view name) {
  int i = stateIndex(name);
  if (i < 0) {
    platform::log::error("Animator on {} has no state {}", gameObject().path(), name);
    return false;
  }
  if (!isCompiled_) compile();
  enter(i);
  return true;
}

const std::string& Animator::currentState() const {
  if (state_ < 0 || static_cast<std::size_t>(state_) >= states.size()) return kNoState;
  return states[static_cast<std::size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (state_ < 0 || static_cast<std::size_t>(state_) >= states.size()) return 0;
  float length = states[static_cast<std::size_t>(state_)].clip.duration();
  // A clip without length counts as unfinished until its first update() and finished afterwards,
  // so an exit-time transition out of it still lets it be applied once. For other clips the result
  // can pass 1: 0.75 s into a 0.5 s clip gives 1.5.
  if (length <= 0) return fresh_ ? 0.f : 1.f;
  return static_cast<float>(stateTime_ / length);
}

// The index must be valid; callers check it. The fresh flag makes the next update() count events
// at time 0.
void Animator::enter(int state) {
  state_ = state;
  stateTime_ = 0;
  fresh_ = true;
  ++entries_;
  // A state entered again puts its sprite keys on again.
  if (static_cast<std::size_t>(state) < bindings_.size())
    for (Binding& b : bindings_[static_cast<std::size_t>(state)]) b.spriteKey = SIZE_MAX;
}

// ---------------------------------------------------------------- frame

void Animator::update(float dt) {
  // Lists filled in by code after Awake (an animator added to an object at run time) are
  // picked up here; the values of parameters already known are kept.
  if (!isCompiled_ || bindings_.size() != states.size() || compiledFrom_ != transitions.size() ||
      values_.size() != parameters.size()) {
    // Only list sizes are compared, so an edit that keeps every count is not noticed here;
    // rebind() compiles regardless.
    compile();
    syncParameters();
  }
  if (states.empty()) return;
  // Covers an animator that had no states at Awake and a list that has since become shorter,
  // before the index is used below.
  if (state_ < 0 || static_cast<std::size_t>(state_) >= states.size()) enter(0);

  // The first transition that holds wins, so their order is their priority, and the break prevents
  // a chain of changes within one frame.
  for (const CompiledTransition& t : compiled_) {
    if (t.from >= 0 && t.from != state_) continue;
    // A negative source matches every state except the destination itself; otherwise the state
    // would restart each frame while its conditions hold.
    if (t.from < 0 && t.to == state_) continue;
    // Tests the time reached by earlier frames, so a clip that ends during this step can leave at
    // the next one.
    if (t.hasExitTime && normalizedTime() < 1) continue;
    // An empty condition list holds, so a transition with only an exit time fires as soon as the
    // clip has finished.
    bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                             [&](const auto& c) { return (values_.at(c.first) != 0) == c.second; });
    if (holds) {
      enter(t.to);
      break;
    }
  }

  // Looked up after the transitions, so a state entered just now already advances by this frame's
  // time.
  const State& s = states.at(static_cast<std::size_t>(state_));
  const double from = stateTime_;
  const bool fromInclusive = fresh_;
  // A negative speed counts as 0 and holds the pose. With dt 0.1 and speed 2, the first step
  // covers 0 to 0.2 including its start, and the next runs from 0.2 without it, so no event is due
  // twice.
  stateTime_ += static_cast<double>(dt) * std::max(0.f, s.speed);
  fresh_ = false;
  applyPose();
  // Comes last because a receiving method may call play(): clearing the fresh flag after that
  // would undo part of the new entry.
  sendEvents(s, from, stateTime_, fromInclusive);
}

}  // namespace engine
