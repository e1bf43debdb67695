// The runtime: construction and teardown, the services, time and the frame loop; the
// rest of its calls hand over to the scene, the scheduler and the scene library.
#include "engine/Runtime.h"

#include <stdexcept>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneLibrary.h"
#include "engine/SceneLoader.h"
#include "engine/Scheduler.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"

namespace engine {

namespace {
// Builds the engine's parts, drives them frame by frame and takes them down again. The constructor
// makes the scene, scheduler and library before the systems, and tick() then leads them through
// fixed phases. Scene changes asked for during a frame wait until its destroys are done. The
// pointer below is how free functions and awaiters reach the runtime, so it is set before any part
// is built and cleared after the last teardown hook.
thread_local Runtime* gCurrent = nullptr;

std::vector<std::function<void()>>& teardownHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

// ---------------------------------------------------------------- construction

Runtime::Runtime(Options options) : options_(std::move(options)), assets_(options_.assetsDir) {
  if (gCurrent) throw std::logic_error("a runtime already exists on this thread");
  gCurrent = this;
  if (!options_.clock) options_.clock = std::make_shared<Clock>();
  try {
    scene_ = std::make_unique<Scene>(*this);
    scheduler_ = std::make_unique<Scheduler>(*this);
    library_ = std::make_unique<SceneLibrary>(*this);
    if (options_.dataDir.empty()) {
      prefs_ = platform::PreferenceStore::inMemory();
    } else {
      // Opening the store (SQLite; a new file is synced to disk) needs nothing else of the
      // runtime, so it runs beside the systems' start, whose renderer (the GL driver's start)
      // is by far the longest part. It is in hand before the constructor returns.
      prefsOpening_ = std::async(std::launch::async, [file = options_.dataDir / "prefs.sqlite"] {
        return platform::PreferenceStore::open(file);
      });
    }
    // A folder without settings (a test's fixture) runs with none.
    const char* settingsFile = "settings.json";
    settings_ = std::make_unique<platform::Settings>(
        assets_.exists(settingsFile)
            ? platform::Settings::load(assets_.bytes(settingsFile), assets_.location(settingsFile),
                                       options_.settingsFile)
            : platform::Settings::fromJson(nlohmann::json::object()));
    // Each run answers the internet test as its own settings say, never as the last run did.
    platform::Reachability::configure(*settings_);
    for (const auto& info : Registry::systems()) systems_.push_back(info.factory(*this));
    prefs();  // a store that cannot be opened at all fails the start, as before
  } catch (...) {
    gCurrent = nullptr;
    throw;
  }
}

Runtime::~Runtime() {
  // Objects are destroyed while the scheduler, systems and store still exist, so their last
  // callbacks can use them.
  for (auto& s : systems_) s->onSceneUnload();
  // Every object goes, kept ones included, with their OnDisable and OnDestroy.
  library_->dropMasters();
  scene_->destroyAll();
  scheduler_->clear();
  // All systems get onShutdown before the first is freed; they are then freed in reverse order of
  // creation.
  for (auto& s : systems_) s->onShutdown();
  while (!systems_.empty()) systems_.pop_back();
  if (prefs_) prefs_->commit();
  prefs_.reset();
  // The hooks stay in the list, so they run again at the teardown of each later runtime. What they
  // capture must live as long as the process.
  for (auto& reset : teardownHooks()) reset();
  gCurrent = nullptr;
}

Runtime& Runtime::current() {
  if (!gCurrent) throw std::logic_error("no runtime is running");
  return *gCurrent;
}

Runtime* Runtime::currentOrNull() {
  // Also null on another thread while a runtime exists, since gCurrent is per thread.
  return gCurrent;
}

void Runtime::onTeardown(std::function<void()> reset) {
  teardownHooks().push_back(std::move(reset));
}

platform::PreferenceStore& Runtime::prefs() {
  std::call_once(prefsTaken_, [this] {
    // An in-memory store is already in prefs_ and has no future to wait for. Otherwise the first
    // caller blocks here until the file is open.
    if (!prefs_) prefs_ = prefsOpening_.get();
  });
  return *prefs_;
}
platform::Settings& Runtime::settings() {
  return *settings_;
}
void Runtime::setSettings(std::unique_ptr<platform::Settings> s) {
  // Frees the previous settings, so a reference obtained earlier from settings() must not be kept
  // across this call.
  settings_ = std::move(s);
}
platform::PreferenceStore& prefs() {
  return Runtime::current().prefs();
}

void Runtime::reportFailure(const Component& target, const char* callback, const char* what) {
  platform::log::error("{}.{} failed: {}", target.typeName(), callback, what);
}

// ---------------------------------------------------------------- frame loop

void Runtime::tick(float dt) {
  // Counted first, so a routine that starts waiting during this frame records this frame's number.
  ++frame_;
  unscaledDeltaTime_ = dt;
  // With dt 0.02 and timeScale 0.5, game time advances by 0.01 and unscaled time by 0.02.
  deltaTime_ = dt * timeScale;
  time_ += deltaTime_;
  unscaledTime_ += dt;

  for (auto& s : systems_) s->onPhase(Phase::Input);
  scene_->runStartsAndUpdates();
  scheduler_->runRoutines(false);
  scheduler_->runDelayedCalls();
  for (auto& s : systems_) s->onPhase(Phase::Physics);
  for (auto& s : systems_) s->onPhase(Phase::Tweens);
  for (auto& s : systems_) s->onPhase(Phase::LateUpdate);
  // The end-of-frame pass sees the results of physics and tweens, and runs while objects due for
  // destruction still exist.
  scheduler_->runRoutines(true);
  scene_->processDestroys();
  switchSceneIfRequested();
  // One commit per frame, placed after the destroys and scene switch to include what their
  // callbacks wrote.
  prefs().commit();
  for (auto& s : systems_) s->onPhase(Phase::Render);
}

void Runtime::runFrames(int count, float dt) {
  // quit() doesn't cut a frame short; it is checked before the next one begins.
  for (int i = 0; i < count && !quitRequested_; ++i) tick(dt);
}

void Runtime::pause(bool paused) {
  scene_->pause(paused);
  for (auto& s : systems_) s->onPause(paused);
  // Stores what the pause handlers wrote without waiting for another tick.
  prefs().commit();
}

// ---------------------------------------------------------------- scenes

void Runtime::loadScene(std::string name) {
  // Only noted here; a second request in the same frame replaces the first, so asking for A and
  // then B loads B.
  requestedScene_ = std::move(name);
}

void Runtime::switchSceneIfRequested() {
  if (!requestedScene_) return;
  std::string name = std::move(*requestedScene_);
  // Cleared before loading, so a failing scene isn't tried again every frame and a request made
  // during the load is kept for the next switch.
  requestedScene_.reset();
  try {
    loadSceneNow(name);
  } catch (const std::exception& e) {
    // The frame carries on to its commit and render. A direct call to loadSceneNow() passes the
    // exception to its caller instead.
    platform::log::error("scene {} could not be loaded: {}", name, e.what());
  }
}

void Runtime::unloadScene() {
  // Systems are told first, while the objects they may refer to still exist.
  for (auto& s : systems_) s->onSceneUnload();
  scene_->unloadObjects();
}

void Runtime::loadSceneNow(const std::string& name) {
  library_->loadSceneFile(name);
}

void Runtime::loadSceneDocument(const nlohmann::json& doc, const std::string& name,
                                const std::string& file) {
  library_->loadScene(doc, name, file);
}

std::vector<std::string> Runtime::checkAll() {
  return library_->checkAll();
}

GameObject* Runtime::instantiate(const Prefab& prefab, Transform* parent) {
  return library_->instantiate(prefab, parent);
}

GameObject* Runtime::instantiate(GameObject& original, Transform* parent) {
  return library_->instantiate(original, parent);
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::createObject(std::string name, Transform* parent) {
  return scene_->createObject(std::move(name), parent);
}
void Runtime::destroy(Object* target, float delay) {
  scene_->destroy(target, delay);
}
void Runtime::dontDestroyOnLoad(GameObject& object) {
  scene_->dontDestroyOnLoad(object);
}
GameObject* Runtime::find(std::string_view nameOrPath) const {
  return scene_->find(nameOrPath);
}
GameObject* Runtime::findByPath(std::string_view path) const {
  return scene_->findByPath(path);
}
GameObject* Runtime::findWithTag(std::string_view tag) const {
  return scene_->findWithTag(tag);
}
std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) const {
  return scene_->findAllWithTag(tag);
}
void Runtime::visit(const std::function<void(GameObject&)>& fn) const {
  scene_->visit(fn);
}
GameObject* Runtime::first(const std::function<bool(GameObject&)>& match, bool activeOnly) const {
  return scene_->first(match, activeOnly);
}
const std::vector<GameObject*>& Runtime::roots() const {
  return scene_->roots();
}
std::size_t Runtime::runningRoutineCount() const {
  return scheduler_->runningRoutineCount();
}

}  // namespace engine
