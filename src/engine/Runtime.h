// The runtime: owns the scene's objects, runs the frame loop, delivers lifecycle calls,
// runs routines and delayed calls, loads scenes and templates, and holds the services.
//
// Lifecycle order (tests in tests/engine/LifecycleTest.cpp pin it down):
// - Scene load: every object of the file is created and its fields bound, references are
//   resolved; then, object by object in hierarchy order (parents before children, siblings
//   in order), for each component of an object that is active in the hierarchy: Awake, then
//   OnEnable if the component is enabled. Inactive objects get Awake when first activated.
// - Start runs at the beginning of the next Update phase for every enabled behaviour of an
//   active object that has not started, in creation order; then Update for every enabled
//   behaviour of an active object, in creation order.
// - setActive(false) calls OnDisable on every enabled, enabled-called component of the
//   sub-tree that was active, and stops their routines; setActive(true) calls Awake (first
//   time) and OnEnable. setEnabled(false/true) calls OnDisable/OnEnable.
// - destroy() takes effect at the end of the frame (or after its delay): OnDisable (where
//   OnEnable was delivered) then OnDestroy (where Awake was delivered) for every component
//   of the sub-tree, parents first; then the objects are freed and every Ref reads null.
//   Routines and delayed calls of a destroyed behaviour never run again.
// - Delayed calls keep running while their object is inactive or their behaviour disabled,
//   as engines of this kind do; routines do not (deactivation stops them).
//
// Frame order: input -> Start, Update -> routines and delayed calls -> physics and trigger
// callbacks -> tweens -> late update (animators, particles) -> end-of-frame routines ->
// destroys and scene switch -> preference store commit -> render.
//
// Failure boundary: every call from the runtime into a component (lifecycle, input, trigger,
// button, message, delayed call, routine resume) catches exceptions; the failure is logged
// at error level with the class and the callback, and only that handler ends.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/System.h"

namespace platform {
class PreferenceStore;
class Settings;
}  // namespace platform

namespace engine {

struct SceneError;

class Runtime {
 public:
  struct Options {
    std::filesystem::path assetsDir;  // holds scenes/, prefabs/, art/, sounds/
    std::filesystem::path dataDir;    // persistent data folder; empty: in-memory store
    bool render = false;              // create a renderer (window or offscreen)
    bool audio = false;               // open the audio device
    bool headless = true;             // no visible window
    int width = 1280, height = 720;   // window size in pixels
    // The wall clock; null: the device's own.
    std::shared_ptr<const Clock> clock;
  };

  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this thread (there is one at a time); throws when there is none.
  static Runtime& current();
  static Runtime* currentOrNull();

  const Options& options() const { return options_; }
  // The device's wall clock (the one given in the options, or the system's).
  const Clock& clock() const { return *options_.clock; }

  // ---- frames and time ----
  // Runs one frame of `dt` seconds (scaled by timeScale for game time).
  void tick(float dt);
  void runFrames(int count, float dt = 1.f / 60.f);
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frameCount() const { return frame_; }
  float timeScale = 1.f;
  // Sends OnApplicationPause(paused) to every behaviour, and tells the systems.
  void pause(bool paused);
  bool quitRequested() const { return quitRequested_; }
  void quit() { quitRequested_ = true; }

  // ---- scenes ----
  // Replaces the scene at the end of this frame; only objects marked to survive move on.
  void loadScene(std::string name);
  // Loads at once (start-up and tests). Throws SceneError when the file has errors.
  void loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  // Scenes loaded so far (a reload of the same scene counts): a frame that changes it is the
  // new scene's first, which carries its loading.
  std::uint64_t sceneLoads() const { return sceneLoads_; }
  // Loads every scene and template and returns every error found, without running anything.
  std::vector<std::string> checkAll();
  // Builds a scene from a JSON document at once, as if loaded from `file` (tests, tools).
  void loadSceneDocument(const nlohmann::json& doc, const std::string& name,
                         const std::string& file = "<memory>");

  // ---- objects ----
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // Destroys an object (with its sub-tree) or a component at the end of the frame, or after
  // `delay` seconds of game time.
  void destroy(Object* target, float delay = 0);
  // A copy of a template, under `parent` (null: scene root), at its own local transform.
  GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
  // A copy of an object and its sub-tree; references inside the copy point into the copy.
  GameObject* instantiate(GameObject& original, Transform* parent = nullptr);
  void dontDestroyOnLoad(GameObject& object);

  // Finds an active object by name, or by "A/B/C" path from a root.
  GameObject* find(std::string_view nameOrPath) const;
  // Finds any object (active or not) by its path from a root.
  GameObject* findByPath(std::string_view path) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    visit([&](GameObject& o) {
      if (found || (!includeInactive && !o.activeInHierarchy())) return;
      if (T* t = o.getComponent<T>()) found = t;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    visit([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return;
      for (T* t : o.getComponents<T>()) out.push_back(t);
    });
    return out;
  }
  // Every object in hierarchy order: the scene's objects first, then the kept ones.
  void visit(const std::function<void(GameObject&)>& fn) const;
  const std::vector<GameObject*>& roots() const { return roots_; }

  // ---- services ----
  platform::PreferenceStore& prefs();
  platform::Settings& settings();
  void setSettings(std::unique_ptr<platform::Settings> settings);
  template <class S>
  S* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }
  const std::filesystem::path& assetsDir() const { return options_.assetsDir; }
  std::filesystem::path assetPath(const std::string& relative) const {
    return options_.assetsDir / relative;
  }

  // Process-wide state (singletons, shared statics) registers a reset here; it runs when the
  // runtime is torn down so the next runtime starts clean.
  static void onTeardown(std::function<void()> reset);

