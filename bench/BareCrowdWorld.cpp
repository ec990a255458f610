/*
 * Copies a loaded game's ground, obstacles, agents and colliders into a Detour crowd and a Bullet
 * world, then steps those two without reading the game again. Navigation is built first, because
 * the physics half makes one capsule for each walker that navigation managed to place. In a step
 * the walkers choose targets, the crowd moves, and the fixed physics steps that are due carry the
 * crowd's positions into the capsules. Positions flow one way: nothing Bullet computes returns to
 * the crowd.
 */
#include "bench/BareCrowdWorld.hpp"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "levelplay/PatrolBike.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/navigation/NavMesh.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/navigation/NavMeshObstacle.hpp"
#include "platform/engine/navigation/NavMeshObstacleShape.hpp"
#include "platform/engine/navigation/NavMeshSurface.hpp"
#include "platform/engine/navigation/RecastBuild.hpp"
#include "platform/engine/physics/BulletConvert.hpp"
#include "platform/engine/physics/BulletShape.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcRegistry.hpp"

namespace bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kThinkInterval = 0.25f;
// Half-sizes of the search box, so a point finds the mesh up to 2 units away sideways and 4 up or
// down.
constexpr float kExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr unsigned short kWalkable = 1;

// A small generator of our own: Detour asks for a plain function.
unsigned int* randomState = nullptr;
// A linear congruential step that wraps at 32 bits. Dropping the low 8 bits leaves 24, which a
// float holds exactly, so the result is at least 0 and never reaches 1.
float nextRandom() {
    *randomState = *randomState * 1664525u + 1013904223u;
    return static_cast<float>(*randomState >> 8) / static_cast<float>(1u << 24);
}

// The fields left at zero matter too: they select avoidance setup 0 and query filter 0, the two
// that buildNavigation adjusts.
dtCrowdAgentParams paramsOf(const engine::NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    // The upper limit equals the largest agent radius given to the crowd's init. The ranges below
    // scale with the clamped value: a radius of 0.4 looks 4.8 units around for neighbours.
    p.radius = std::clamp(agent.radius, 0.05f, 2.0f);
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    // Standing: as in the game's crowd, only an agent heading somewhere avoids the others.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    return p;
}

// Height is ignored, so a walker on a slope or step still counts as arrived when it stands over or
// under its target.
float flatDistance(const float* a, const float* b) {
    return std::hypot(a[0] - b[0], a[2] - b[2]);
}

float flatDistance(const float* a, glm::vec3 b) {
    return std::hypot(a[0] - b.x, a[2] - b.z);
}

}  // namespace

void BareCrowdWorld::NavMeshDeleter::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void BareCrowdWorld::QueryDeleter::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void BareCrowdWorld::CrowdDeleter::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

BareCrowdWorld::BareCrowdWorld(engine::Engine& game) {
    // Must come before buildNavigation, which already draws random numbers for the think timers.
    randomState = &seed_;
    buildNavigation(game);
    buildPhysics(game);
}

BareCrowdWorld::~BareCrowdWorld() {
    // Members are destroyed in reverse order, so the bodies go before the world. Taking them out
    // here keeps the world's own destructor from walking over freed objects.
    for (const auto& body : bodies_) {
        world_->removeCollisionObject(body.get());
    }
}

