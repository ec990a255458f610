#include "platform/engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/BulletConvert.hpp"
#include "platform/engine/physics/BulletScene.hpp"
#include "platform/engine/physics/BulletShape.hpp"
#include "platform/engine/physics/CapsuleMover.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/OverlapCallback.hpp"
#include "platform/engine/physics/PhysicsBody.hpp"
#include "platform/engine/physics/RayCallback.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

namespace engine {
namespace {
using Role = PhysicsBody::Role;
namespace group = collision_group;

// Bullet takes a mass of zero to mean immovable, so a dynamic body's mass is kept above it.
constexpr float kMinMass = 0.001f;

// Gives each role its single broadphase bit; maskOf holds the other half of the filter.
int groupOf(Role role) {
    switch (role) {
        case Role::Static:
            return group::kStatic;
        case Role::Kinematic:
            return group::kKinematic;
        case Role::Dynamic:
            return group::kDynamic;
        case Role::Character:
            return group::kCharacter;
        case Role::Trigger:
            return group::kTrigger;
    }
    return group::kStatic;
}

// Bullet pairs two objects only if each one's mask has the other's group. A static accepts
// characters but a character does not accept statics, so the two form no pair; the character's
// sweeps ask for solids themselves and still meet walls. Every role accepts kQuery, or casts and
// overlap tests would miss it.
int maskOf(Role role) {
    switch (role) {
        case Role::Static:
        case Role::Kinematic:
            return group::kDynamic | group::kCharacter | group::kTrigger | group::kQuery;
        case Role::Dynamic:
            return group::kSolids | group::kTrigger | group::kQuery;
        case Role::Character:
            return group::kDynamic | group::kCharacter | group::kTrigger | group::kQuery;
        case Role::Trigger:
            return group::kSolids | group::kTrigger | group::kQuery;
    }
    return 0;
}

bool isCharacter(const Collider& c) {
    return dynamic_cast<const CharacterController*>(&c) != nullptr;
}

// The Rigidbody a collider carries: an active one on its own object, for the first registered
// solid collider there. Further solid colliders on that object follow it as statics.
Rigidbody* carriedRigidbody(Collider& collider) {
    if (collider.isTrigger || isCharacter(collider)) {
        return nullptr;
    }
    Rigidbody* body = nullptr;
    Collider* first = nullptr;
    for (const auto& component : collider.object().components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
            rb != nullptr && body == nullptr && rb->isActiveAndEnabled()) {
            body = rb;
        }
        // Only enabled solids compete for the Rigidbody, so disabling the first box on an object
        // lets the second one carry it after the next rebuild.
        if (auto* c = dynamic_cast<Collider*>(component.get()); c != nullptr && first == nullptr &&
                                                                !c->isTrigger && !isCharacter(*c) &&
                                                                c->isActiveAndEnabled()) {
            first = c;
        }
    }
    return first == &collider ? body : nullptr;
}

// The order of the tests matters: a character stays a character even with isTrigger set, and a
// trigger never becomes a rigid body.
Role roleOf(Collider& collider, const Rigidbody* rb) {
    if (isCharacter(collider)) {
        return Role::Character;
    }
    if (collider.isTrigger) {
        return Role::Trigger;
    }
    if (rb != nullptr) {
        return rb->isKinematic ? Role::Kinematic : Role::Dynamic;
    }
    return Role::Static;
}

// A sphere or capsule standing on its own up axis looks the same after any turn about that axis:
// a person's capsule as the person turns.
bool turnMakesNoDifference(const PhysicsBody& body, glm::quat rotation) {
    const ColliderShape& shape = body.builtShape;
    // A centre off the Y axis would circle the object as it turns, so only a centre on the axis
    // qualifies. A quaternion with zero x and z is a turn about Y alone.
    return shape.kind != ColliderShape::Kind::Box && body.builtCenter.x == 0.0f &&
           body.builtCenter.z == 0.0f && body.builtScale.x == body.builtScale.z &&
           rotation.x == 0.0f && rotation.z == 0.0f;
}

// Where the collider's Bullet object sits for an object pose. Characters stay upright. A body
// the game places and whose turn makes no difference goes to Bullet unturned, which spares
// Bullet working out a spin for it every step; bodies Bullet moves keep their whole rotation.
btTransform colliderPose(const PhysicsBody& body, glm::vec3 position, glm::quat rotation) {
    // Bullet places an object by its centre, so the collider's offset is scaled and then turned
    // with the object: centre (0, 1, 0) at scale 2 sits 2 units along the object's own up axis.
    const glm::vec3 offset = body.builtCenter * body.builtScale;
    if (body.isCharacter ||
        (body.role != PhysicsBody::Role::Dynamic && turnMakesNoDifference(body, rotation))) {
        return btTransform(btMatrix3x3::getIdentity(), toBullet(position + offset));
    }
    return btTransform(toBullet(rotation), toBullet(position + rotation * offset));
}

btTransform colliderPose(const PhysicsBody& body) {
    const Transform& t = body.collider.object().transform();
    return colliderPose(body, t.position(), t.rotation());
}

// A static or trigger collider that nothing moved during a step sleeps: Bullet then skips its
// box, and the pairs of two sleepers, which is most of a level's walls and props. Its partners
// still meet it, and an overlap between two sleepers keeps its contacts, so trigger stays go on.
// Moving it wakes it for the step, and one new to Bullet stays awake for its first step so that
// the pairs it stands in are found. Characters stay awake.
//
// A body the game carries sleeps too while the game has never moved it: a loose prop waiting
// to be shoved. Once moved, it is one of the movers, people, that pause and walk on all the time:
// every wake would move them between Bullet's trees, which allocates, so they stay awake, and out
// of Bullet's own sleeping too, which goes by speed and would take a slow walker for a still one.
void restOrWake(PhysicsBody& body, bool moved) {
    const bool carried = body.role == Role::Kinematic;
    body.carriedAway = body.carriedAway || (carried && moved);
    const bool rest = !moved && !body.unstepped && !body.carriedAway;
    if (rest != body.resting) {
        body.resting = rest;
        body.object->forceActivationState(rest      ? ISLAND_SLEEPING
                                          : carried ? DISABLE_DEACTIVATION
                                                    : ACTIVE_TAG);
    }
}

void callBehaviours(Object& object, void (Behaviour::*handler)(Collider&), Collider& other) {
    // Index loop with a fixed end: a handler may add components to its own object.
    const auto& components = object.components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        // The enabled state is read just before each call, so a handler that disables a later
        // behaviour on the object also keeps it from being called.
        if (b != nullptr && b->isActiveAndEnabled()) {
            object.engine().guarded("trigger call", [&] { (b->*handler)(other); });
        }
    }
}
}  // namespace

