// The runtime: time, the frame loop, the systems and the services, and the front door of its
// parts: the scene (engine/Scene.h: objects, activation, destroys, finding), the scheduler
// (engine/Scheduler.h: routines and delayed calls) and the scene library
// (engine/SceneLibrary.h: loading, templates, copies, checking). Game code uses the calls
// here; the parts' own headers are for the engine's classes.
//
// Lifecycle order (tests in tests/engine/LifecycleTest.cpp pin it down):
// - Scene load: every object of the file is created and its fields bound, references are
//   resolved; then, object by object in hierarchy order (parents before children, siblings
//   in order), for each component of an object that is active in the hierarchy: Awake, then
//   OnEnable if the component is enabled. Inactive objects get Awake when first activated.
//   Every call checks the object again first: when a callback switches an object off while
//   a load or an activation goes through it (an OnEnable that closes its own panel), the
//   rest of that object gets no Awake or OnEnable until it is switched on again.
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
// The commit only appends to the store's log (its checkpoints and syncs run on the store's own
// thread); the render draws only the parts of the window that changed and presents nothing
// when nothing did (Renderer.h). Neither changes the order above.
//
// Failure boundary: every call from the runtime into a component (lifecycle, input, trigger,
// button, message, delayed call, routine resume) catches exceptions; the failure is logged
// at error level with the class and the callback, and only that handler ends.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetReader.h"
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
class Scene;
class SceneLibrary;
class Scheduler;

class Runtime {
 public:
  struct Options {
    // Holds scenes/, prefabs/, art/, sounds/, fonts/ and settings.json; empty: paths are read
    // as they are (inside an Android package, the package's assets).
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;  // persistent data folder; empty: in-memory store
    // A settings file over the assets' settings.json (its keys replace theirs); empty: none.
    std::filesystem::path settingsFile;
    bool render = false;             // create a renderer (window or offscreen)
    bool audio = false;              // open the audio device
    bool headless = true;            // no visible window
    int width = 1280, height = 720;  // window size in pixels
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
    first(
        [&](GameObject& o) {
          found = o.getComponent<T>();
          return found != nullptr;
        },
        !includeInactive);
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    first(
        [&](GameObject& o) {
          for (T* t : o.getComponents<T>()) out.push_back(t);
          return false;
        },
        !includeInactive);
    return out;
  }
  // Every object in hierarchy order: the scene's objects first, then the kept ones.
  void visit(const std::function<void(GameObject&)>& fn) const;
  // The first object in that order for which `match` holds; the walk stops at it. With
  // `activeOnly` inactive objects and everything below them are passed over.
  GameObject* first(const std::function<bool(GameObject&)>& match, bool activeOnly) const;
  const std::vector<GameObject*>& roots() const;
  // Routines running now (all behaviours).
  std::size_t runningRoutineCount() const;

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
  // Every read of an asset goes through this (see AssetReader), on the runtime's thread.
  const AssetReader& assets() const { return assets_; }

  // Process-wide state (singletons, shared statics) registers a reset here; it runs when the
  // runtime is torn down so the next runtime starts clean.
  static void onTeardown(std::function<void()> reset);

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

  // ---- the parts, for the engine's own classes ----
  Scene& scene() { return *scene_; }
  const Scene& scene() const { return *scene_; }
  Scheduler& scheduler() { return *scheduler_; }
  SceneLibrary& library() { return *library_; }

 private:
  friend class SceneLibrary;
  // The scene library replaces the scene through these.
  void unloadScene();
  // Called once for every scene that replaces the running one (it counts sceneLoads()).
  void setSceneName(std::string name) {
    sceneName_ = std::move(name);
    ++sceneLoads_;
  }
  void switchSceneIfRequested();

  Options options_;
  AssetReader assets_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SceneLibrary> library_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<platform::PreferenceStore> prefs_;
  // The store while it is being opened (on a thread of its own, as the systems start); taken
  // once, by whichever thread asks first (the app's lifecycle watch may run on another).
  std::future<std::unique_ptr<platform::PreferenceStore>> prefsOpening_;
  std::once_flag prefsTaken_;
  std::unique_ptr<platform::Settings> settings_;

  std::string sceneName_;
  std::uint64_t sceneLoads_ = 0;
  std::optional<std::string> requestedScene_;

  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  std::uint64_t frame_ = 0;
  bool quitRequested_ = false;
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

}  // namespace engine
