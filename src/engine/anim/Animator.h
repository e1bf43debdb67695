// A state machine of keyframed clips driven by bool parameters, as the game's buttons and
// panels use ("Open" and "Close" on a toggle). In scene files:
//   {"type": "Animator",
//    "parameters": [{"name": "Open", "default": false}, {"name": "Close", "default": false}],
//    "states": [{"name": "Closed", "clip": {...}}, {"name": "Opened", "clip": {...}, "loop": false,
//    "speed": 1}], "transitions": [{"from": "Any", "to": "Opened", "conditions": [{"parameter":
//    "Open", "value": true}]},
//                    {"from": "Opened", "to": "Idle", "hasExitTime": true}]}
// The first state is the default. Clips are inline (AnimationClip.h); states do not loop
// unless "loop" says so.
//
// Each frame, in the late-update phase with game time, AnimatorSystem evaluates the
// transitions in their order (the first whose conditions hold is taken; "Any" never re-enters
// the state it is in; hasExitTime waits for the end of the clip's pass), advances the state's
// time, applies the pose and then sends the events passed, each once per pass. A disabled
// animator, or one on an inactive object, holds the pose it reached and keeps its state;
// rebind() starts over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorSystem;
class Tintable;
class SpriteSwappable;

class Animator : public Component {
 public:
  struct State {
    std::string name;
    AnimationClip clip;
    bool loop = false;
    float speed = 1;
    void fields(Fields& f);
  };
  struct Parameter {
    std::string name;
    bool value = false;  // the default; "default" in scene files
    void fields(Fields& f);
  };
  struct Condition {
    std::string parameter;
    bool value = true;
    void fields(Fields& f);
  };
  struct Transition {
    std::string from = "Any";
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    void fields(Fields& f);
  };

  std::vector<State> states;
  std::vector<Parameter> parameters;
  std::vector<Transition> transitions;

  void fields(Fields& f) override;

  // Parameters by name; an unknown name is logged and reads false.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  // Jumps to a state, at its start; returns false (and logs) for an unknown name.
  bool play(std::string_view state);
  // Name of the state playing; empty when the animator has no states.
  const std::string& currentState() const;
  // Time in the state over the clip's length: its whole part counts finished passes.
  float normalizedTime() const;
  // Binds targets again and restarts from the first state with default parameters, putting
  // the first state's starting pose on at once.
  void rebind();

  // Advances by `dt` seconds; called by AnimatorSystem.
  void update(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  struct Binding {
    Ref<Transform> transform;
    Ref<Component> component;  // the Tintable or SpriteSwappable, for colour and sprite curves
    Tintable* tintable = nullptr;
    SpriteSwappable* swappable = nullptr;
    std::size_t spriteKey = SIZE_MAX;  // the sprite key last put on, so it is set once per key
    bool usable = false;
  };
  struct CompiledTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<std::pair<std::size_t, bool>> conditions;  // parameter index, value wanted
    bool hasExitTime = false;
  };

  void compile();
  void resetParameters();
  void syncParameters();  // new parameters start at their defaults
  void enter(int state);
  void applyPose();
  void sendEvents(const State& s, double from, double to, bool fromInclusive);
  bool sendWindow(const State& s, double from, double to, bool fromInclusive);
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;

  std::vector<std::vector<Binding>> bindings_;  // per state, per curve
  std::vector<CompiledTransition> compiled_;
  std::size_t compiledFrom_ = 0;  // transitions.size() when compiled
  std::vector<char> values_;
  bool isCompiled_ = false;
  int state_ = -1;
  double stateTime_ = 0;  // seconds of clip time since the state was entered
  bool fresh_ = true;     // the state was just entered: events at its very start are due
  std::uint64_t entries_ =
      0;  // counts state entries, so an event that switches state ends the pass
  AnimatorSystem* system_ = nullptr;
  std::size_t systemIndex_ = 0;
};

}  // namespace engine