// Calling this again returns the world already provided, so the engine gets one physics system.
// Colliders look the world up when they are enabled and stay unregistered if there is none yet.
PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    if (PhysicsWorld* existing = engine.services().find<PhysicsWorld>()) {
        return *existing;
    }
    PhysicsWorld& world = engine.services().provide(std::make_shared<PhysicsWorld>(engine));
    engine.addSystem(world);
    return world;
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), scene_(std::make_unique<BulletScene>()) {
    scene_->world().setGravity(toBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders may outlive the world, so their pointers to the records are cleared. The records
    // are freed only after the loop, because leaving the world can wake a partner that comes later
    // in the list.
    for (const auto& body : bodies_) {
        leaveWorld(*body);
        body->collider.body_ = nullptr;
    }
    bodies_.clear();
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    scene_->world().setGravity(toBullet(gravity));
    for (const auto& body : bodies_) {
        // Each dynamic body holds its own gravity and ignores the world's, so it has to be rebuilt
        // to take the new value. A mark that is already set must survive.
        body->stale = body->stale || body->role == Role::Dynamic;
    }
}

// --- registration -------------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& collider) {
    // A second registration is ignored, which keeps one record per collider.
    if (collider.body_ != nullptr) {
        return;
    }
    auto body = std::make_unique<PhysicsBody>(collider, isCharacter(collider));
    body->index = bodies_.size();
    collider.body_ = body.get();
    bodies_.push_back(std::move(body));
    // A new solid may take over its object's Rigidbody from another collider, or be the one.
    markObjectStale(collider.object());
    // The object is built at once, so that it exists for queries and moves before the next step.
    // The flag then makes the next query look again for fields set after this call.
    syncBody(*collider.body_);
    colliderAdded_ = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    PhysicsBody* body = collider.body_;
    if (body == nullptr) {
        return;
    }
    // Pairs go first, while the collider is still registered: this queues the exits that its
    // partners are owed.
    dropPairsOf(collider);
    leaveWorld(*body);
    const std::size_t index = body->index;
    collider.body_ = nullptr;
    // The last record fills the gap to avoid shifting the list: removing index 1 of 5 moves record
    // 4 to slot 1 and gives it index 1. That assignment frees the removed record, so nothing may
    // use body afterwards.
    if (index + 1 != bodies_.size()) {
        bodies_[index] = std::move(bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back();
    // The removed collider no longer has a record and is skipped; the others on the object are
    // marked, since one of them may now carry the Rigidbody.
    markObjectStale(collider.object());
}

void PhysicsWorld::addRigidbody(Rigidbody& body) {
    // Nothing is built here. The next sync decides which collider carries the new Rigidbody.
    markObjectStale(body.object());
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
    for (const auto& component : rb.object().components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        // Only the collider that carries this Rigidbody holds a pointer to it, and that pointer
        // must not outlive it.
        if (c != nullptr && c->body_ != nullptr && c->body_->rigidbody == &rb) {
            c->body_->rigidbody = nullptr;  // never touched again; rebuilt as a static
            c->body_->stale = true;
        }
    }
}

void PhysicsWorld::markObjectStale(Object& object) {
    for (const auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get()); c != nullptr && c->body_) {
            c->body_->stale = true;
        }
    }
}

