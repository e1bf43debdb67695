// The Box2D glue: bodies per object, fixtures per collider, transform following, sub-steps
// and contact collection. See PhysicsWorld.h for the model.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
constexpr float kMinHalfExtent = 0.0005f;  // Box2D needs some area
constexpr float kKinematicMass = 1e6f;     // a kinematic rigid body pushes, it is not pushed
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

PhysicsShape* shapeOf(b2Fixture* f) {
  return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer);
}
}  // namespace

// Box2D's callbacks, forwarded to the world that owns them.
struct PhysicsWorld::Callbacks final : b2ContactListener, b2ContactFilter {
  explicit Callbacks(PhysicsWorld& w) : world(w) {}
  PhysicsWorld& world;

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (world.kind_ == Kind::Bodies) return true;
    auto* ba = reinterpret_cast<Body*>(a->GetBody()->GetUserData().pointer);
    auto* bb = reinterpret_cast<Body*>(b->GetBody()->GetUserData().pointer);
    bool trigger = shapeOf(a)->trigger() || shapeOf(b)->trigger();
    return trigger && (ba->mover || bb->mover);
  }

  void BeginContact(b2Contact* contact) override { record(contact, true); }
  void EndContact(b2Contact* contact) override {
    // Only flat colliders have an exit callback.
    if (world.kind_ == Kind::Flat) record(contact, false);
  }

  void record(b2Contact* contact, bool enter) {
    std::vector<ContactEvent>* sink = world.sink_ ? world.sink_ : world.removalSink_;
    if (!sink) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (world.kind_ == Kind::Bodies && !fa->IsSensor() && !fb->IsSensor()) return;
    ContactEvent e;
    e.enter = enter;
    e.a = &shapeOf(fa)->shapeComponent();
    e.b = &shapeOf(fb)->shapeComponent();
    if (enter) e.pathOrder = pathOrder(fa, fb);
    sink->push_back(e);
  }

  // How far along the mover's path of this frame the other fixture lies.
  static float pathOrder(b2Fixture* fa, b2Fixture* fb) {
    auto* ba = reinterpret_cast<Body*>(fa->GetBody()->GetUserData().pointer);
    auto* bb = reinterpret_cast<Body*>(fb->GetBody()->GetUserData().pointer);
    const Body* mover = ba->moving ? ba : (bb->moving ? bb : nullptr);
    if (!mover) return 0;
    b2Fixture* other = mover == ba ? fb : fa;
    b2Vec2 c = other->GetAABB(0).GetCenter();
    Vec2 dir = mover->position - mover->from;
    return (c.x - mover->from.x) * dir.x + (c.y - mover->from.y) * dir.y;
  }
};

PhysicsWorld::PhysicsWorld(Kind kind)
    : kind_(kind),
      world_(std::make_unique<b2World>(b2Vec2(0, kind == Kind::Bodies ? kGravity : 0))),
      callbacks_(std::make_unique<Callbacks>(*this)) {
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  // Forces asked for in a frame act over all of its sub-steps.
  world_->SetAutoClearForces(false);
  // Sensors need no time of impact; sub-steps do the sweeping.
  if (kind == Kind::Flat) world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : bodies_) {
    if (b->rigidbody) b->rigidbody->bind(nullptr);
    for (Fixture& f : b->fixtures) f.shape->world_ = nullptr;
  }
  world_.reset();
}

// ---------------------------------------------------------------- membership

