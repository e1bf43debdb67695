// The animator's playback: binding each state's curves to their targets once (names to
// indices, paths to references), putting a state's pose on at a time, and sending the
// events a step passed over, each once per pass.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/SpriteSwappable.h"
#include "engine/Tintable.h"
#include "engine/anim/Animator.h"
#include "platform/Log.h"

namespace engine {

namespace {
// A hitch longer than this many passes of a looping clip sends the events of these only.
constexpr int kMaxPassesPerFrame = 16;
}  // namespace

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

// ---------------------------------------------------------------- pose and events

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