// --- the step -----------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(double dt) {
    // Exits queued since the last step come before anything new, so a collider that left and came
    // back gets its exit before its next enter.
    deliverPendingExits();
    syncBodies();
    // Zero substeps makes Bullet advance by exactly dt, with no time accumulator of its own; the
    // engine already provides the fixed step.
    scene_->world().stepSimulation(static_cast<btScalar>(dt), 0);
    // Poses are written back before the trigger calls, so handlers see objects where the step left
    // them.
    for (const auto& body : bodies_) {
        pullPoseFromBullet(*body);
    }
    collectPairs();
    diffPairs();
    deliverPairEvents();
}

void PhysicsWorld::sceneUnloaded() {
    // Calls still waiting are dropped, not delivered, when their scene goes away.
    pendingExits_.clear();
    events_.clear();
}

void PhysicsWorld::syncBodies() {
    // This pass covers every record, so later queries need not repeat it until another collider is
    // added.
    colliderAdded_ = false;
    for (const auto& body : bodies_) {
        syncBody(*body);
    }
}

void PhysicsWorld::syncBody(PhysicsBody& body) {
    // Read once: the walk up the parent chain is most of what a body that stood still costs.
    const std::uint64_t stamp = body.collider.object().transform().worldStamp();
    if (needsRebuild(body, stamp)) {
        if (body.collider.isTrigger != body.builtTrigger) {
            markObjectStale(body.collider.object());  // it may hand the Rigidbody on, or take it
        }
        Collider& c = body.collider;
        Rigidbody* rb = carriedRigidbody(c);
        body.role = roleOf(c, rb);
        body.rigidbody = rb;
        body.builtScale = worldScale(c.object().transform());
        body.builtMass = rb != nullptr ? std::max(rb->mass, kMinMass) : 0.0f;
        rebuild(body);
    }
    pushPoseToBullet(body, stamp);
}

