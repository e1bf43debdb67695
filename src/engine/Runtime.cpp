// The runtime: object ownership, lifecycle delivery, the frame loop, routines, delayed calls,
// destruction and scene switching. See Runtime.h for the documented order.
#include "engine/Runtime.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "platform/Excerpt.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"

namespace engine {

namespace detail {
extern thread_local Routine::Handle* gLeaf;
}

namespace {
thread_local Runtime* gCurrent = nullptr;
constexpr double kTimeEpsilon = 1e-6;

std::vector<std::function<void()>>& teardownHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

void collectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) collectTree(c->gameObject(), out);
}
}  // namespace

struct Runtime::RoutineEntry {
  Ref<Behaviour> owner;
  Routine top;
  Routine::Handle leaf;
  std::string name;
  std::uint64_t id = 0;
  bool stopped = false;
};

struct Runtime::DelayedCall {
  Ref<Behaviour> owner;
  std::string method;
  double due = 0;
  float period = 0;
  bool cancelled = false;
};

// ---------------------------------------------------------------- construction

Runtime::Runtime(Options options) : options_(std::move(options)) {
  if (gCurrent) throw std::logic_error("a runtime already exists on this thread");
  gCurrent = this;
  if (!options_.clock) options_.clock = std::make_shared<Clock>();
  if (options_.assetsDir.empty())
    options_.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
  try {
    if (options_.dataDir.empty()) {
      prefs_ = platform::PreferenceStore::inMemory();
    } else {
      prefs_ = platform::PreferenceStore::open(options_.dataDir / "prefs.sqlite");
    }
    auto settingsFile = options_.assetsDir / "settings.json";
    settings_ = std::make_unique<platform::Settings>(
        std::filesystem::exists(settingsFile)
            ? platform::Settings::load(settingsFile)
            : platform::Settings::fromJson(nlohmann::json::object()));
    for (const auto& info : Registry::systems()) systems_.push_back(info.factory(*this));
  } catch (...) {
    gCurrent = nullptr;
    throw;
  }
}

Runtime::~Runtime() {
  for (auto& s : systems_) s->onSceneUnload();
  // Every object goes, kept ones included, with their OnDisable and OnDestroy.
  while (!roots_.empty()) destroyObjectTree(*roots_.back());
  routines_.clear();
  delayed_.clear();
  while (!systems_.empty()) systems_.pop_back();
  if (prefs_) prefs_->commit();
  prefs_.reset();
  for (auto& reset : teardownHooks()) reset();
  gCurrent = nullptr;
}

Runtime& Runtime::current() {
  if (!gCurrent) throw std::logic_error("no runtime is running");
  return *gCurrent;
}

Runtime* Runtime::currentOrNull() {
  return gCurrent;
}

void Runtime::onTeardown(std::function<void()> reset) {
  teardownHooks().push_back(std::move(reset));
}

platform::PreferenceStore& Runtime::prefs() {
  return *prefs_;
}
platform::Settings& Runtime::settings() {
  return *settings_;
}
void Runtime::setSettings(std::unique_ptr<platform::Settings> s) {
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
  ++frame_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale;
  time_ += deltaTime_;
  unscaledTime_ += dt;

  for (auto& s : systems_) s->onPhase(Phase::Input);
  runStartsAndUpdates();
  runRoutines(false);
  runDelayedCalls();
  for (auto& s : systems_) s->onPhase(Phase::Physics);
  for (auto& s : systems_) s->onPhase(Phase::Tweens);
  for (auto& s : systems_) s->onPhase(Phase::LateUpdate);
  runRoutines(true);
  processDestroys();
  switchSceneIfRequested();
  prefs_->commit();
  for (auto& s : systems_) s->onPhase(Phase::Render);
}

void Runtime::runFrames(int count, float dt) {
  for (int i = 0; i < count && !quitRequested_; ++i) tick(dt);
}

void Runtime::pause(bool paused) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i])
      guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  for (auto& s : systems_) s->onPause(paused);
  prefs_->commit();
}

