// The scene: owns every object, its roots and the behaviours in creation order; delivers
// activation (Awake, OnEnable, OnDisable), runs Start and Update, keeps the destroy queue
// and finds objects. The runtime holds one; game code reaches it through Runtime's calls
// (find, createObject, destroy...), and the engine's own classes (GameObject, Component,
// Transform, the loader) through Runtime::scene().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Runtime;
class Transform;

class Scene {
 public:
  explicit Scene(Runtime& rt);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // ---- objects ----
  // A new object that has not joined the scene yet: no lifecycle runs until adopt().
  GameObject& makeObject(std::string name, Transform* parent);
  GameObject& createObject(std::string name, Transform* parent);
  // Brings built sub-trees to life: Awake and OnEnable for what is active, in hierarchy order.
  void adopt(const std::vector<GameObject*>& roots);
  // Frees sub-trees at once, with their OnDisable and OnDestroy.
  void discard(const std::vector<GameObject*>& roots);
  // Takes built (not yet adopted) trees out of the scene for good: no root, no Update, no
  // scene of their own. Template masters live like this; discard() frees them.
  void setAside(const std::vector<GameObject*>& roots);
  void dontDestroyOnLoad(GameObject& object);
  // Objects built from now on belong to a new scene (the one being loaded).
  void beginScene() { ++sceneId_; }
  // Destroys every object of the current scene (not the kept ones), at once.
  void unloadObjects();
  // Destroys every object, kept ones included (teardown).
  void destroyAll();

  const std::vector<GameObject*>& roots() const { return roots_; }
  // Goes up whenever the hierarchy order may have changed (an object made, destroyed, moved
  // to another parent or sibling place, kept across scene loads), so that what is worked out
  // from that order (the draw ranks) is worked out again only then.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void hierarchyChanged() { ++hierarchyVersion_; }
  void addRoot(GameObject& object);
  void detachRoot(GameObject& object);
  // The same for many roots at once, in one pass over the roots (a scene may have hundreds
  // of thousands): appendRoots takes roots that are not in the list, in their order.
  void detachRoots(const std::vector<GameObject*>& objects);
  void appendRoots(const std::vector<GameObject*>& objects);

  // ---- finding ----
  void visit(const std::function<void(GameObject&)>& fn) const;
  // The first object in the order of visit() for which `match` holds; the walk stops there.
  // With `activeOnly` inactive sub-trees are skipped whole (nothing below them is active).
  GameObject* first(const std::function<bool(GameObject&)>& match, bool activeOnly) const;
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findByPath(std::string_view path) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

  // ---- lifecycle hooks of the engine's own classes ----
  void onActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void onEnabledChanged(Component& component);
  void onComponentAttached(Component& component);

  // ---- the frame ----
  void runStartsAndUpdates();
  void pause(bool paused);
  void destroy(Object* target, float delay);
  // Runs the destroys that are due and compacts the behaviour list.
  void processDestroys();

 private:
  struct PendingDestroy {
    Ref<Object> target;
    double due;
  };
  void destroyNow(Object* target);
  void destroyObjectTree(GameObject& object);
  void activateTree(GameObject& object);
  void deactivateTree(GameObject& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void registerBehaviour(Behaviour& b);
  void unregisterBehaviour(Behaviour& b);

  Runtime& rt_;
  std::unordered_map<std::uint32_t, std::unique_ptr<GameObject>> objects_;  // by slot
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order; null holes compacted each frame
  // The behaviours whose Update is called, in the same order: all but those found to have
  // none, so a frame walks only the few that do something then.
  std::vector<Behaviour*> updaters_;
  std::vector<Ref<Behaviour>> startQueue_;
  bool behavioursDirty_ = false;
  std::vector<PendingDestroy> destroys_;
  int sceneId_ = 1;  // id 0 is kept for objects that survive scene loads
  std::uint64_t hierarchyVersion_ = 1;
};

}  // namespace engine
