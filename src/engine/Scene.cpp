// The scene's objects: creation, activation and its lifecycle calls, Start and Update,
// destruction at the end of the frame, and finding. See Runtime.h for the documented order.
#include "engine/Scene.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"
#include "platform/Log.h"

namespace engine {

namespace {
// Slack in seconds for processDestroys: a destroy due at 0.5 still runs when game time reads
// 0.4999995, since 0.5000005 is not below 0.5. Without it, a rounding error would cost a whole
// frame.
constexpr double kTimeEpsilon = 1e-6;

// Depth first, each parent before its children. adopt and activateTree rely on this order, because
// they work out a child's active flag from its parent's. Callers also use the list as a snapshot
// while callbacks change the hierarchy.
void collectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) collectTree(c->gameObject(), out);
}
}  // namespace

Scene::Scene(Runtime& rt) : rt_(rt) {}
Scene::~Scene() = default;

// ---------------------------------------------------------------- objects

GameObject& Scene::makeObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(rt_, std::move(name)));
  GameObject& o = *owned;
  // Moving the pointer into the map leaves the object at its address, so the reference and the raw
  // pointers in roots_ and children_ hold until this slot is erased.
  objects_.emplace(o.slot(), std::move(owned));
  // A child takes its parent's id, so an object made under a kept one (id 0) is kept too.
  o.sceneId_ = parent ? parent->gameObject().sceneId_ : sceneId_;
  hierarchyChanged();
  if (parent) {
    o.transform_->parent_ = parent;
    parent->children_.push_back(o.transform_);
  } else {
    roots_.push_back(&o);
  }
  return o;
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
  GameObject& o = makeObject(std::move(name), parent);
  adopt({&o});
  return o;
}

// Settles the flags of all the trees first and runs callbacks only afterwards, so an Awake on the
// first object already sees the right active state on the last.
void Scene::adopt(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots) collectTree(*r, all);
  std::vector<GameObject*> activated;
  for (GameObject* o : all) {
    o->live_ = true;
    Transform* p = o->transform_->parent_;
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    // With a root switched off and its child switched on, the root gives false and the child gives
    // true && false, so neither gets an Awake here.
    o->activeInHierarchy_ = o->activeSelf_ && parentActive;
    if (o->activeInHierarchy_) activated.push_back(o);
  }
  for (GameObject* o : activated) {
    // Indexed, with the size read each time, because an Awake may attach components to this
    // object. Reaching one of those twice does nothing: awoken_ and enabledCalled_ are already
    // set.
    for (std::size_t i = 0; i < o->components_.size(); ++i) enableComponent(*o->components_[i]);
  }
}

void Scene::discard(const std::vector<GameObject*>& roots) {
  // Last root first: each then leaves from the end of the root list, so that throwing away a
  // document of many roots (check-scenes, a scene with errors) stays linear in their number.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) destroyObjectTree(**it);
}

void Scene::setAside(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots) {
    detachRoot(*r);
    collectTree(*r, all);
  }
  for (GameObject* o : all) {
    // Scene ids count up from 1 and 0 means kept, so -1 belongs to neither. The objects stay owned
    // by objects_ until discard().
    o->sceneId_ = -1;
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) unregisterBehaviour(*b);
  }
}

void Scene::unloadObjects() {
  std::vector<GameObject*> sceneRoots;
  for (GameObject* r : roots_)
    if (r->sceneId_ != 0) sceneRoots.push_back(r);
  // Last root first, as destroyAll goes: each one then leaves from the end of the list, so
  // unloading stays linear in the number of roots.
  for (auto it = sceneRoots.rbegin(); it != sceneRoots.rend(); ++it) {
    // Callbacks of a root destroyed earlier in this loop may have freed this one; the Ref then
    // reads null and the raw pointer is not followed.
    Ref<GameObject> alive = *it;
    if (alive) destroyObjectTree(**it);
  }
  // Carries out undelayed destroys queued by the callbacks above and closes the null holes left in
  // the behaviour lists.
  processDestroys();
}