void Runtime::runStartsAndUpdates() {
  std::vector<Ref<Behaviour>> starting;
  starting.swap(startQueue_);
  for (auto& ref : starting) {
    Behaviour* b = ref.get();
    if (!b) continue;
    b->queuedForStart_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    guarded(*b, "Start", [&] { b->Start(); });
  }
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
    try {
      b->Update();
    } catch (const std::exception& e) {
      reportFailure(*b, "Update", e.what());
    } catch (...) {
      reportFailure(*b, "Update", "unknown exception");
    }
  }
}

// ---------------------------------------------------------------- routines

RoutineHandle Runtime::startRoutine(Behaviour& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    platform::log::error("{}: routine {} not started, {} is inactive", owner.typeName(), name,
                         owner.gameObject().path());
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = &owner;
  entry->leaf = routine.handle();
  entry->top = std::move(routine);
  entry->name = std::move(name);
  entry->id = nextRoutineId_++;
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  resumeEntry(e);
  return {e.stopped ? 0 : e.id};
}

bool Runtime::resumeEntry(RoutineEntry& e) {
  Routine::Handle* previous = detail::gLeaf;
  detail::gLeaf = &e.leaf;
  Routine::Handle h = e.leaf;
  h.promise().wait = WaitKind::None;
  h.resume();
  detail::gLeaf = previous;
  if (e.top.done()) {
    if (auto error = e.top.handle().promise().error) {
      std::string callback = "routine " + e.name;
      if (Behaviour* b = e.owner.get()) {
        guarded(*b, callback.c_str(), [&] { std::rethrow_exception(error); });
      }
    }
    e.stopped = true;
  }
  return !e.stopped;
}

void Runtime::runRoutines(bool endOfFrame) {
  inRoutineStep_ = true;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped) continue;
    Behaviour* owner = e.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      e.stopped = true;
      continue;
    }
    auto& p = e.leaf.promise();
    bool ready = false;
    if (endOfFrame) {
      ready = p.wait == WaitKind::EndOfFrame;
    } else {
      switch (p.wait) {
        case WaitKind::NextFrame:
          ready = frame_ > p.frame;
          break;
        case WaitKind::Seconds:
          ready = time_ + kTimeEpsilon >= p.until;
          break;
        case WaitKind::RealSeconds:
          ready = unscaledTime_ + kTimeEpsilon >= p.until;
          break;
        case WaitKind::Until:
          if (frame_ > p.frame)
            guarded(*owner, "routine condition", [&] { ready = p.condition(); });
          break;
        default:
          break;
      }
    }
    if (ready) resumeEntry(e);
  }
  inRoutineStep_ = false;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; });
}

void Runtime::stopRoutine(Behaviour& owner, RoutineHandle handle) {
  for (auto& e : routines_)
    if (e->id == handle.id && e->owner == &owner) e->stopped = true;
}

void Runtime::stopRoutines(Behaviour& owner, std::string_view name) {
  for (auto& e : routines_)
    if (e->owner == &owner && e->name == name) e->stopped = true;
}

void Runtime::stopAllRoutines(Behaviour& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner) e->stopped = true;
}

std::size_t Runtime::runningRoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

// ---------------------------------------------------------------- delayed calls

void Runtime::invoke(Behaviour& owner, std::string_view method, float delay, float period) {
  auto call = std::make_unique<DelayedCall>();
  call->owner = &owner;
  call->method = std::string(method);
  call->due = time_ + std::max(0.f, delay);
  call->period = period;
  delayed_.push_back(std::move(call));
}

void Runtime::cancelInvoke(Behaviour& owner, std::string_view method) {
  for (auto& c : delayed_)
    if (c->owner == &owner && (method.empty() || c->method == method)) c->cancelled = true;
}

bool Runtime::isInvoking(const Behaviour& owner, std::string_view method) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& c) {
    return !c->cancelled && c->owner.get() == &owner && (method.empty() || c->method == method);
  });
}

