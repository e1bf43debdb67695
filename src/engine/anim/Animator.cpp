// Animator states, transitions, pose and events.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SpriteSwappable.h"
#include "engine/Tintable.h"
#include "engine/anim/AnimatorSystem.h"
#include "platform/Log.h"

namespace engine {

SALON_COMPONENT(Animator);

namespace {
// A hitch longer than this many passes of a looping clip sends the events of these only.
constexpr int kMaxPassesPerFrame = 16;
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
  if (system_) system_->leave(*this);
}

// ---------------------------------------------------------------- binding

int Animator::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::compile() {
  // Names become indices and paths become references once, so a frame compares no text.
  const std::string where = gameObject().path();
  compiled_.clear();
  for (const Transition& t : transitions) {
    CompiledTransition c;
    c.from = t.from == "Any" ? -1 : stateIndex(t.from);
    c.to = stateIndex(t.to);
    c.hasExitTime = t.hasExitTime;
    bool usable = (t.from == "Any" || c.from >= 0) && c.to >= 0;
    for (const Condition& cond : t.conditions) {
      int p = parameterIndex(cond.parameter);
      if (p < 0) usable = false;
      c.conditions.emplace_back(static_cast<std::size_t>(std::max(p, 0)), cond.value);
    }
    if (!usable) {
      platform::log::error("Animator on {}: transition {} -> {} names a missing state or parameter",
                           where, t.from, t.to);
      continue;
    }
    compiled_.push_back(std::move(c));
  }

  bindings_.assign(states.size(), {});
  for (std::size_t s = 0; s < states.size(); ++s) {
    auto& curves = states[s].clip.curves;
    bindings_[s].resize(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
      AnimationCurve& curve = curves[i];
      Binding& b = bindings_[s][i];
      std::string problem = curve.prepare();
      if (!problem.empty()) {
        platform::log::error("Animator on {}: state {} curve {}: {}", where, states[s].name, i,
                             problem);
        continue;
      }
      Transform* t = curve.target.empty() ? &transform() : transform().find(curve.target);
      if (!t) {
        platform::log::error("Animator on {}: no child {} to animate", where, curve.target);
        continue;
      }
      b.transform = t;
      using P = AnimationCurve::Property;
      if (curve.property == P::Color || curve.property == P::Alpha) {
        for (auto& c : t->gameObject().components())
          if (auto* tint = dynamic_cast<Tintable*>(c.get())) {
            b.component = c.get();
            b.tintable = tint;
            break;
          }
        if (!b.tintable) {
          platform::log::error("Animator on {}: {} has nothing to tint", where,
                               t->gameObject().path());
          continue;
        }
      } else if (curve.property == P::Sprite) {
        for (auto& c : t->gameObject().components())
          if (auto* swap = dynamic_cast<SpriteSwappable*>(c.get())) {
            b.component = c.get();
            b.swappable = swap;
            break;
          }
        if (!b.swappable) {
          platform::log::error("Animator on {}: {} shows no sprite", where, t->gameObject().path());
          continue;
        }
      }
      b.usable = true;
    }
  }
  compiledFrom_ = transitions.size();
  isCompiled_ = true;
}

void Animator::resetParameters() {
  values_.resize(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) values_[i] = parameters[i].value;
}

void Animator::syncParameters() {
  for (std::size_t i = values_.size(); i < parameters.size(); ++i)
    values_.push_back(parameters[i].value);
  values_.resize(parameters.size());
}

void Animator::rebind() {
  compile();
  resetParameters();
  state_ = -1;
  if (states.empty()) return;
  enter(0);
  applyPose();
}

// ---------------------------------------------------------------- parameters and states

void Animator::setBool(std::string_view name, bool value) {
  int i = parameterIndex(name);
  if (i < 0) {
    platform::log::error("Animator on {} has no parameter {}", gameObject().path(), name);
    return;
  }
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
  return index < values_.size() ? values_[index] != 0 : parameters[index].value;
}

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
  if (length <= 0) return fresh_ ? 0.f : 1.f;
  return static_cast<float>(stateTime_ / length);
}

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
    compile();
    syncParameters();
  }
  if (states.empty()) return;
  if (state_ < 0 || static_cast<std::size_t>(state_) >= states.size()) enter(0);

  for (const CompiledTransition& t : compiled_) {
    if (t.from >= 0 && t.from != state_) continue;
    if (t.from < 0 && t.to == state_) continue;
    if (t.hasExitTime && normalizedTime() < 1) continue;
    bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                             [&](const auto& c) { return (values_.at(c.first) != 0) == c.second; });
    if (holds) {
      enter(t.to);
      break;
    }
  }

  const State& s = states.at(static_cast<std::size_t>(state_));
  const double from = stateTime_;
  const bool fromInclusive = fresh_;
  stateTime_ += static_cast<double>(dt) * std::max(0.f, s.speed);
  fresh_ = false;
  applyPose();
  sendEvents(s, from, stateTime_, fromInclusive);
}