void Scene::destroyAll() {
  while (!roots_.empty()) destroyObjectTree(*roots_.back());
}

void Scene::registerBehaviour(Behaviour& b) {
  b.updateIndex_ = behaviours_.size();
  behaviours_.push_back(&b);
  if (b.hasUpdate_) {
    b.updaterIndex_ = updaters_.size();
    updaters_.push_back(&b);
  }
}

// Clears the entries instead of erasing them, so indexes stay valid for a loop that is calling
// into a behaviour right now. Comparing the pointer as well as the index makes a second call
// harmless, as when setAside is followed by discard, even if compaction has put another behaviour
// at that index.
void Scene::unregisterBehaviour(Behaviour& b) {
  if (b.updateIndex_ < behaviours_.size() && behaviours_[b.updateIndex_] == &b)
    behaviours_[b.updateIndex_] = nullptr;
  if (b.updaterIndex_ < updaters_.size() && updaters_[b.updaterIndex_] == &b)
    updaters_[b.updaterIndex_] = nullptr;
  behavioursDirty_ = true;
  rt_.scheduler().stopAllRoutines(b);
}

void Scene::addRoot(GameObject& o) {
  hierarchyChanged();
  if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}

void Scene::detachRoot(GameObject& o) {
  // Searched from the end: teardown detaches the last root, which then costs nothing.
  hierarchyChanged();
  auto it = std::find(roots_.rbegin(), roots_.rend(), &o);
  // A reverse iterator's base() is one past its element, hence the step. With roots A, B, C and C
  // found, std::next(it).base() points at C.
  if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::detachRoots(const std::vector<GameObject*>& objects) {
  hierarchyChanged();
  const std::unordered_set<GameObject*> leaving(objects.begin(), objects.end());
  std::erase_if(roots_, [&](GameObject* r) { return leaving.count(r) != 0; });
}

void Scene::appendRoots(const std::vector<GameObject*>& objects) {
  hierarchyChanged();
  roots_.insert(roots_.end(), objects.begin(), objects.end());
}

void Scene::dontDestroyOnLoad(GameObject& object) {
  // Goes up to the root even when given a child, because unloadObjects looks only at the id of a
  // root and destroys its whole tree.
  GameObject& root = object.transform().root()->gameObject();
  std::vector<GameObject*> all;
  collectTree(root, all);
  for (GameObject* o : all) o->sceneId_ = 0;
  hierarchyChanged();  // kept objects come after the scene's
}

// ---------------------------------------------------------------- activation

void Scene::onComponentAttached(Component& c) {
  // Registered whether active or not. On an inactive object nothing more happens now; adopt or
  // activateTree delivers Awake later.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) registerBehaviour(*b);
  if (c.gameObject().activeInHierarchy()) enableComponent(c);
}

// Every call re-checks the object's state: a callback earlier in the same propagation (an
// OnEnable that switches an ancestor off) may have changed it, and an inactive object gets
// neither Awake nor OnEnable.
void Scene::enableComponent(Component& c) {
  GameObject& o = c.gameObject();
  if (!o.activeInHierarchy_) return;
  if (!c.awoken_) {
    // Set before the call, so an Awake that switches its own object off and on does not get a
    // second one. An Awake that throws counts as delivered.
    c.awoken_ = true;
    rt_.guarded(c, "Awake", [&] { c.Awake(); });
  }
  // enabledCalled_ pairs the callbacks: no second OnEnable without an OnDisable between them, and
  // disableComponent does nothing unless it is set.
  if (!c.enabled_ || c.enabledCalled_ || !o.activeInHierarchy_) return;
  c.enabledCalled_ = true;
  rt_.guarded(c, "OnEnable", [&] { c.OnEnable(); });
  // queuedForStart_ keeps a behaviour that is toggled several times before its Start from entering
  // the queue twice.
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->queuedForStart_) {
    b->queuedForStart_ = true;
    startQueue_.push_back(b);
  }
}