// Which Rigidbody a collider carries changes only through registration (which marks the bodies
// of the object stale) and isTrigger; everything else is compared field by field.
bool PhysicsWorld::needsRebuild(const PhysicsBody& body, std::uint64_t stamp) const {
    const Collider& c = body.collider;
    if (body.stale || c.isTrigger != body.builtTrigger || c.center != body.builtCenter ||
        c.shape() != body.builtShape ||
        (stamp > body.syncedStamp && worldScale(c.object().transform()) != body.builtScale)) {
        return true;
    }
    const Rigidbody* rb = body.rigidbody;
    return rb != nullptr && (rb->isKinematic != body.builtKinematic ||
                             std::max(rb->mass, kMinMass) != body.builtMass);
}

// A collider is usually configured right after it is added; queries made before the next step
// must see that, so they rebuild whatever changed first.
void PhysicsWorld::syncIfColliderAdded() {
    if (colliderAdded_) {
        syncBodies();
    }
}

void PhysicsWorld::leaveWorld(PhysicsBody& body) {
    // A record that has not been built yet, or has already left, has nothing to remove.
    if (!body.inWorld) {
        return;
    }
    // Partners are found through Bullet's contact manifolds, which go when the object is removed,
    // so waking comes first.
    wakePartners(body);
    if (btRigidBody* rb = body.rigidBody()) {
        scene_->world().removeRigidBody(rb);
    } else {
        scene_->world().removeCollisionObject(body.object.get());
    }
    body.inWorld = false;
}

// A body that slept on this one must fall when it goes, not hang where it came to rest.
void PhysicsWorld::wakePartners(const PhysicsBody& body) {
    btCollisionDispatcher& dispatcher = scene_->dispatcher();
    const btCollisionObject* leaving = body.object.get();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Other is null for manifolds that do not involve the leaving object.
        const btCollisionObject* other = m->getBody0() == leaving   ? m->getBody1()
                                         : m->getBody1() == leaving ? m->getBody0()
                                                                    : nullptr;
        // Only dynamic bodies can fall, so statics and triggers are left asleep.
        if (auto* partner = other ? static_cast<PhysicsBody*>(other->getUserPointer()) : nullptr;
            partner != nullptr && partner->role == Role::Dynamic) {
            partner->object->activate(true);
        }
    }
}