void Runtime::runDelayedCalls() {
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    DelayedCall& c = *delayed_[i];
    if (c.cancelled) continue;
    Behaviour* owner = c.owner.get();
    if (!owner) {
      c.cancelled = true;
      continue;
    }
    if (time_ + kTimeEpsilon < c.due) continue;
    if (c.period > 0)
      c.due += c.period;
    else
      c.cancelled = true;
    std::string method = c.method;  // the call may add delayed calls and move the vector
    owner->call(method);
  }
  std::erase_if(delayed_, [](const std::unique_ptr<DelayedCall>& c) { return c->cancelled; });
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::makeObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject& o = *owned;
  objects_.emplace(o.slot(), std::move(owned));
  o.sceneId_ = parent ? parent->gameObject().sceneId_ : sceneId_;
  if (parent) {
    o.transform_->parent_ = parent;
    parent->children_.push_back(o.transform_);
  } else {
    roots_.push_back(&o);
  }
  return o;
}

GameObject& Runtime::createObject(std::string name, Transform* parent) {
  GameObject& o = makeObject(std::move(name), parent);
  adopt({&o});
  return o;
}

void Runtime::adopt(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots) collectTree(*r, all);
  std::vector<GameObject*> activated;
  for (GameObject* o : all) {
    o->live_ = true;
    Transform* p = o->transform_->parent_;
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    o->activeInHierarchy_ = o->activeSelf_ && parentActive;
    if (o->activeInHierarchy_) activated.push_back(o);
  }
  for (GameObject* o : activated) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) enableComponent(*o->components_[i]);
  }
}

void Runtime::discard(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots) destroyObjectTree(*r);
}

void Runtime::registerBehaviour(Behaviour& b) {
  b.updateIndex_ = behaviours_.size();
  behaviours_.push_back(&b);
}

void Runtime::unregisterBehaviour(Behaviour& b) {
  if (b.updateIndex_ < behaviours_.size() && behaviours_[b.updateIndex_] == &b)
    behaviours_[b.updateIndex_] = nullptr;
  behavioursDirty_ = true;
  stopAllRoutines(b);
}

void Runtime::onComponentAttached(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) registerBehaviour(*b);
  if (c.gameObject().activeInHierarchy()) enableComponent(c);
}

void Runtime::enableComponent(Component& c) {
  GameObject& o = c.gameObject();
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded(c, "Awake", [&] { c.Awake(); });
  }
  if (!c.enabled_ || c.enabledCalled_ || !o.activeInHierarchy_) return;
  c.enabledCalled_ = true;
  guarded(c, "OnEnable", [&] { c.OnEnable(); });
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->queuedForStart_) {
    b->queuedForStart_ = true;
    startQueue_.push_back(b);
  }
}

void Runtime::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Runtime::onEnabledChanged(Component& c) {
  if (!c.gameObject().activeInHierarchy_) return;
  if (c.enabled_)
    enableComponent(c);
  else
    disableComponent(c);
}

void Runtime::onActiveChanged(GameObject& object, bool was) {
  if (!object.live_) return;
  Transform* p = object.transform_->parent_;
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
  bool now = object.activeSelf_ && parentActive;
  if (now == was) return;
  if (now)
    activateTree(object);
  else
    deactivateTree(object);
}

void Runtime::activateTree(GameObject& root) {
  std::vector<GameObject*> all;
  collectTree(root, all);
  std::vector<GameObject*> changed;
  for (GameObject* o : all) {
    Transform* p = o->transform_->parent_;
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    bool now = o->live_ && o->activeSelf_ && parentActive;
    if (now && !o->activeInHierarchy_) changed.push_back(o);
    o->activeInHierarchy_ = now;
  }
  for (GameObject* o : changed) {
    Ref<GameObject> alive = o;
    for (std::size_t i = 0; alive && i < o->components_.size(); ++i)
      enableComponent(*o->components_[i]);
  }
}

void Runtime::deactivateTree(GameObject& root) {
  std::vector<GameObject*> all;
  collectTree(root, all);
  std::vector<GameObject*> changed;
  for (GameObject* o : all) {
    if (o->activeInHierarchy_) changed.push_back(o);
    o->activeInHierarchy_ = false;
  }
  for (GameObject* o : changed) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      disableComponent(c);
      if (auto* b = dynamic_cast<Behaviour*>(&c)) stopAllRoutines(*b);
    }
  }
}

void Runtime::addRoot(GameObject& o) {
  if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}

void Runtime::detachRoot(GameObject& o) {
  std::erase(roots_, &o);
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root()->gameObject();
  std::vector<GameObject*> all;
  collectTree(root, all);
  for (GameObject* o : all) o->sceneId_ = 0;
}