void Scene::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  rt_.guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::onEnabledChanged(Component& c) {
  // While the object is inactive only enabled_ matters; enableComponent reads it when the object
  // is activated.
  if (!c.gameObject().activeInHierarchy_) return;
  if (c.enabled_)
    enableComponent(c);
  else
    disableComponent(c);
}

void Scene::onActiveChanged(GameObject& object, bool was) {
  // Objects still being built get no callbacks; adopt works out their state.
  if (!object.live_) return;
  Transform* p = object.transform_->parent_;
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
  bool now = object.activeSelf_ && parentActive;
  // Switching on a child under an inactive parent gives now = false, equal to was, so nothing is
  // delivered until the parent comes on.
  if (now == was) return;
  if (now)
    activateTree(object);
  else
    deactivateTree(object);
}

void Scene::activateTree(GameObject& root) {
  std::vector<GameObject*> all;
  collectTree(root, all);
  std::vector<GameObject*> changed;
  for (GameObject* o : all) {
    Transform* p = o->transform_->parent_;
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    bool now = o->live_ && o->activeSelf_ && parentActive;
    // An object switched off by itself stays out, and so does everything below it, since its flag
    // is false when its children are reached.
    if (now && !o->activeInHierarchy_) changed.push_back(o);
    o->activeInHierarchy_ = now;
  }
  for (GameObject* o : changed) {
    Ref<GameObject> alive = o;
    for (std::size_t i = 0; alive && i < o->components_.size(); ++i)
      enableComponent(*o->components_[i]);
  }
}

void Scene::deactivateTree(GameObject& root) {
  std::vector<GameObject*> all;
  collectTree(root, all);
  std::vector<GameObject*> changed;
  for (GameObject* o : all) {
    if (o->activeInHierarchy_) changed.push_back(o);
    // The whole sub-tree reads inactive before the first OnDisable runs.
    o->activeInHierarchy_ = false;
  }
  for (GameObject* o : changed) {
    // An OnDisable earlier in this propagation may have switched the object on again.
    for (std::size_t i = 0; !o->activeInHierarchy_ && i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      disableComponent(c);
      // Also reaches disabled behaviours, for which disableComponent did nothing.
      if (auto* b = dynamic_cast<Behaviour*>(&c)) rt_.scheduler().stopAllRoutines(*b);
    }
  }
}

// ---------------------------------------------------------------- the frame

void Scene::runStartsAndUpdates() {
  std::vector<Ref<Behaviour>> starting;
  // Behaviours enabled during a Start go into the emptied queue and start next frame.
  starting.swap(startQueue_);
  for (auto& ref : starting) {
    Behaviour* b = ref.get();
    if (!b) continue;
    b->queuedForStart_ = false;
    // One that is inactive or disabled now is dropped; with its queued flag cleared,
    // enableComponent queues it again when it comes back.
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    rt_.guarded(*b, "Start", [&] { b->Start(); });
  }
  // Fixed before the loop, so behaviours attached by an Update are not visited this frame.
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = updaters_[i];
    if (!b || !b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
    try {
      b->Update();
      // (Unless the call destroyed it: its entry is cleared then.)
      if (i < updaters_.size() && updaters_[i] == b && !b->hasUpdate_) {
        // Leaves only the Update list; the behaviour stays in behaviours_ and still gets
        // OnApplicationPause.
        updaters_[i] = nullptr;
        behavioursDirty_ = true;
      }
    } catch (const std::exception& e) {
      rt_.reportFailure(*b, "Update", e.what());
    } catch (...) {
      rt_.reportFailure(*b, "Update", "unknown exception");
    }
  }
}

void Scene::pause(bool paused) {
  // Active, enabled and started states are not checked here, and behaviours attached by a callback
  // are reached as well.
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i])
      rt_.guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

// ---------------------------------------------------------------- destruction

void Scene::destroy(Object* target, float delay) {
  if (!target) return;
  if (delay <= 0) target->destroyRequested_ = true;
  // At time 10 a delay of 2 is due at 12; a negative delay counts as 0.
  destroys_.push_back({Ref<Object>(target), rt_.time() + std::max(0.f, delay)});
}