void PhysicsWorld::rebuild(PhysicsBody& body) {
    glm::vec3 keptVelocity(0.0f);
    if (const btRigidBody* old = body.rigidBody()) {
        keptVelocity = fromBullet(old->getLinearVelocity());
    }
    leaveWorld(body);
    body.object.reset();
    Collider& c = body.collider;
    body.builtShape = c.shape();
    body.builtCenter = c.center;
    body.builtTrigger = c.isTrigger;
    body.builtKinematic = body.rigidbody != nullptr && body.rigidbody->isKinematic;
    body.shape = makeBulletShape(body.builtShape, body.builtScale);
    const btTransform pose = colliderPose(body);
    const int collisionGroup = groupOf(body.role);
    const int mask = maskOf(body.role);

    if (body.carriesRigidbody()) {
        const bool dynamic = body.role == Role::Dynamic;
        const btScalar mass = dynamic ? body.builtMass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) {
            body.shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = 0.6f;
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (dynamic) {
            body.builtGravity = body.rigidbody->useGravity;
            rigid->setGravity(toBullet(body.builtGravity ? gravity_ : glm::vec3(0.0f)));
            rigid->setLinearVelocity(toBullet(keptVelocity));
            rigid->activate(true);
        } else {
            rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        rigid->setUserPointer(&body);
        scene_->world().addRigidBody(rigid.get(), collisionGroup, mask);
        body.object = std::move(rigid);
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(body.shape.get());
        object->setWorldTransform(pose);
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body.role == Role::Trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object->setCollisionFlags(flags);
        if (body.isCharacter) {
            // It moves through moveCharacter, between steps, and must meet sleeping triggers.
            object->setActivationState(DISABLE_DEACTIVATION);
        }
        object->setUserPointer(&body);
        scene_->world().addCollisionObject(object.get(), collisionGroup, mask);
        body.object = std::move(object);
    }
    body.inWorld = true;
    body.stale = false;
    body.resting = false;
    body.carriedAway = false;
    body.unstepped = true;
    markSynced(body);
}

// The stamp says whether the pose may have changed; only then is it composed and compared.
bool PhysicsWorld::poseChanged(PhysicsBody& body, std::uint64_t stamp) {
    const Transform& t = body.collider.object().transform();
    if (stamp <= body.syncedStamp) {
        return false;
    }
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const bool moved = position != body.syncedPosition || rotation != body.syncedRotation;
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    body.syncedStamp = engine_.transformStamp();
    return moved;
}

// Records the current pose as known. Code that has just written the pose itself calls this, so the
// next sync does not mistake it for a move by the game.
void PhysicsWorld::markSynced(PhysicsBody& body) {
    const Transform& t = body.collider.object().transform();
    body.syncedPosition = t.position();
    body.syncedRotation = t.rotation();
    body.syncedStamp = engine_.transformStamp();
}

void PhysicsWorld::pushPoseToBullet(PhysicsBody& body, std::uint64_t stamp) {
    const bool moved = poseChanged(body, stamp);
    // When moved, the synced pose is the object's pose now.
    const glm::vec3 position = body.syncedPosition;
    const glm::quat rotation = body.syncedRotation;
    if (body.role != Role::Dynamic) {
        if (moved) {
            body.object->setWorldTransform(colliderPose(body, position, rotation));
        }
        if (body.role != Role::Character) {
            restOrWake(body, moved);
        }
        return;
    }
    btRigidBody* found = body.rigidBody();
    if (found == nullptr || body.rigidbody == nullptr) {
        return;
    }
    btRigidBody& rigid = *found;
    Rigidbody& rb = *body.rigidbody;
    if (moved) {  // the game placed the body: a teleport
        rigid.setWorldTransform(colliderPose(body, position, rotation));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        rigid.activate(true);
    }
    if (rb.useGravity != body.builtGravity) {
        body.builtGravity = rb.useGravity;
        rigid.setGravity(toBullet(rb.useGravity ? gravity_ : glm::vec3(0.0f)));
        rigid.activate(true);
    }
    if (rb.velocityRequest_) {
        rigid.setLinearVelocity(toBullet(*rb.velocityRequest_));
        rb.velocityRequest_.reset();
        rigid.activate(true);
    }
    if (rb.pendingForce_ != glm::vec3(0.0f)) {
        rigid.applyCentralForce(toBullet(rb.pendingForce_));
        rb.pendingForce_ = glm::vec3(0.0f);
        rigid.activate(true);
    }
}

void PhysicsWorld::pullPoseFromBullet(PhysicsBody& body) {
    body.unstepped = false;
    if (body.rigidbody == nullptr) {
        return;  // a static, trigger or character: Bullet has nothing to hand back
    }
    const btRigidBody* found = body.rigidBody();
    if (found == nullptr) {
        return;
    }
    const btRigidBody& rigid = *found;
    Rigidbody& rb = *body.rigidbody;
    rb.velocity_ = fromBullet(rigid.getLinearVelocity());
    rb.angularVelocity_ = fromBullet(rigid.getAngularVelocity());
    // A sleeping body has not moved: leaving its transform unwritten lets the renderer and the
    // other pose mirrors see that it stands still.
    if (body.role != Role::Dynamic || !rigid.isActive()) {
        return;
    }
    Transform& t = body.collider.object().transform();
    const btTransform& pose = rigid.getWorldTransform();
    const glm::quat rotation = fromBullet(pose.getRotation());
    t.setRotation(rotation);
    t.setPosition(fromBullet(pose.getOrigin()) - rotation * (body.builtCenter * body.builtScale));
    markSynced(body);
}

// --- triggers -----------------------------------------------------------------------------------

void PhysicsWorld::collectPairs() {
    current_.clear();
    btCollisionDispatcher& dispatcher = scene_->dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (a == nullptr || b == nullptr ||
            (a->role != Role::Trigger && b->role != Role::Trigger)) {
            continue;
        }
        // A manifold can exist while only the bounding boxes overlap, so a contact point at zero
        // distance or less is required.
        bool touching = false;
        for (int p = 0; p < m->getNumContacts() && !touching; ++p) {
            touching = m->getContactPoint(p).getDistance() <= 0.0f;
        }
        if (touching && &a->collider != &b->collider) {
            // Ordering the two by address gives a pair the same form whichever way round Bullet
            // lists it.
            Collider* first = std::min(&a->collider, &b->collider);
            Collider* second = std::max(&a->collider, &b->collider);
            current_.push_back({first, second});
        }
    }
    // The comparison in diffPairs needs sorted lists without duplicates.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void PhysicsWorld::diffPairs() {
    events_.clear();
    auto was = pairs_.begin();
    auto now = current_.begin();
    // Walks both sorted lists together. With pairs 1 and 2 before and 2 and 3 now, pair 1 exits, 2
    // stays and 3 enters. A pair removed by dropPairsOf is no longer in the old list, so it gets
    // no second exit here.
    while (was != pairs_.end() || now != current_.end()) {
        if (now == current_.end() || (was != pairs_.end() && *was < *now)) {
            events_.push_back({*was++, Contact::Exit});
        } else if (was == pairs_.end() || *now < *was) {
            events_.push_back({*now++, Contact::Enter});
        } else {
            events_.push_back({*now++, Contact::Stay});
            ++was;
        }
    }
    // The current pairs become the old ones for the next step, and the other buffer is kept for
    // reuse.
    pairs_.swap(current_);
}