void Animator::applyPose() {
  if (state_ < 0) return;
  const auto si = static_cast<std::size_t>(state_);
  const State& s = states.at(si);
  const double length = s.clip.duration();
  double t = stateTime_;
  if (length <= 0)
    t = 0;
  else if (s.loop)
    t = std::fmod(t, length);
  else
    t = std::min(t, length);
  const auto time = static_cast<float>(t);

  auto& bindings = bindings_.at(si);
  for (std::size_t i = 0; i < s.clip.curves.size() && i < bindings.size(); ++i) {
    Binding& b = bindings[i];
    if (!b.usable) continue;
    Transform* tr = b.transform.get();
    if (!tr) continue;
    const AnimationCurve& curve = s.clip.curves[i];
    float v[4];
    curve.sample(time, v);
    const int n = curve.width();
    using P = AnimationCurve::Property;
    switch (curve.property) {
      case P::Position: {
        Vec3 p = tr->position();
        p = {v[0], v[1], n == 3 ? v[2] : p.z};
        tr->setPosition(p);
        break;
      }
      case P::LocalPosition: {
        Vec3 p = tr->localPosition();
        tr->setLocalPosition({v[0], v[1], n == 3 ? v[2] : p.z});
        break;
      }
      case P::Rotation: {
        Vec3 e = tr->localEulerAngles();
        tr->setLocalEulerAngles(n == 1 ? Vec3{e.x, e.y, v[0]} : Vec3{v[0], v[1], v[2]});
        break;
      }
      case P::Scale: {
        Vec3 sc = tr->localScale();
        tr->setLocalScale({v[0], v[1], n == 3 ? v[2] : sc.z});
        break;
      }
      case P::Color:
        if (b.component) b.tintable->setTint({v[0], v[1], v[2], v[3]});
        break;
      case P::Alpha:
        if (b.component) {
          Color c = b.tintable->tint();
          c.a = v[0];
          b.tintable->setTint(c);
        }
        break;
      case P::Sprite:
        if (b.component) {
          std::size_t k = curve.keyIndexAt(time);
          if (k != b.spriteKey) {
            b.spriteKey = k;
            b.swappable->setSprite(curve.keys.at(k).value.sprite);
          }
        }
        break;
    }
  }
}

void Animator::sendEvents(const State& s, double from, double to, bool fromInclusive) {
  if (s.clip.events.empty()) return;
  const double length = s.clip.duration();
  if (length <= 0) {
    // A clip without length has one moment: its events go once, on entry.
    if (fromInclusive) sendWindow(s, 0, 0, true);
    return;
  }
  if (!s.loop) {
    if (from < length) sendWindow(s, from, std::min(to, length), fromInclusive);
    return;
  }
  // Unwrapped times to passes: the part of each pass covered by this frame.
  double pass = std::floor(from / length);
  double a = from - pass * length, b = to - pass * length;
  bool inclusive = fromInclusive;
  for (int i = 0; i < kMaxPassesPerFrame; ++i) {
    if (b <= length) {
      sendWindow(s, a, b, inclusive);
      return;
    }
    if (!sendWindow(s, a, length, inclusive)) return;
    a = 0;
    b -= length;
    inclusive = true;  // the next pass starts here, and so do its events at 0
  }
}

bool Animator::sendWindow(const State& s, double from, double to, bool fromInclusive) {
  const std::uint64_t entry = entries_;
  // Index loop over the state's own list: an event may reach game code that changes things.
  for (std::size_t i = 0; i < s.clip.events.size(); ++i) {
    const AnimationClip::Event& e = s.clip.events[i];
    const double t = e.t;
    if (!(fromInclusive ? t >= from : t > from) || t > to) continue;
    if (e.target.wasAssigned()) {
      if (GameObject* target = e.target.get())
        target->sendMessage(e.method, e.arg, true);
      else
        platform::log::error("Animator on {}: event {} has lost its target", gameObject().path(),
                             e.method);
    } else {
      gameObject().sendMessage(e.method, e.arg, true);
    }
    // The receiver switched state or rebound: the rest of this pass is no longer playing.
    if (entry != entries_) return false;
  }
  return true;
}

}  // namespace engine