void Scene::processDestroys() {
  const double time = rt_.time();
  // The size is read each time, so an undelayed destroy queued by an OnDestroy is handled in this
  // same pass.
  for (std::size_t i = 0; i < destroys_.size(); ++i) {
    if (time + kTimeEpsilon < destroys_[i].due) continue;
    Object* target = destroys_[i].target.get();
    // An emptied Ref marks the entry as handled, and the erase below removes it. It is emptied
    // before destroyNow, whose callbacks may grow destroys_ and move its entries.
    destroys_[i].target.reset();
    if (target) destroyNow(target);
  }
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.target.wasAssigned(); });
  if (behavioursDirty_) {
    std::erase(behaviours_, nullptr);
    // Compaction shifts entries, and unregisterBehaviour finds them by these indexes.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateIndex_ = i;
    std::erase(updaters_, nullptr);
    for (std::size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updaterIndex_ = i;
    behavioursDirty_ = false;
  }
}

void Scene::destroyNow(Object* target) {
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
  if (c->awoken_) rt_.guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(c)) unregisterBehaviour(*b);
  // Looked up after the callbacks, which may have changed the list. Erasing frees the component,
  // so it has to come last.
  auto& list = c->gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

// Runs every OnDisable of the tree, then every OnDestroy, then detaches the root, and only then
// unregisters and frees. Objects are thus still allocated while callbacks of the same tree refer
// to them.
void Scene::destroyObjectTree(GameObject& root) {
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
        // Cleared before the call, so OnDestroy is not delivered again if the tree is reached once
        // more from inside it.
        c.awoken_ = false;
        rt_.guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
      }
    }
  // OnDestroy may have destroyed (deferred) or re-parented things; detach the root now.
  if (Transform* p = root.transform_->parent_) {
    std::erase(p->children_, root.transform_);
    hierarchyChanged();
    root.transform_->parent_ = nullptr;
  } else {
    detachRoot(root);
  }
  for (GameObject* o : all)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) unregisterBehaviour(*b);
  // Reverse order frees children before their parents.
  for (auto it = all.rbegin(); it != all.rend(); ++it) objects_.erase((*it)->slot());
}

// ---------------------------------------------------------------- finding

void Scene::visit(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (Transform* c : o.transform().children()) walk(c->gameObject());
  };
  // A copy, because fn may add or remove roots.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (r->sceneId_ != 0) walk(*r);
  for (GameObject* r : roots)
    if (r->sceneId_ == 0) walk(*r);
}

namespace {
GameObject* firstIn(GameObject& o, const std::function<bool(GameObject&)>& match, bool activeOnly) {
  // Nothing below an inactive object is active, so the whole branch is skipped.
  if (activeOnly && !o.activeInHierarchy()) return nullptr;
  if (match(o)) return &o;
  for (Transform* c : o.transform().children())
    if (GameObject* found = firstIn(c->gameObject(), match, activeOnly)) return found;
  return nullptr;
}
}  // namespace

// Goes over the roots twice: scene roots when kept is 0, those with id 0 when it is 1.
GameObject* Scene::first(const std::function<bool(GameObject&)>& match, bool activeOnly) const {
  // Searches change nothing, so the roots are walked in place.
  for (int kept = 0; kept < 2; ++kept)
    for (GameObject* r : roots_)
      if ((r->sceneId_ == 0) == (kept == 1))
        if (GameObject* found = firstIn(*r, match, activeOnly)) return found;
  return nullptr;
}

GameObject* Scene::findByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  // "A/B/C" gives head "A" and leaves "B/C" for the transform; without a slash the head is the
  // whole path. If one root named A lacks the rest, the next root of that name is tried.
  std::string_view head = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name != head || !r->live_) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  // A slash makes it a path, so a name that itself contains one is not matched as a name.
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = findByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  return first([&](GameObject& o) { return o.name == nameOrPath; }, true);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  return first([&](GameObject& o) { return o.tag == tag; }, true);
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  first(
      [&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
        // Never reports a match, so the walk covers every active object.
        return false;
      },
      true);
  return out;
}

}  // namespace engine