void PhysicsWorld::deliverPairEvents() {
    // The list is walked by index: handlers may disable colliders (which queues their exits for
    // the next step) but nothing is freed during a step.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // A copy, so the second call does not depend on what handlers in the first one did to the
        // list.
        const PairEvent e = events_[i];
        notify(*e.pair.a, e.contact, *e.pair.b);
        notify(*e.pair.b, e.contact, *e.pair.a);
    }
    events_.clear();
}

void PhysicsWorld::notify(Collider& self, Contact contact, Collider& other) {
    // Exits are let through even when a collider is no longer registered, since leaving is often
    // what caused them.
    if (contact != Contact::Exit && (self.body_ == nullptr || other.body_ == nullptr)) {
        return;  // one of them left during this step's calls; its exit comes next step
    }
    void (Behaviour::*handler)(Collider&) = &Behaviour::onTriggerStay;
    if (contact == Contact::Enter) {
        handler = &Behaviour::onTriggerEnter;
    } else if (contact == Contact::Exit) {
        handler = &Behaviour::onTriggerExit;
    }
    callBehaviours(self.object(), handler, other);
    Rigidbody* rb = self.attachedRigidbody();
    // A trigger on a child object also informs the object of the body it belongs to. When both are
    // the same object, a second round would call its handlers twice.
    if (rb != nullptr && &rb->object() != &self.object()) {
        callBehaviours(rb->object(), handler, other);
    }
}

void PhysicsWorld::dropPairsOf(Collider& collider) {
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) {
            return false;
        }
        // The exit waits for the next step and either collider may be gone by then, so references
        // that can turn null are stored in place of pointers.
        pendingExits_.push_back({refTo(p.a), refTo(p.b)});
        return true;
    });
}

void PhysicsWorld::deliverPendingExits() {
    deliveringExits_.clear();
    // Swapping the list out first lets handlers disable more colliders: their exits join the empty
    // list and wait for the next step.
    deliveringExits_.swap(pendingExits_);
    for (const PendingExit& e : deliveringExits_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // If either collider is gone, neither side is called, because a handler needs the other
        // one as its argument.
        if (a != nullptr && b != nullptr) {
            notify(*a, Contact::Exit, *b);
            notify(*b, Contact::Exit, *a);
        }
    }
    deliveringExits_.clear();
}

