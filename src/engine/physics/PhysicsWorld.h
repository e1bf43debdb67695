// One Box2D world and the glue that keeps it in step with the scene: one body per object,
// one fixture per enabled collider, transforms followed every physics phase, and the
// trigger contacts of each step collected in the order they happened.
//
// Two kinds of world (as engines of this kind keep 2D and 3D physics apart):
// - Flat (2D colliders): nothing is simulated, colliders only report overlaps. Every body is
//   dynamic with no gravity (Box2D needs a dynamic body in a contact) and every fixture is a
//   sensor. A collider becomes a mover the first time its object moves or turns; a pair needs
//   a trigger and a mover in it, so two colliders that never moved (a grid of mask spots)
//   never report each other, like two static colliders elsewhere.
// - Bodies (3D colliders and rigid bodies): an object with a Rigidbody is a dynamic body with
//   gravity; a kinematic Rigidbody is a dynamic body without gravity that follows its
//   transform (so it still meets static triggers); other colliders are kinematic bodies that
//   follow their transforms. Only pairs with a trigger in them are reported.
//
// A step looks only at the bodies that may have changed: those whose transform moved (the
// physics system hears it as the transforms' watcher and calls moved()), whose collider was
// reshaped, that were added or rebuilt, and every body with a rigid body. A grid of still
// spots costs nothing per step.
//
// Objects moved by hand (dragged tools) are swept by sub-stepping: when a mover travels
// further in a frame than half its own size plus the size of the smallest collider around,
// the frame is split into as many Box2D steps as that takes, and every mover is placed on
// the straight line between its old and new pose at each. Sub-steps reuse Box2D's own
// contact tracking, so a spot passed through in one frame reports its enter and its exit,
// and enters come in the order of the path; a shape-cast sweep would have to invent the
// contacts Box2D never saw. Within one sub-step, exits come first, then enters ordered along
// the mover's path.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Component;
class GameObject;
class PhysicsShape;
class Rigidbody;

class PhysicsWorld {
 public:
  enum class Kind { Flat, Bodies };

  struct ContactEvent {
    bool enter = true;
    Ref<Component> a, b;
    float pathOrder = 0;  // where along a mover's path the contact began
  };

  explicit PhysicsWorld(Kind kind);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // From OnEnable / OnDisable. A shape removed while it touches something ends those
  // contacts: in the flat world their exits are appended to `ended` (the caller delivers
  // them), in the body world they end silently.
  void add(PhysicsShape& shape);
  void remove(PhysicsShape& shape, std::vector<ContactEvent>* ended = nullptr);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  // From a shape of this world whose box or trigger flag changed.
  void reshaped(PhysicsShape& shape);
  // The object's world pose may have changed since the last step.
  void moved(const GameObject& object);
  bool has(const GameObject& object) const { return byObject_.count(&object) != 0; }
  // Clears `watcher` from the transforms of every object this world follows.
  void forgetWatcher(const void* watcher);

  // Follows the transforms, steps the world over `dt` seconds and appends this step's
  // contact begins and ends to `events`, in order.
  void step(float dt, std::vector<ContactEvent>& events);

  std::size_t bodyCount() const { return bodies_.size(); }
  int lastSubsteps() const { return lastSubsteps_; }

  // Upper bound of Box2D steps in one frame, so a tool flung across the screen cannot stall
  // the frame.
  static constexpr int kMaxSubsteps = 128;

 private:
  struct Callbacks;
  struct Fixture {
    PhysicsShape* shape = nullptr;
    b2Fixture* fixture = nullptr;
    Vec2 half, center;
    bool trigger = false;
  };
  struct Body {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    std::vector<Fixture> fixtures;
    Rigidbody* rigidbody = nullptr;
    bool mover = false;        // flat world: has moved once, so it can meet triggers
    bool moving = false;       // travels this frame
    bool simulated = false;    // the world moves it (a dynamic rigid body)
    bool kinematicRb = false;  // the rigid body was kinematic when built
    bool reshaped = true;      // a fixture needs its box, trigger flag or extent looked at
    bool pending = false;      // in the list of bodies the next step looks at
    Vec2 position, from;
    float angle = 0, fromAngle = 0;
    Vec2 scale{1, 1};
    float minExtent = 0;
    float appliedMass = 0, appliedDrag = 0;
    bool appliedGravity = true;
    // The transform's world version when its pose was last read (none yet).
    std::uint64_t seenVersion = ~std::uint64_t(0);
  };

  Body& obtain(GameObject& object);
  // Puts the body in the list the next step looks at.
  void queue(Body& body);
  Body* find(const GameObject& object);
  void dropIfEmpty(Body& body);
  void build(Body& body);
  void destroyBody(Body& body);
  void createFixture(Body& body, Fixture& fixture);
  // Brings fixture boxes in line with the colliders and the object's scale; returns whether
  // anything changed.
  bool syncShapes(Body& body, Vec2 scale);
  void syncRigidbody(Body& body);
  void applyMass(Body& body);
  void becomeMover(Body& body);
  void orderBatch(std::vector<ContactEvent>& events, std::size_t begin) const;

  Kind kind_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Callbacks> callbacks_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::unordered_map<const GameObject*, Body*> byObject_;
  std::vector<Body*> movers_;                  // bodies that travel this frame
  std::vector<Body*> pending_;                 // bodies the next step looks at
  std::vector<Body*> visiting_;                // the step's own copy of that list
  std::vector<Body*> simulated_;               // bodies the step moves (dynamic rigid bodies)
  std::vector<ContactEvent>* sink_ = nullptr;  // set while stepping
  // Set while a shape is removed: the contacts Box2D ends then are the removal's exits. Any
  // other end outside a step (a body rebuilt in place) is bookkeeping, never reported.
  std::vector<ContactEvent>* removalSink_ = nullptr;
  bool dirty_ = false;  // something was added or removed since the last step
  // The smallest collider of the world, for sub-stepping; worked out again after a change.
  float smallest_ = 0;
  bool extentsStale_ = true;
  int lastSubsteps_ = 0;
};

}  // namespace engine