PhysicsWorld::Body* PhysicsWorld::find(const GameObject& object) {
  auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

PhysicsWorld::Body& PhysicsWorld::obtain(GameObject& object) {
  if (Body* b = find(object)) return *b;
  auto owned = std::make_unique<Body>();
  owned->object = &object;
  Body& b = *owned;
  bodies_.push_back(std::move(owned));
  byObject_[&object] = &b;
  queue(b);
  return b;
}

void PhysicsWorld::queue(Body& b) {
  if (b.pending) return;
  b.pending = true;
  pending_.push_back(&b);
}

void PhysicsWorld::moved(const GameObject& object) {
  if (Body* b = find(object)) queue(*b);
}

void PhysicsWorld::forgetWatcher(const void* watcher) {
  for (auto& b : bodies_) {
    Transform& t = b->object->transform();
    if (t.watcher() == watcher) t.setWatcher(nullptr);
  }
}

void PhysicsWorld::dropIfEmpty(Body& body) {
  if (!body.fixtures.empty() || body.rigidbody) return;
  destroyBody(body);
  byObject_.erase(body.object);
  extentsStale_ = true;
  if (body.pending) std::erase(pending_, &body);
  std::erase(movers_, &body);
  std::erase_if(bodies_, [&](const std::unique_ptr<Body>& b) { return b.get() == &body; });
}

void PhysicsWorld::add(PhysicsShape& shape) {
  Body& b = obtain(shape.shapeComponent().gameObject());
  Fixture added;
  added.shape = &shape;
  b.fixtures.push_back(added);
  shape.world_ = this;
  b.reshaped = true;
  queue(b);
  if (b.body) {
    Fixture& f = b.fixtures.back();
    Vec3 s = b.object->transform().lossyScale();
    PhysicsShape::Box box = shape.localBox();
    f.half = {std::max(kMinHalfExtent, std::abs(box.size.x * s.x) / 2),
              std::max(kMinHalfExtent, std::abs(box.size.y * s.y) / 2)};
    f.center = {box.center.x * s.x, box.center.y * s.y};
    f.trigger = shape.trigger();
    createFixture(b, f);
    applyMass(b);
  }
  dirty_ = true;
}

void PhysicsWorld::remove(PhysicsShape& shape, std::vector<ContactEvent>* ended) {
  Body* b = find(shape.shapeComponent().gameObject());
  if (!b) return;
  auto it = std::find_if(b->fixtures.begin(), b->fixtures.end(),
                         [&](const Fixture& f) { return f.shape == &shape; });
  if (it == b->fixtures.end()) return;
  shape.world_ = nullptr;
  // Box2D ends every touching contact of the fixture inside DestroyFixture (EndContact).
  if (it->fixture) {
    removalSink_ = kind_ == Kind::Flat ? ended : nullptr;
    b->body->DestroyFixture(it->fixture);
    removalSink_ = nullptr;
  }
  b->fixtures.erase(it);
  b->reshaped = true;
  queue(*b);
  extentsStale_ = true;
  if (b->body) applyMass(*b);
  dirty_ = true;
  dropIfEmpty(*b);
}

void PhysicsWorld::add(Rigidbody& rb) {
  Body& b = obtain(rb.gameObject());
  b.rigidbody = &rb;
  destroyBody(b);  // rebuilt as a dynamic body at the next step
  queue(b);
  dirty_ = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
  Body* b = find(rb.gameObject());
  if (!b || b->rigidbody != &rb) return;
  rb.bind(nullptr);
  b->rigidbody = nullptr;
  destroyBody(*b);
  queue(*b);
  dirty_ = true;
  dropIfEmpty(*b);
}

void PhysicsWorld::reshaped(PhysicsShape& shape) {
  if (Body* b = find(shape.shapeComponent().gameObject())) {
    b->reshaped = true;
    queue(*b);
  }
}

// ---------------------------------------------------------------- building

void PhysicsWorld::destroyBody(Body& b) {
  if (!b.body) return;
  if (b.rigidbody) b.rigidbody->bind(nullptr);
  world_->DestroyBody(b.body);
  b.body = nullptr;
  for (Fixture& f : b.fixtures) f.fixture = nullptr;
}

void PhysicsWorld::createFixture(Body& b, Fixture& f) {
  b2PolygonShape box;
  box.SetAsBox(f.half.x, f.half.y, {f.center.x, f.center.y}, 0);
  b2FixtureDef def;
  def.shape = &box;
  def.userData.pointer = reinterpret_cast<uintptr_t>(f.shape);
  if (kind_ == Kind::Flat) {
    // Overlap only, measured on the box itself (no skin).
    box.m_radius = 0;
    def.isSensor = true;
    def.density = 0;
  } else {
    def.isSensor = f.trigger;
    def.density = 1;
    def.friction = 0.4f;
  }
  f.fixture = b.body->CreateFixture(&def);
}

void PhysicsWorld::build(Body& b) {
  Transform& t = b.object->transform();
  Vec3 p = t.position();
  b.position = b.from = p.xy();
  b.angle = b.fromAngle = t.eulerAngles().z * kDeg2Rad;
  b.moving = false;
  Vec3 s = t.lossyScale();
  b.scale = {s.x, s.y};

  b2BodyDef def;
  def.position = {b.position.x, b.position.y};
  def.angle = b.angle;
  def.fixedRotation = true;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b.simulated = false;
  b.kinematicRb = false;
  if (kind_ == Kind::Flat) {
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    // Still colliders sleep for good; a mover is woken (and kept awake) when it first moves.
    def.awake = b.mover;
    def.allowSleep = !b.mover;
  } else if (Rigidbody* rb = b.rigidbody) {
    def.type = b2_dynamicBody;
    b.kinematicRb = rb->isKinematic;
    b.simulated = !rb->isKinematic;
    def.gravityScale = b.simulated && rb->useGravity ? 1.f : 0.f;
    def.linearDamping = rb->drag;
    def.allowSleep = b.simulated;
    b.appliedGravity = rb->useGravity;
    b.appliedDrag = rb->drag;
  } else {
    def.type = b2_kinematicBody;
  }
  b.body = world_->CreateBody(&def);

  for (Fixture& f : b.fixtures) {
    PhysicsShape::Box box = f.shape->localBox();
    f.half = {std::max(kMinHalfExtent, std::abs(box.size.x * s.x) / 2),
              std::max(kMinHalfExtent, std::abs(box.size.y * s.y) / 2)};
    f.center = {box.center.x * s.x, box.center.y * s.y};
    f.trigger = f.shape->trigger();
    createFixture(b, f);
  }
  applyMass(b);
  if (b.rigidbody) b.rigidbody->bind(b.body);
  b.reshaped = true;  // its extent is worked out at the step
}

void PhysicsWorld::applyMass(Body& b) {
  if (!b.body || !b.rigidbody) return;
  b2MassData md;
  b.body->GetMassData(&md);
  md.mass = b.kinematicRb ? kKinematicMass : std::max(1e-4f, b.rigidbody->mass);
  md.I = 0;
  b.body->SetMassData(&md);
  b.appliedMass = b.rigidbody->mass;
}

bool PhysicsWorld::syncShapes(Body& b, Vec2 scale) {
  bool changed = false;
  b.minExtent = std::numeric_limits<float>::max();
  for (Fixture& f : b.fixtures) {
    PhysicsShape::Box box = f.shape->localBox();
    Vec2 half{std::max(kMinHalfExtent, std::abs(box.size.x * scale.x) / 2),
              std::max(kMinHalfExtent, std::abs(box.size.y * scale.y) / 2)};
    Vec2 center{box.center.x * scale.x, box.center.y * scale.y};
    b.minExtent = std::min(b.minExtent, 2 * std::min(half.x, half.y));
    if (half != f.half || center != f.center) {
      // Reshaped in place: destroying the fixture would end and restart its contacts.
      f.half = half;
      f.center = center;
      auto* poly = static_cast<b2PolygonShape*>(f.fixture->GetShape());
      float radius = poly->m_radius;
      poly->SetAsBox(half.x, half.y, {center.x, center.y}, 0);
      poly->m_radius = radius;
      changed = true;
    }
    bool trigger = f.shape->trigger();
    if (trigger != f.trigger) {
      f.trigger = trigger;
      if (kind_ == Kind::Bodies)
        f.fixture->SetSensor(trigger);
      else
        f.fixture->Refilter();
      changed = true;
    }
  }
  if (changed) {
    // Refreshes the broad-phase boxes of the reshaped fixtures.
    b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
    applyMass(b);
  }
  return changed;
}

void PhysicsWorld::syncRigidbody(Body& b) {
  Rigidbody* rb = b.rigidbody;
  if (!rb) return;
  if (rb->isKinematic != b.kinematicRb) {
    destroyBody(b);
    build(b);
    return;
  }
  if (rb->useGravity != b.appliedGravity) {
    b.appliedGravity = rb->useGravity;
    b.body->SetGravityScale(b.simulated && rb->useGravity ? 1.f : 0.f);
    b.body->SetAwake(true);
  }
  if (rb->drag != b.appliedDrag) {
    b.appliedDrag = rb->drag;
    b.body->SetLinearDamping(rb->drag);
  }
  if (rb->mass != b.appliedMass) applyMass(b);
}

void PhysicsWorld::becomeMover(Body& b) {
  b.mover = true;
  b.body->SetSleepingAllowed(false);
  b.body->SetAwake(true);
  // Pairs the filter turned down while this body stood still are looked at again.
  for (Fixture& f : b.fixtures) f.fixture->Refilter();
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::orderBatch(std::vector<ContactEvent>& events, std::size_t begin) const {
  // Insertion sort: batches are a handful of events, and this allocates nothing.
  auto before = [](const ContactEvent& x, const ContactEvent& y) {
    if (x.enter != y.enter) return !x.enter;
    return x.enter && x.pathOrder < y.pathOrder;
  };
  for (std::size_t i = begin + 1; i < events.size(); ++i)
    for (std::size_t j = i; j > begin && before(events[j], events[j - 1]); --j)
      std::swap(events[j], events[j - 1]);
}

void PhysicsWorld::step(float dt, std::vector<ContactEvent>& events) {
  bool changed = dirty_;
  bool simulating = false;
  dirty_ = false;
  for (Body* b : movers_) b->moving = false;
  movers_.clear();
  simulated_.clear();

  visiting_.clear();
  visiting_.swap(pending_);
  for (Body* visited : visiting_) {
    Body& b = *visited;
    b.pending = false;
    // A rigid body may change its settings or be moved by the world at any step.
    if (b.rigidbody) queue(b);
    Transform& t = b.object->transform();
    if (!b.body) {
      build(b);
      changed = true;
    } else if (b.rigidbody) {
      syncRigidbody(b);
    }
    if (b.simulated) simulated_.push_back(&b);
    // The transform says whether it moved since the last look; most bodies (a grid of
    // spots) never do, and their pose is what was read then.
    Vec2 p = b.position, scale = b.scale;
    float angle = b.angle;
    if (t.worldVersion() != b.seenVersion) {
      p = t.position().xy();
      Vec3 s3 = t.lossyScale();
      scale = {s3.x, s3.y};
      angle = t.eulerAngles().z * kDeg2Rad;
      b.seenVersion = t.worldVersion();
    }
    // Fixtures follow their colliders only after a reported change or a new scale.
    if (b.reshaped || scale != b.scale) {
      b.reshaped = false;
      extentsStale_ = true;
      if (syncShapes(b, scale)) changed = true;
    }
    b.scale = scale;

    if (p == b.position && angle == b.angle) {
      if (b.simulated) simulating = simulating || b.body->IsAwake();
      // A kinematic rigid body may have been nudged by the solver; it belongs where its
      // transform says.
      if (b.kinematicRb && (b.body->GetPosition() != b2Vec2(p.x, p.y))) {
        b.body->SetTransform({p.x, p.y}, angle);
        b.body->SetLinearVelocity({0, 0});
        changed = true;
      }
      continue;
    }
    changed = true;
    if (b.simulated) {
      // Moved by hand: the body jumps there.
      b.body->SetTransform({p.x, p.y}, angle);
      b.body->SetAwake(true);
      b.position = p;
      b.angle = angle;
      simulating = true;
      continue;
    }
    if (kind_ == Kind::Flat && !b.mover) becomeMover(b);
    b.moving = true;
    movers_.push_back(&b);
    b.from = b.position;
    b.fromAngle = b.angle;
    b.position = p;
    b.angle = angle;
  }

  if (!changed && !simulating) {
    lastSubsteps_ = 0;
    return;
  }

  if (extentsStale_) {
    smallest_ = std::numeric_limits<float>::max();
    for (const auto& b : bodies_) smallest_ = std::min(smallest_, b->minExtent);
    extentsStale_ = false;
  }
  const float smallest = smallest_;
  int substeps = 1;
  for (const Body* mover : movers_) {
    const Body& b = *mover;
    float travel = Vec2::distance(b.position, b.from);
    float reach = 0.5f * (b.minExtent + smallest);
    if (reach <= 0) continue;
    substeps = std::max(substeps, static_cast<int>(std::ceil(travel / reach)));
  }
  substeps = std::clamp(substeps, 1, kMaxSubsteps);
  lastSubsteps_ = substeps;

  sink_ = &events;
  // The flat world only reports overlaps: a step of no time runs Box2D's contact update
  // without its solver, which would otherwise walk every body at every sub-step.
  const float h = kind_ == Kind::Flat ? 0.f : dt / static_cast<float>(substeps);
  for (int k = 1; k <= substeps; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(substeps);
    for (Body* mover : movers_) {
      Body& b = *mover;
      Vec2 at = b.from + (b.position - b.from) * f;
      b.body->SetTransform({at.x, at.y}, b.fromAngle + (b.angle - b.fromAngle) * f);
      if (b.kinematicRb) b.body->SetLinearVelocity({0, 0});
      b.body->SetAwake(true);
    }
    std::size_t batch = events.size();
    world_->Step(h, kVelocityIterations, kPositionIterations);
    orderBatch(events, batch);
  }
  sink_ = nullptr;
  // Only the body world simulates forces; clearing them walks every body.
  if (kind_ == Kind::Bodies) world_->ClearForces();

  for (Body* simulated : simulated_) {
    Body& b = *simulated;
    Transform& t = b.object->transform();
    b2Vec2 p = b.body->GetPosition();
    Vec3 now = t.position();
    if (p.x == now.x && p.y == now.y) continue;
    t.setPosition({p.x, p.y, now.z});
    // Compared against next frame to tell the world's moves from moves by hand.
    b.position = t.position().xy();
    if (b.position != Vec2{p.x, p.y}) b.body->SetTransform({b.position.x, b.position.y}, b.angle);
  }
}

}  // namespace engine