// --- queries ------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, QueryTriggers triggers,
                                                const Object* ignore) {
    const float length = glm::length(direction);
    // A direction without length cannot be normalized. The negated comparison also turns away a
    // distance that is not a number.
    if (length <= 0.0f || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    syncIfColliderAdded();
    const glm::vec3 dir = direction / length;
    const btVector3 from = toBullet(origin);
    // The cap keeps the end point finite when the caller passes an infinite distance. Direction
    // (0, 0, 2) with distance 10 ends 10 units away, not 20.
    const btVector3 to = toBullet(origin + dir * std::min(maxDistance, 1.0e6f));
    RayCallback callback(from, to, ignore);
    callback.m_collisionFilterGroup = group::kQuery;
    // Triggers are met only on request; solids are always included.
    callback.m_collisionFilterMask =
        group::kSolids | (triggers == QueryTriggers::Collide ? group::kTrigger : 0);
    scene_->world().rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    auto* body = static_cast<PhysicsBody*>(callback.m_collisionObject->getUserPointer());
    RaycastHit hit;
    hit.point = fromBullet(callback.m_hitPointWorld);
    hit.normal = glm::normalize(fromBullet(callback.m_hitNormalWorld));
    hit.distance = glm::length(hit.point - origin);
    hit.collider = body != nullptr ? &body->collider : nullptr;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float maxDistance,
                                                   const Object* ignore) {
    const float length = glm::length(direction);
    if (length <= 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) {
        return std::nullopt;
    }
    syncIfColliderAdded();
    const glm::vec3 dir = direction / length;
    const float travel = std::min(maxDistance, 1.0e6f);
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + dir * travel);
    btSphereShape sphere(radius);
    SphereCastCallback callback(from, to, ignore);
    callback.m_collisionFilterGroup = group::kQuery;
    // Unlike raycast, this never reports triggers.
    callback.m_collisionFilterMask = group::kSolids;
    scene_->world().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    auto* body = static_cast<PhysicsBody*>(callback.m_hitCollisionObject->getUserPointer());
    RaycastHit hit;
    hit.point = fromBullet(callback.m_hitPointWorld);
    const glm::vec3 n = fromBullet(callback.m_hitNormalWorld);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -dir;
    // This is how far the sphere's centre travelled, not the distance to the hit point: radius 0.5
    // towards a wall 5 units away gives about 4.5.
    hit.distance = callback.m_closestHitFraction * travel;
    hit.collider = body != nullptr ? &body->collider : nullptr;
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> found;
    if (!(radius > 0.0f)) {
        return found;
    }
    syncIfColliderAdded();
    btSphereShape sphere(radius);
    // The probe is never added to the world. It lives only for this test, so the shape on the
    // stack is enough.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(centre)));
    OverlapCallback callback(probe, found);
    callback.m_collisionFilterGroup = group::kQuery;
    callback.m_collisionFilterMask =
        group::kSolids | (triggers == QueryTriggers::Collide ? group::kTrigger : 0);
    scene_->world().contactTest(&probe, callback);
    return found;
}

CollisionFlags PhysicsWorld::moveCharacter(CharacterController& character, glm::vec3 motion) {
    PhysicsBody* body = character.body_;
    // An unregistered character has no capsule to sweep, so it moves freely and touches nothing.
    if (body == nullptr) {
        character.transform().translate(motion);
        return CollisionFlags::None;
    }
    syncIfColliderAdded();
    // The sync above runs only after a collider was added, so a character marked stale for another
    // reason is rebuilt here before its shape is used.
    if (body->stale) {
        syncBody(*body);
    }
    CapsuleMover mover(*scene_, *body, character);
    const CollisionFlags flags = mover.move(motion);
    markSynced(*body);
    // The mover leaves the Bullet object at a trial pose, so it is put where the character ended.
    body->object->setWorldTransform(colliderPose(*body));
    // Refreshing the broadphase box lets queries and other characters' moves before the next step
    // find the character at its new place.
    scene_->world().updateSingleAabb(body->object.get());
    return flags;
}

}  // namespace engine