void BareCrowdWorld::buildNavigation(engine::Engine& game) {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    // Only the top face of each surface's box becomes ground, as two triangles wound so that their
    // normals point to the surface's local up.
    for (engine::NavMeshSurface* s : game.findObjectsOfType<engine::NavMeshSurface>()) {
        const engine::Transform& t = s->transform();
        const glm::vec3 h = s->size * 0.5f;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(t.transformPoint({-h.x, h.y, -h.z}));
        vertices.push_back(t.transformPoint({-h.x, h.y, h.z}));
        vertices.push_back(t.transformPoint({h.x, h.y, h.z}));
        vertices.push_back(t.transformPoint({h.x, h.y, -h.z}));
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::vector<engine::NavMeshObstacleShape> obstacles;
    for (engine::NavMeshObstacle* o : game.findObjectsOfType<engine::NavMeshObstacle>()) {
        const engine::Transform& t = o->transform();
        const glm::vec3 forward = t.forward();
        // Only the heading of the obstacle is kept, as a yaw about the vertical: a forward of (0,
        // 0, 1) gives 0 and (1, 0, 0) gives a quarter turn.
        obstacles.push_back(engine::NavMeshObstacleShape::box(t.transformPoint(o->center), o->size,
                                                              std::atan2(forward.x, forward.z)));
    }
    auto built = engine::RecastBuild({}).run(vertices, triangles, obstacles);
    if (!built) {
        throw std::runtime_error("bare crowd: no navigation mesh");
    }
    mesh_.reset(dtAllocNavMesh());
    mesh_->init(&built->params);
    for (const auto& tile : built->tiles) {
        // With this flag the mesh takes over the tile's bytes and frees them itself, so they must
        // not be freed here as well.
        mesh_->addTile(tile.bytes, tile.size, DT_TILE_FREE_DATA, 0, nullptr);
    }
    query_.reset(dtAllocNavMeshQuery());
    query_->init(mesh_.get(), 4096);
    // Sized by the game's own rule, so that both crowds walk as many slots.
    const auto agents = game.findObjectsOfType<engine::NavMeshAgent>();
    crowd_.reset(dtAllocCrowd());
    crowd_->init(engine::NavMesh::crowdCapacityFor(agents.size()), 2.0f, mesh_.get());
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // The crowd plans with its own filter while the queries below use filter_. Both take the same
    // flag, so a target found by a query is on ground the crowd may cross.
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkable);
    filter_ = std::make_unique<dtQueryFilter>();
    filter_->setIncludeFlags(kWalkable);

    if (const engine::Object* predator = game.findWithTag(npc::NpcRegistry::kPlayerTag)) {
        // Read once: the predator stays at this spot for the whole run. Without one threat_ stays
        // empty and nobody flees.
        threat_ = predator->transform().position();
    }
    for (engine::NavMeshAgent* agent : agents) {
        const glm::vec3 at = agent->transform().position();
        Walker w;
        dtPolyRef ref = 0;
        query_->findNearestPoly(&at.x, kExtents, filter_.get(), &ref, w.home);
        const dtCrowdAgentParams params = paramsOf(*agent);
        // An agent with no mesh in reach, or one the crowd has no slot for, is left out, so
        // agentCount() can be lower than the game's number of agents.
        w.index = ref != 0 ? crowd_->addAgent(w.home, &params) : -1;
        if (w.index < 0) {
            continue;
        }
        w.speed = params.maxSpeed;
        // A random first delay spreads the thinking over the 15 frames of an interval instead of
        // having the whole crowd decide in the same frame.
        w.thinkTimer = nextRandom() * kThinkInterval;
        if (const auto* person = agent->object().getComponent<npc::Npc>()) {
            // Other kinds get a flee range of 0, which no distance above zero satisfies, so they
            // go on wandering.
            const bool runs = person->kind == npc::NpcKind::Bystander;
            w.temper = {person->walkSpeed,      person->runSpeed,
                        person->wanderRadius,   person->wanderPauseMin,
                        person->wanderPauseMax, runs ? person->fleeRange : 0.0f,
                        person->fleeDistance};
        }
        if (const auto* bike = agent->object().getComponent<levelplay::PatrolBike>()) {
            // A route with at least one point makes step() drive the walker and skip thinking;
            // with none it wanders like a person.
            for (const auto& point : bike->points) {
                const glm::vec3 p = point->transform().position();
                w.route.push_back({p.x, p.y, p.z});
            }
        }
        walkers_.push_back(w);
    }
}

void BareCrowdWorld::buildPhysics(engine::Engine& game) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 32768;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 32768;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->setVelocityPrediction(0.5f);  // as the game's physics scene has it
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    // As in the game's physics scene, only bodies awake get their boxes refitted each step.
    world_->setForceUpdateAllAabbs(false);
    // Radius 0.4 and a straight part of 1.0 make a capsule 1.8 tall. Its origin is the middle,
    // hence the 0.9 added to the feet here and in fixedStep. All walkers share this one shape.
    shapes_.push_back(std::make_unique<btCapsuleShape>(0.4f, 1.0f));
    for (Walker& w : walkers_) {
        btRigidBody::btRigidBodyConstructionInfo body(0.0f, nullptr, shapes_[0].get());
        body.m_startWorldTransform.setOrigin(btVector3(w.home[0], w.home[1] + 0.9f, w.home[2]));
        auto rigid = std::make_unique<btRigidBody>(body);
        rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body that fell asleep would no longer have its box refitted, as only active ones are,
        // and the broadphase would go on seeing the capsule at its old place.
        rigid->setActivationState(DISABLE_DEACTIVATION);
        world_->addRigidBody(rigid.get());
        // A plain pointer into an object that bodies_ owns. It stays valid as the vector grows,
        // since only the owning pointers move.
        w.capsule = rigid.get();
        bodies_.push_back(std::move(rigid));
    }
    for (engine::Collider* c : game.findObjectsOfType<engine::Collider>()) {
        // An agent's own collider is skipped because its capsule already stands for it.
        if (c->object().getComponent<engine::NavMeshAgent>() == nullptr) {
            addStatic(*c);
        }
    }
}

