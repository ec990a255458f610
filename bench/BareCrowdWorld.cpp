#include "bench/BareCrowdWorld.hpp"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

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

namespace bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kThinkInterval = 0.25f;
constexpr float kWanderRadius = 20.0f;
constexpr float kArrival = 0.6f;
constexpr unsigned short kWalkable = 1;

// A small generator of our own: Detour asks for a plain function.
unsigned int* randomState = nullptr;
float nextRandom() {
    *randomState = *randomState * 1664525u + 1013904223u;
    return static_cast<float>(*randomState >> 8) / static_cast<float>(1u << 24);
}

dtCrowdAgentParams paramsOf(const engine::NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(agent.radius, 0.05f, 2.0f);
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    return p;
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
    randomState = &seed_;
    buildNavigation(game);
    buildPhysics(game);
}

BareCrowdWorld::~BareCrowdWorld() {
    for (const auto& body : bodies_) {
        world_->removeCollisionObject(body.get());
    }
}

void BareCrowdWorld::buildNavigation(engine::Engine& game) {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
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
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkable);
    filter_ = std::make_unique<dtQueryFilter>();
    filter_->setIncludeFlags(kWalkable);

    const float extents[3] = {2.0f, 4.0f, 2.0f};
    for (engine::NavMeshAgent* agent : agents) {
        const glm::vec3 at = agent->transform().position();
        Walker w;
        dtPolyRef ref = 0;
        query_->findNearestPoly(&at.x, extents, filter_.get(), &ref, w.home);
        const dtCrowdAgentParams params = paramsOf(*agent);
        w.index = ref != 0 ? crowd_->addAgent(w.home, &params) : -1;
        if (w.index < 0) {
            continue;
        }
        w.thinkTimer = nextRandom() * kThinkInterval;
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
    shapes_.push_back(std::make_unique<btCapsuleShape>(0.4f, 1.0f));
    for (Walker& w : walkers_) {
        btRigidBody::btRigidBodyConstructionInfo body(0.0f, nullptr, shapes_[0].get());
        body.m_startWorldTransform.setOrigin(btVector3(w.home[0], w.home[1] + 0.9f, w.home[2]));
        auto rigid = std::make_unique<btRigidBody>(body);
        rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
        world_->addRigidBody(rigid.get());
        w.capsule = rigid.get();
        bodies_.push_back(std::move(rigid));
    }
    for (engine::Collider* c : game.findObjectsOfType<engine::Collider>()) {
        if (c->object().getComponent<engine::NavMeshAgent>() == nullptr) {
            addStatic(*c);
        }
    }
}

// The collider as it stands in the game: its shape at the object's scale, where its centre is.
// Solids meet only moving bodies, as Bullet files statics; triggers meet everything.
void BareCrowdWorld::addStatic(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    const glm::vec3 scale = engine::worldScale(t);
    shapes_.push_back(engine::makeBulletShape(collider.shape(), scale));
    const glm::quat rotation = t.rotation();
    const glm::vec3 at = t.position() + rotation * (collider.center * scale);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes_.back().get());
    object->setWorldTransform(btTransform(engine::toBullet(rotation), engine::toBullet(at)));
    if (collider.isTrigger) {
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_->addCollisionObject(object.get());
    } else {
        world_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    bodies_.push_back(std::move(object));
}

void BareCrowdWorld::step() {
    const auto dt = static_cast<float>(kFrame);
    for (Walker& w : walkers_) {
        w.thinkTimer -= dt;
        if (w.thinkTimer <= 0.0f) {
            w.thinkTimer += kThinkInterval;
            think(w);
        }
    }
    crowd_->update(dt, nullptr);
    accumulator_ += kFrame;
    while (accumulator_ + 1e-9 >= engine::Time::kFixedStep) {
        fixedStep();
        accumulator_ -= engine::Time::kFixedStep;
    }
}

// Wander as the game's people do: walk to a random point near home, pause, walk again.
void BareCrowdWorld::think(Walker& w) {
    const dtCrowdAgent* agent = crowd_->getAgent(w.index);
    if (w.moving) {
        const float dx = agent->npos[0] - w.target[0];
        const float dz = agent->npos[2] - w.target[2];
        if (dx * dx + dz * dz > kArrival * kArrival) {
            return;
        }
        w.moving = false;
        crowd_->resetMoveTarget(w.index);
        w.pauseTimer = 1.0f + 3.0f * nextRandom();
        return;
    }
    w.pauseTimer -= kThinkInterval;
    if (w.pauseTimer > 0.0f) {
        return;
    }
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef start = 0;
    float nearest[3];
    query_->findNearestPoly(w.home, extents, filter_.get(), &start, nearest);
    dtPolyRef ref = 0;
    if (start != 0 &&
        dtStatusSucceed(query_->findRandomPointAroundCircle(
            start, nearest, kWanderRadius, filter_.get(), nextRandom, &ref, w.target)) &&
        crowd_->requestMoveTarget(w.index, ref, w.target)) {
        w.moving = true;
    }
}

void BareCrowdWorld::fixedStep() {
    for (const Walker& w : walkers_) {
        const float* p = crowd_->getAgent(w.index)->npos;
        w.capsule->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.9f, p[2])));
    }
    world_->stepSimulation(static_cast<btScalar>(engine::Time::kFixedStep), 0);
}

}  // namespace bench