void Runtime::destroy(Object* target, float delay) {
  if (!target) return;
  if (delay <= 0) target->destroyRequested_ = true;
  destroys_.push_back({Ref<Object>(target), time_ + std::max(0.f, delay)});
}

void Runtime::processDestroys() {
  for (std::size_t i = 0; i < destroys_.size(); ++i) {
    if (time_ + kTimeEpsilon < destroys_[i].due) continue;
    Object* target = destroys_[i].target.get();
    destroys_[i].target.reset();
    if (target) destroyNow(target);
  }
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.target.wasAssigned(); });
  if (behavioursDirty_) {
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateIndex_ = i;
    behavioursDirty_ = false;
  }
}

void Runtime::destroyNow(Object* target) {
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    destroyObjectTree(*o);
    return;
  }
  auto* c = dynamic_cast<Component*>(target);
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    platform::log::error("a transform cannot be destroyed ({})", c->gameObject().path());
    return;
  }
  disableComponent(*c);
  if (c->awoken_) guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(c)) unregisterBehaviour(*b);
  auto& list = c->gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void Runtime::destroyObjectTree(GameObject& root) {
  std::vector<GameObject*> all;
  collectTree(root, all);
  for (GameObject* o : all) {
    if (o->activeInHierarchy_)
      for (std::size_t i = 0; i < o->components_.size(); ++i) disableComponent(*o->components_[i]);
    o->activeInHierarchy_ = false;
  }
  for (GameObject* o : all)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_) {
        c.awoken_ = false;
        guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
      }
    }
  // OnDestroy may have destroyed (deferred) or re-parented things; detach the root now.
  if (Transform* p = root.transform_->parent_) {
    std::erase(p->children_, root.transform_);
    root.transform_->parent_ = nullptr;
  } else {
    detachRoot(root);
  }
  for (GameObject* o : all)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) unregisterBehaviour(*b);
  for (auto it = all.rbegin(); it != all.rend(); ++it) objects_.erase((*it)->slot());
}

// ---------------------------------------------------------------- finding

void Runtime::visit(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (Transform* c : o.transform().children()) walk(c->gameObject());
  };
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (r->sceneId_ != 0) walk(*r);
  for (GameObject* r : roots)
    if (r->sceneId_ == 0) walk(*r);
}