// The collider as it stands in the game: its shape at the object's scale, where its centre is.
// Solids meet only moving bodies, as Bullet files statics; triggers meet everything, as the game's
// do. Bullet files a plain object as a static unless told otherwise, and a static trigger would
// never meet the walkers' kinematic capsules, so its filter is given.
void BareCrowdWorld::addStatic(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    const glm::vec3 scale = engine::worldScale(t);
    shapes_.push_back(engine::makeBulletShape(collider.shape(), scale));
    const glm::quat rotation = t.rotation();
    // The centre offset is scaled before it is rotated: an offset of (0, 1, 0) on an unrotated
    // object of scale 2 lands 2 units above its position.
    const glm::vec3 at = t.position() + rotation * (collider.center * scale);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes_.back().get());
    object->setWorldTransform(btTransform(engine::toBullet(rotation), engine::toBullet(at)));
    object->setActivationState(ISLAND_SLEEPING);  // a collider that never moves sleeps in the game
    if (collider.isTrigger) {
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    } else {
        world_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    bodies_.push_back(std::move(object));
}

void BareCrowdWorld::step() {
    const auto dt = static_cast<float>(kFrame);
    for (Walker& w : walkers_) {
        if (!w.route.empty()) {
            driveOn(w);
            continue;
        }
        w.thinkTimer -= dt;
        if (w.thinkTimer <= 0.0f) {
            // Adding the interval rather than assigning it carries the overshoot along, so the
            // average rate holds even when a think comes slightly late.
            w.thinkTimer += kThinkInterval;
            think(w);
        }
    }
    crowd_->update(dt, nullptr);
    accumulator_ += kFrame;
    // A frame is shorter than a fixed step, so six frames hold five steps and the first frame has
    // none. The small tolerance keeps rounding from putting off a step that falls due exactly at a
    // frame's end.
    while (accumulator_ + 1e-9 >= engine::Time::kFixedStep) {
        fixedStep();
        accumulator_ -= engine::Time::kFixedStep;
    }
}

// As the game's bystanders decide, every think: run while the predator is near (giving up once
// well away), else wander.
void BareCrowdWorld::think(Walker& w) {
    if (threat_) {
        const float* at = crowd_->getAgent(w.index)->npos;
        const float d = flatDistance(at, *threat_);
        // Fleeing starts at one distance and ends at another, scaled by the give-up factor, so the
        // state depends on what the walker was already doing.
        if (!w.fleeing && d <= w.temper.fleeRange) {
            w.fleeing = true;
        } else if (w.fleeing && d > w.temper.fleeRange * npc::Npc::kGiveUpFactor) {
            w.fleeing = false;
            w.moving = false;
            stop(w);
            // Returning here leaves the pause whole; wander() starts counting it down at the next
            // think.
            w.pauseTimer = w.temper.pauseMin;
            return;
        }
    }
    if (w.fleeing) {
        flee(w);
    } else {
        wander(w);
    }
}

// Walk to a random point near home, pause, walk again.
void BareCrowdWorld::wander(Walker& w) {
    if (w.moving) {
        if (flatDistance(crowd_->getAgent(w.index)->npos, w.target) > npc::Npc::kArrivalDistance) {
            return;
        }
        w.moving = false;
        stop(w);
        // With pauses from 1 to 4 seconds, a draw of 0.5 gives 2.5 seconds, and the walker sets
        // off on the tenth think after this one.
        w.pauseTimer = w.temper.pauseMin + (w.temper.pauseMax - w.temper.pauseMin) * nextRandom();
        return;
    }
    w.pauseTimer -= kThinkInterval;
    if (w.pauseTimer > 0.0f) {
        return;
    }
    float nearest[3];
    // The search starts from home, not from where the walker stands, so its walks do not drift
    // away over time. Detour picks among the polygons the circle touches, so a point may lie
    // somewhat beyond the radius. On failure the timer stays run out and the next think tries
    // again.
    const dtPolyRef start = nearestPoly(w.home, kExtents, nearest);
    dtPolyRef ref = 0;
    float point[3];
    if (start != 0 &&
        dtStatusSucceed(query_->findRandomPointAroundCircle(
            start, nearest, w.temper.wanderRadius, filter_.get(), nextRandom, &ref, point))) {
        w.moving = moveTo(w, ref, point, w.temper.walkSpeed);
    }
}