  // ---- used by the component base classes ----
  RoutineHandle startRoutine(Behaviour& owner, Routine routine, std::string name = {});
  void stopRoutine(Behaviour& owner, RoutineHandle handle);
  void stopRoutines(Behaviour& owner, std::string_view name);
  void stopAllRoutines(Behaviour& owner);
  void invoke(Behaviour& owner, std::string_view method, float delay, float period);
  void cancelInvoke(Behaviour& owner, std::string_view method);
  bool isInvoking(const Behaviour& owner, std::string_view method) const;
  std::size_t runningRoutineCount() const;

  void onActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void onEnabledChanged(Component& component);
  void onComponentAttached(Component& component);

  // Calls `fn` inside the failure boundary, logging "Class.callback: what".
  template <class F>
  void guarded(const Component& target, const char* callback, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      reportFailure(target, callback, e.what());
    } catch (...) {
      reportFailure(target, callback, "unknown exception");
    }
  }
  void reportFailure(const Component& target, const char* callback, const char* what);

 private:
  friend class SceneLoader;
  friend class Transform;
  struct RoutineEntry;
  struct DelayedCall;
  struct PendingDestroy {
    Ref<Object> target;
    double due;
  };

  void runStartsAndUpdates();
  void runRoutines(bool endOfFrame);
  void runDelayedCalls();
  void processDestroys();
  void switchSceneIfRequested();
  void destroyNow(Object* target);
  void destroyObjectTree(GameObject& object);
  void freeObject(GameObject& object);
  void activateTree(GameObject& object);
  void deactivateTree(GameObject& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void refreshActive(GameObject& object, bool parentActive);
  void registerBehaviour(Behaviour& b);
  void unloadScene();
  void detachRoot(GameObject& object);
  void addRoot(GameObject& object);
  bool resumeEntry(RoutineEntry& entry);
  const nlohmann::json& prefabDocument(const std::string& name);
  GameObject* copyTree(GameObject& original, Transform* parent, RemapTable& table);
  GameObject& makeObject(std::string name, Transform* parent);
  void adopt(const std::vector<GameObject*>& roots);
  void discard(const std::vector<GameObject*>& roots);
  void unregisterBehaviour(Behaviour& b);

  Options options_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<platform::PreferenceStore> prefs_;
  std::unique_ptr<platform::Settings> settings_;

  std::unordered_map<std::uint32_t, std::unique_ptr<GameObject>> objects_;  // by slot
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order; null holes compacted each frame
  std::vector<Ref<Behaviour>> startQueue_;
  bool behavioursDirty_ = false;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<std::unique_ptr<DelayedCall>> delayed_;
  std::vector<PendingDestroy> destroys_;

  std::map<std::string, nlohmann::json> prefabCache_;
  std::string sceneName_;
  std::uint64_t sceneLoads_ = 0;
  std::optional<std::string> requestedScene_;
  int sceneId_ = 1;  // id 0 is kept for objects that survive scene loads

  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  std::uint64_t frame_ = 0;
  bool quitRequested_ = false;
  bool inRoutineStep_ = false;
};

// Free functions for behaviour code, on the current runtime.
namespace Time {
inline float deltaTime() {
  return Runtime::current().deltaTime();
}
inline float unscaledDeltaTime() {
  return Runtime::current().unscaledDeltaTime();
}
// The device's local date-time, from the runtime's clock.
inline LocalTime localNow() {
  return Runtime::current().clock().now();
}
inline float time() {
  return static_cast<float>(Runtime::current().time());
}
}  // namespace Time

inline GameObject* find(std::string_view name) {
  return Runtime::current().find(name);
}
inline GameObject* findWithTag(std::string_view tag) {
  return Runtime::current().findWithTag(tag);
}
template <class T>
T* findObjectOfType(bool includeInactive = false) {
  return Runtime::current().findObjectOfType<T>(includeInactive);
}
inline void destroy(Object* target, float delay = 0) {
  Runtime::current().destroy(target, delay);
}
inline GameObject* instantiate(const Prefab& p, Transform* parent = nullptr) {
  return Runtime::current().instantiate(p, parent);
}
inline GameObject* instantiate(GameObject& o, Transform* parent = nullptr) {
  return Runtime::current().instantiate(o, parent);
}
inline void loadScene(std::string name) {
  Runtime::current().loadScene(std::move(name));
}
platform::PreferenceStore& prefs();

// A process-wide value (a static shared field of a game class) that returns to its initial
// value when a runtime is torn down: static inline Shared<int> popup_value{0};
template <class T>
class Shared {
 public:
  explicit Shared(T initial) : initial_(initial), value_(initial) {
    Runtime::onTeardown([this] { value_ = initial_; });
  }
  operator const T&() const { return value_; }
  Shared& operator=(const T& v) {
    value_ = v;
    return *this;
  }
  T& get() { return value_; }
  const T& get() const { return value_; }

 private:
  T initial_;
  T value_;
};

// Delivers the event callbacks of behaviours inside the failure boundary; used by the input
// and physics systems.
struct Dispatch {
  static void mouseDown(Behaviour& b);
  static void mouseDrag(Behaviour& b);
  static void mouseUp(Behaviour& b);
  static void pointerDown(Behaviour& b, const PointerEvent& e);
  static void pointerUp(Behaviour& b, const PointerEvent& e);
  static void drag(Behaviour& b, const PointerEvent& e);
  static void triggerEnter2D(Behaviour& b, Collider2D& other);
  static void triggerExit2D(Behaviour& b, Collider2D& other);
  static void triggerEnter(Behaviour& b, Collider& other);
};

}  // namespace engine