GameObject* Runtime::findByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name != head || !r->live_) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Runtime::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = findByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  visit([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.name == nameOrPath) found = &o;
  });
  return found;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  visit([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.tag == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  visit([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
  });
  return out;
}

// ---------------------------------------------------------------- scenes and templates

void Runtime::loadScene(std::string name) {
  requestedScene_ = std::move(name);
}

void Runtime::switchSceneIfRequested() {
  if (!requestedScene_) return;
  std::string name = std::move(*requestedScene_);
  requestedScene_.reset();
  try {
    loadSceneNow(name);
  } catch (const std::exception& e) {
    platform::log::error("scene {} could not be loaded: {}", name, e.what());
  }
}

void Runtime::unloadScene() {
  for (auto& s : systems_) s->onSceneUnload();
  std::vector<GameObject*> sceneRoots;
  for (GameObject* r : roots_)
    if (r->sceneId_ != 0) sceneRoots.push_back(r);
  for (GameObject* r : sceneRoots) {
    Ref<GameObject> alive = r;
    if (alive) destroyObjectTree(*r);
  }
  processDestroys();
}

void Runtime::loadSceneNow(const std::string& name) {
  std::string rel = "scenes/" + name + ".json";
  auto path = options_.assetsDir / rel;
  if (!std::filesystem::exists(path)) throw SceneError({rel + ": no such scene"});
  nlohmann::json doc = SceneLoader::readFile(path.string());
  loadSceneDocument(doc, name, rel);
}

void Runtime::loadSceneDocument(const nlohmann::json& doc, const std::string& name,
                                const std::string& file) {
  // Build first: a scene with errors must not replace the one that is running.
  ++sceneId_;
  SceneLoader loader(*this, file);
  std::vector<GameObject*> built;
  if (!doc.is_object() || !doc.contains("objects")) {
    throw SceneError({file + ": expected {\"objects\": [...]}"});
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects")
      throw SceneError({file + ": unknown key " + platform::excerpt(it.key())});
  built = loader.build(doc["objects"], nullptr);
  auto errors = loader.finish();
  if (!errors.empty()) {
    discard(built);
    throw SceneError(errors);
  }
  // Detach the new roots while the old scene goes, then put them back.
  for (GameObject* r : built) detachRoot(*r);
  unloadScene();
  for (GameObject* r : built) roots_.push_back(r);
  sceneName_ = name;
  ++sceneLoads_;
  adopt(built);
}

const nlohmann::json& Runtime::prefabDocument(const std::string& name) {
  auto it = prefabCache_.find(name);
  if (it != prefabCache_.end()) return it->second;
  auto path = options_.assetsDir / "prefabs" / (name + ".json");
  if (!std::filesystem::exists(path))
    throw SceneError({"prefabs/" + name + ".json: no such template"});
  nlohmann::json doc = SceneLoader::readFile(path.string());
  if (!doc.is_object() || !doc.contains("object") || doc.size() != 1)
    throw SceneError({"prefabs/" + name + ".json: expected {\"object\": {...}}"});
  return prefabCache_.emplace(name, std::move(doc)).first->second;
}

GameObject* Runtime::instantiate(const Prefab& prefab, Transform* parent) {
  if (prefab.empty()) throw std::invalid_argument("instantiate of an empty template");
  const nlohmann::json& doc = prefabDocument(prefab.name);
  SceneLoader loader(*this, "prefabs/" + prefab.name + ".json");
  auto built = loader.build(nlohmann::json::array({doc["object"]}), parent);
  const auto& errors = loader.finish();
  if (!errors.empty()) {
    discard(built);
    throw SceneError(errors);
  }
  GameObject* root = built.front();
  root->name += "(Clone)";
  adopt(built);
  return root;
}

GameObject* Runtime::copyTree(GameObject& original, Transform* parent, RemapTable& table) {
  GameObject& copy = makeObject(original.name, parent);
  table.map[&original] = &copy;
  table.map[&original.transform()] = &copy.transform();
  copy.tag = original.tag;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_->localPosition_ = original.transform_->localPosition_;
  copy.transform_->localEuler_ = original.transform_->localEuler_;
  copy.transform_->localScale_ = original.transform_->localScale_;
  for (auto& c : original.components_) {
    if (dynamic_cast<Transform*>(c.get())) continue;
    auto made = Registry::create(c->typeName());
    if (!made) throw std::logic_error("cannot copy unregistered component " + c->typeName());
    std::vector<void*> source;
    Fields collect(source);
    c->fields(collect);
    Fields apply(source, 0);
    made->fields(apply);
    made->enabled_ = c->enabled_;
    table.map[c.get()] = made.get();
    copy.attach(std::move(made));
  }
  for (Transform* child : original.transform_->children_)
    copyTree(child->gameObject(), copy.transform_, table);
  return &copy;
}

GameObject* Runtime::instantiate(GameObject& original, Transform* parent) {
  RemapTable table;
  GameObject* root = copyTree(original, parent, table);
  root->name += "(Clone)";
  Fields remap(table);
  for (auto& [from, to] : table.map)
    if (auto* c = dynamic_cast<Component*>(to); c && !dynamic_cast<Transform*>(c)) c->fields(remap);
  adopt({root});
  return root;
}

std::vector<std::string> Runtime::checkAll() {
  std::vector<std::string> errors;
  auto check = [&](const std::filesystem::path& dir, bool scenes) {
    if (!std::filesystem::exists(dir)) return;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
      std::string rel = (scenes ? "scenes/" : "prefabs/") + file.filename().string();
      try {
        nlohmann::json doc = SceneLoader::readFile(file.string());
        nlohmann::json objects;
        if (scenes) {
          if (!doc.is_object() || !doc.contains("objects")) {
            errors.push_back(rel + ": expected {\"objects\": [...]}");
            continue;
          }
          objects = doc["objects"];
        } else {
          if (!doc.is_object() || !doc.contains("object")) {
            errors.push_back(rel + ": expected {\"object\": {...}}");
            continue;
          }
          objects = nlohmann::json::array({doc["object"]});
        }
        SceneLoader loader(*this, rel);
        loader.setChecking(true);
        auto built = loader.build(objects, nullptr);
        auto found = loader.finish();
        discard(built);
        errors.insert(errors.end(), found.begin(), found.end());
      } catch (const SceneError& e) {
        errors.insert(errors.end(), e.errors.begin(), e.errors.end());
      } catch (const std::exception& e) {
        errors.push_back(rel + ": " + e.what());
      }
    }
  };
  check(options_.assetsDir / "scenes", true);
  check(options_.assetsDir / "prefabs", false);
  return errors;
}

// ---------------------------------------------------------------- behaviour helpers

RoutineHandle Behaviour::startRoutine(Routine routine) {
  return gameObject().runtime().startRoutine(*this, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(std::string_view name, const Arg& arg) {
  const Methods::Starter* starter = Methods::of(*this).findRoutine(name);
  if (!starter) {
    platform::log::error("{} has no routine {}", typeName(), name);
    return {};
  }
  Routine r;
  std::string n(name);
  gameObject().runtime().guarded(*this, n.c_str(), [&] { r = (*starter)(*this, arg); });
  return gameObject().runtime().startRoutine(*this, std::move(r), n);
}

void Behaviour::stopRoutine(RoutineHandle handle) {
  gameObject().runtime().stopRoutine(*this, handle);
}
void Behaviour::stopRoutine(std::string_view name) {
  gameObject().runtime().stopRoutines(*this, name);
}
void Behaviour::stopAllRoutines() {
  gameObject().runtime().stopAllRoutines(*this);
}
void Behaviour::invoke(std::string_view method, float delay) {
  gameObject().runtime().invoke(*this, method, delay, 0);
}
void Behaviour::invokeRepeating(std::string_view method, float firstDelay, float period) {
  gameObject().runtime().invoke(*this, method, firstDelay, period);
}
void Behaviour::cancelInvoke(std::string_view method) {
  gameObject().runtime().cancelInvoke(*this, method);
}
void Behaviour::cancelInvoke() {
  gameObject().runtime().cancelInvoke(*this, {});
}
bool Behaviour::isInvoking(std::string_view method) const {
  return gameObject().runtime().isInvoking(*this, method);
}

// ---------------------------------------------------------------- event dispatch

void Dispatch::mouseDown(Behaviour& b) {
  b.gameObject().runtime().guarded(b, "OnMouseDown", [&] { b.OnMouseDown(); });
}
void Dispatch::mouseDrag(Behaviour& b) {
  b.gameObject().runtime().guarded(b, "OnMouseDrag", [&] { b.OnMouseDrag(); });
}
void Dispatch::mouseUp(Behaviour& b) {
  b.gameObject().runtime().guarded(b, "OnMouseUp", [&] { b.OnMouseUp(); });
}
void Dispatch::pointerDown(Behaviour& b, const PointerEvent& e) {
  b.gameObject().runtime().guarded(b, "OnPointerDown", [&] { b.OnPointerDown(e); });
}
void Dispatch::pointerUp(Behaviour& b, const PointerEvent& e) {
  b.gameObject().runtime().guarded(b, "OnPointerUp", [&] { b.OnPointerUp(e); });
}
void Dispatch::drag(Behaviour& b, const PointerEvent& e) {
  b.gameObject().runtime().guarded(b, "OnDrag", [&] { b.OnDrag(e); });
}
void Dispatch::triggerEnter2D(Behaviour& b, Collider2D& other) {
  b.gameObject().runtime().guarded(b, "OnTriggerEnter2D", [&] { b.OnTriggerEnter2D(other); });
}
void Dispatch::triggerExit2D(Behaviour& b, Collider2D& other) {
  b.gameObject().runtime().guarded(b, "OnTriggerExit2D", [&] { b.OnTriggerExit2D(other); });
}
void Dispatch::triggerEnter(Behaviour& b, Collider& other) {
  b.gameObject().runtime().guarded(b, "OnTriggerEnter", [&] { b.OnTriggerEnter(other); });
}

}  // namespace engine