// Straight away from the predator, or turned further and further aside where the mesh ends;
// a leg that still runs away is kept.
void BareCrowdWorld::flee(Walker& w) {
    const float* at = crowd_->getAgent(w.index)->npos;
    glm::vec2 away(at[0] - threat_->x, at[2] - threat_->z);
    // A walker right on top of the predator has no direction away, and normalizing a zero vector
    // would give no usable numbers, so it runs along +z.
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec2(0.0f, 1.0f);
    const glm::vec2 toTarget(w.target[0] - at[0], w.target[2] - at[2]);
    // The speed test tells a running leg from a walk begun before the scare. The length is checked
    // before normalizing, and a dot product above 0.5 means within 60 degrees of straight away.
    if (w.moving && w.speed == w.temper.runSpeed &&
        glm::length(toTarget) > npc::Npc::kArrivalDistance &&
        glm::dot(glm::normalize(toTarget), away) > 0.5f) {
        return;
    }
    const float reach = w.temper.fleeDistance * 0.5f;
    const float extents[3] = {reach, reach, reach};
    for (float turn : npc::Npc::kFleeTurns) {
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        // Rotates the direction in the ground plane: (0, 1) with a quarter turn becomes (1, 0).
        // The first turn that gives a usable point wins, so the order of the turns is their
        // preference.
        const glm::vec2 heading(away.x * c + away.y * s, -away.x * s + away.y * c);
        const float goal[3] = {at[0] + heading.x * w.temper.fleeDistance, at[1],
                               at[2] + heading.y * w.temper.fleeDistance};
        float onMesh[3];
        const dtPolyRef ref = nearestPoly(goal, extents, onMesh);
        // Near an edge the nearest mesh point may be almost underfoot. With a flee distance of 12,
        // anything within 3 units is passed over for the next turn.
        if (ref != 0 && flatDistance(at, onMesh) > w.temper.fleeDistance * 0.25f) {
            w.moving = moveTo(w, ref, onMesh, w.temper.runSpeed);
            return;
        }
    }
}

// A bike heads for its next waypoint as soon as it is within reach of the one it drives to.
void BareCrowdWorld::driveOn(Walker& w) {
    if (w.moving &&
        flatDistance(crowd_->getAgent(w.index)->npos, w.target) > levelplay::PatrolBike::kArrival) {
        return;
    }
    const std::array<float, 3>& point = w.route[w.nextPoint];
    // Advanced before the target is known to be reachable, so a waypoint off the mesh is skipped
    // and the next frame tries the one after it. The route must not be empty.
    w.nextPoint = (w.nextPoint + 1) % w.route.size();
    float onMesh[3];
    const dtPolyRef ref = nearestPoly(point.data(), kExtents, onMesh);
    w.moving = ref != 0 && moveTo(w, ref, onMesh, w.speed);
}

dtPolyRef BareCrowdWorld::nearestPoly(const float* point, const float* extents,
                                      float* nearest) const {
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon, leaving the reference at 0, so
    // callers must test for 0 before using the point.
    return dtStatusSucceed(query_->findNearestPoly(point, extents, filter_.get(), &ref, nearest))
               ? ref
               : 0;
}

bool BareCrowdWorld::moveTo(Walker& w, dtPolyRef ref, const float* point, float speed) {
    if (!crowd_->requestMoveTarget(w.index, ref, point)) {
        return false;
    }
    // Stored only once the crowd has accepted the request, since the arrival tests measure against
    // this copy.
    std::copy(point, point + 3, w.target);
    steer(w, speed, true);
    return true;
}

void BareCrowdWorld::stop(Walker& w) {
    crowd_->resetMoveTarget(w.index);
    // Passing the current speed back changes only the avoidance flag.
    steer(w, w.speed, false);
}

void BareCrowdWorld::steer(Walker& w, float speed, bool heading) {
    if (speed == w.speed && heading == w.heading) {
        return;
    }
    // Starts from the agent's present parameters, because the update replaces the whole set and
    // not just the two fields changed here.
    dtCrowdAgentParams params = crowd_->getAgent(w.index)->params;
    params.maxSpeed = speed;
    params.updateFlags =
        static_cast<unsigned char>(heading ? params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE
                                           : params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
    crowd_->updateAgentParameters(w.index, &params);
    w.speed = speed;
    w.heading = heading;
}

void BareCrowdWorld::fixedStep() {
    for (const Walker& w : walkers_) {
        const float* p = crowd_->getAgent(w.index)->npos;
        w.capsule->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.9f, p[2])));
    }
    // Zero substeps makes Bullet advance once by exactly this time, without its own accumulator;
    // step() already does that counting.
    world_->stepSimulation(static_cast<btScalar>(engine::Time::kFixedStep), 0);
}

}  // namespace bench
