/*
 * Turns triangles and obstacle boxes into a tiled Detour navigation mesh, answers point and path
 * queries on it, and walks the registered agents over it through a Detour crowd. A successful
 * build supplies mesh, query and crowd together and clear drops them together, while the list of
 * agents survives both. An agent without a place in the crowd has crowdIndex_ -1 and waits; update
 * places the waiting ones, sends changed settings, steps the crowd and then copies positions and
 * velocities back to the objects. Destinations outlive a lost place too: they are marked pending
 * and requested again on placement.
 */
#include "platform/engine/navigation/NavMesh.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "platform/engine/Engine.hpp"
#include "platform/engine/navigation/Heading.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/navigation/NavMeshObstacle.hpp"
#include "platform/engine/navigation/NavMeshSurface.hpp"
#include "platform/engine/navigation/NavigationSystem.hpp"
#include "platform/engine/navigation/RecastBuild.hpp"

namespace engine {
namespace {
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxQueryNodes = 4096;
// Caps both the polygons and the corner points of one path. A route that needs more polygons does
// not end in the goal polygon, so findPath returns it as empty.
constexpr int kMaxPathPolys = 512;
// Lower bound on the stopping distance: an agent asking for 0 still counts as arrived within 0.1,
// since it would rarely land on the exact point.
constexpr float kArrivalSlack = 0.1f;
// The crowd is initialised with this radius and sizes its neighbour grid and placement search by
// it, so paramsOf must not let a larger one through.
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kRandomPointTries = 16;
constexpr int kMinCrowdCapacity = 64;

// Detour takes points as three consecutive floats, which is how glm lays out a vec3. The pointer
// is valid only as long as the vector it came from.
const float* raw(const glm::vec3& v) {
    return &v.x;
}

glm::vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Converts an agent's public settings into values the crowd can work with, clamping zero or
// negative ones. The ranges grow with the clamped radius: 0.5 gives a neighbour range of 6 and a
// path shortcut range of 15.
dtCrowdAgentParams paramsOf(const NavMeshAgent& agent, bool avoidance) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(agent.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(agent.height, 0.1f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = std::max(agent.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    if (avoidance) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

void NavMesh::FreeNavMesh::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::FreeQuery::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}
void NavMesh::FreeCrowd::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

// Calling this again returns the mesh already provided, so the frame does not gain a second
// NavigationSystem.
NavMesh& NavMesh::install(Engine& engine) {
    if (NavMesh* existing = engine.services().find<NavMesh>()) {
        return *existing;
    }
    NavMesh& mesh = engine.services().provide(std::make_shared<NavMesh>());
    NavigationSystem& system =
        engine.services().provide(std::make_shared<NavigationSystem>(engine, mesh));
    engine.addSystem(system);
    return mesh;
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
}

// Agents may outlive the mesh, so their links to it are cut here. Their places need no removal one
// by one, as the crowd goes with the mesh.
NavMesh::~NavMesh() {
    for (NavMeshAgent* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->registeredWith_ = nullptr;
    }
}

// --- building -----------------------------------------------------------------------------------

bool NavMesh::build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                    const NavMeshBuildSettings& settings) {
    return build(vertices, triangles, {}, settings);
}

// The old mesh is dropped before the new one is tried, so a failed build leaves no mesh at all.
// The agents stay registered and are placed by the next build that succeeds.
bool NavMesh::build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                    const std::vector<NavMeshObstacleShape>& obstacles,
                    const NavMeshBuildSettings& settings) {
    dirty_ = false;
    // Old crowd indices must go before a new crowd exists: placeAgent skips an agent whose index
    // is not negative, so a stale one would leave it pointing at a place it was never given.
    for (NavMeshAgent* agent : agents_) {
        unplaceAgent(*agent);
    }
    // Crowd and query both hold a plain pointer to the mesh, hence the mesh goes last.
    crowd_.reset();
    query_.reset();
    mesh_.reset();

    RecastBuild recast(settings);
    std::optional<RecastBuild::Result> data =
        recast.run(vertices, triangles, obstacles, &tileCache_);
    if (!data) {
        return false;
    }
    std::unique_ptr<dtNavMesh, FreeNavMesh> mesh(dtAllocNavMesh());
    bool added = mesh && !dtStatusFailed(mesh->init(&data->params));
    // The loop runs on after a failure so that the remaining bytes are freed as well. If the
    // second of three tiles is refused, the mesh frees the first and this loop the second and
    // third.
    for (const RecastBuild::Tile& tile : data->tiles) {
        // The mesh owns a tile's data once added; a tile it refused is freed here.
        if (!added ||
            dtStatusFailed(mesh->addTile(tile.bytes, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.bytes);
            added = false;
        }
    }
    if (!added) {
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes))) {
        return false;
    }
    // makeCrowd reads mesh_, so the mesh moves in first and is taken out again if the crowd fails;
    // a mesh must not stay behind without its query and crowd.
    mesh_ = std::move(mesh);
    const int capacity = crowdCapacityFor(agents_.size());
    std::unique_ptr<dtCrowd, FreeCrowd> crowd = makeCrowd(capacity);
    if (!crowd) {
        mesh_.reset();
        return false;
    }
    // Half-sizes of the box in which agents and path ends are snapped to the mesh. An agent radius
    // of 0.5 and height of 2 give (2, 4, 2). placeAgent searches with it, so it is set before the
    // agents are placed.
    extents_ = glm::vec3(settings.agentRadius * 4.0f, settings.agentHeight * 2.0f,
                         settings.agentRadius * 4.0f);
    query_ = std::move(query);
    crowd_ = std::move(crowd);
    crowdSlots_.assign(static_cast<std::size_t>(capacity), nullptr);
    for (NavMeshAgent* agent : agents_) {
        placeAgent(*agent);
    }
    return true;
}

// The smallest doubling of 64 that holds the agents, capped at kMaxAgents: 64 agents give 64, 65
// give 128 as long as the cap allows it.
int NavMesh::crowdCapacityFor(std::size_t agents) {
    int capacity = kMinCrowdCapacity;
    while (capacity < kMaxAgents && static_cast<std::size_t>(capacity) < agents) {
        capacity *= 2;
    }
    return std::min(capacity, kMaxAgents);
}

std::unique_ptr<dtCrowd, NavMesh::FreeCrowd> NavMesh::makeCrowd(int capacity) const {
    std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, mesh_.get())) {
        return nullptr;
    }
    // Profile 0 is the one paramsOf selects for every agent. Two rings of five directions in a
    // single pass keep the number of velocities tried per walker small.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    return crowd;
}

// Rare (each doubling, mostly while a level fills up). Agents keep their places and speeds, and
// their paths are planned again from where they stand.
void NavMesh::growCrowd() {
    // A Detour crowd has a fixed size, so growing means making a larger one and moving the agents
    // over. If that fails, the current crowd carries on untouched.
    const int capacity = std::min(crowdCapacity() * 2, kMaxAgents);
    std::unique_ptr<dtCrowd, FreeCrowd> crowd = makeCrowd(capacity);
    if (!crowd) {
        return;
    }
    // Saved first because unplaceAgent zeroes the velocity.
    std::vector<glm::vec3> velocities;
    velocities.reserve(agents_.size());
    for (NavMeshAgent* agent : agents_) {
        velocities.push_back(agent->velocity_);
        unplaceAgent(*agent);
    }
    crowd_ = std::move(crowd);
    crowdSlots_.assign(static_cast<std::size_t>(capacity), nullptr);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        placeAgent(agent);
        if (agent.crowdIndex_ >= 0) {
            dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
            // A newly added crowd agent starts at rest. Its actual, chosen and desired velocities
            // are all set, or it would visibly brake and speed up again when the crowd grows.
            dtVcopy(ag->vel, raw(velocities[i]));
            dtVcopy(ag->nvel, ag->vel);
            dtVcopy(ag->dvel, ag->vel);
            agent.velocity_ = velocities[i];
        }
    }
}

// Takes the top face of each active surface as two triangles and each active obstacle as a box
// with a yaw, then builds from them.
bool NavMesh::buildFromScene(Engine& engine, const NavMeshBuildSettings& settings) {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (NavMeshSurface* surface : engine.findObjectsOfType<NavMeshSurface>()) {
        if (!surface->isActiveAndEnabled()) {
            continue;
        }
        const Transform& t = surface->transform();
        const glm::vec3 h = surface->size * 0.5f;
        // Indices count from this surface's first vertex: the second surface starts at 4 and adds
        // 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(t.transformPoint({-h.x, h.y, -h.z}));
        vertices.push_back(t.transformPoint({-h.x, h.y, h.z}));
        vertices.push_back(t.transformPoint({h.x, h.y, h.z}));
        vertices.push_back(t.transformPoint({h.x, h.y, -h.z}));
        // This corner order makes the normals point up. Recast judges walkable slope by the
        // normal, so reversed triangles would not count as floor.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::vector<NavMeshObstacleShape> obstacles;
    for (NavMeshObstacle* obstacle : engine.findObjectsOfType<NavMeshObstacle>()) {
        if (!obstacle->isActiveAndEnabled()) {
            continue;
        }
        const Transform& t = obstacle->transform();
        const glm::vec3 forward = t.forward();
        // The absolute value keeps the box size positive when an axis is mirrored by a negative
        // scale.
        const glm::vec3 scale = glm::abs(t.localScale());
        // The yaw is 0 facing +z and a quarter turn facing +x; pitch and roll do not reach the
        // obstacle.
        obstacles.push_back(NavMeshObstacleShape::box(t.transformPoint(obstacle->center),
                                                      obstacle->size * scale,
                                                      std::atan2(forward.x, forward.z)));
    }
    return build(vertices, triangles, obstacles, settings);
}

// Agents stay registered, and those still on their way are marked to ask for their destination
// again after the next build.
void NavMesh::clear() {
    for (NavMeshAgent* agent : agents_) {
        unplaceAgent(*agent);
    }
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    dirty_ = false;
}

// --- queries ------------------------------------------------------------------------------------

std::optional<glm::vec3> NavMesh::closestPoint(glm::vec3 point, float maxDistance) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!ready() || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const glm::vec3 extents(maxDistance);
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    // Detour searches a box, so its corners reach beyond maxDistance. With 2, a point off by (1.5,
    // 0, 1.5) is inside the box but about 2.12 away, and the distance check refuses it. A search
    // that finds nothing still reports success, with a reference of 0.
    if (dtStatusFailed(
            query_->findNearestPoly(raw(point), raw(extents), filter_.get(), &ref, &nearest.x)) ||
        ref == 0 || glm::distance(point, nearest) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

std::optional<glm::vec3> NavMesh::randomPointAround(glm::vec3 centre, float radius,
                                                    Random& random) const {
    if (!ready()) {
        return std::nullopt;
    }
    const float r = std::max(radius, 0.0f);
    for (int i = 0; i < kRandomPointTries; ++i) {
        const float angle = random.rangeFloat(0.0f, glm::two_pi<float>());
        // The square root spreads samples evenly over the disc instead of crowding the centre: a
        // draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float distance = r * std::sqrt(random.rangeFloat(0.0f, 1.0f));
        const glm::vec3 sample =
            centre + glm::vec3(std::sin(angle) * distance, 0.0f, std::cos(angle) * distance);
        // The tolerance is one agent radius (a quarter of four), but at least 0.5. The result can
        // therefore lie slightly outside the requested radius, and ground much above or below the
        // centre's height is missed.
        if (auto found = closestPoint(sample, std::max(extents_.x * 0.25f, 0.5f))) {
            return found;
        }
    }
    // When no sample hits, the point nearest the centre is used, searched within at least 1; this
    // can still come back empty.
    return closestPoint(centre, std::max(r, 1.0f));
}

// Returns the corner points from the snapped start to the snapped goal, or an empty list when
// either end is off the mesh or no complete route exists.
std::vector<glm::vec3> NavMesh::findPath(glm::vec3 from, glm::vec3 to) const {
    std::vector<glm::vec3> points;
    if (!ready()) {
        return points;
    }
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    glm::vec3 a(0.0f);
    glm::vec3 b(0.0f);
    query_->findNearestPoly(raw(from), raw(extents_), filter_.get(), &start, &a.x);
    query_->findNearestPoly(raw(to), raw(extents_), filter_.get(), &end, &b.x);
    if (start == 0 || end == 0) {
        return points;
    }
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    // For an unreachable goal Detour succeeds with a partial path to the closest polygon it found.
    // Comparing the last polygon with the goal's turns that into no path.
    if (dtStatusFailed(query_->findPath(start, end, raw(a), raw(b), filter_.get(), polys.data(),
                                        &polyCount, kMaxPathPolys)) ||
        polyCount == 0 || polys[static_cast<std::size_t>(polyCount - 1)] != end) {
        return points;
    }
    std::vector<float> straight(kMaxPathPolys * 3);
    int count = 0;
    query_->findStraightPath(raw(a), raw(b), polys.data(), polyCount, straight.data(), nullptr,
                             nullptr, &count, kMaxPathPolys);
    for (int i = 0; i < count; ++i) {
        points.push_back(vec(&straight[static_cast<std::size_t>(i) * 3]));
    }
    return points;
}

// --- agents -------------------------------------------------------------------------------------

void NavMesh::addAgent(NavMeshAgent& agent) {
    // An agent already registered is left as it is, whichever mesh holds it.
    if (agent.registeredWith_ != nullptr) {
        return;
    }
    agent.registeredWith_ = this;
    agent.meshSlot_ = agents_.size();
    agents_.push_back(&agent);
    placeAgent(agent);
}

void NavMesh::removeAgent(NavMeshAgent& agent) {
    if (agent.registeredWith_ == nullptr) {
        return;
    }
    unplaceAgent(agent);
    const std::size_t slot = agent.meshSlot_;
    // The last agent fills the gap, so removal costs the same for any crowd size but changes the
    // order: removing slot 1 of 4 moves the agent from slot 3 to slot 1, and its meshSlot_ must
    // follow.
    if (slot + 1 != agents_.size()) {
        agents_[slot] = agents_.back();
        agents_[slot]->meshSlot_ = slot;
    }
    agents_.pop_back();
    agent.registeredWith_ = nullptr;
}

// Snaps the agent to the nearest mesh point and gives it a crowd place. Does nothing without a
// crowd or when it already has one, so it can be called freely.
void NavMesh::placeAgent(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ >= 0) {
        return;
    }
    const glm::vec3 position = agent.transform().position();
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    query_->findNearestPoly(raw(position), raw(extents_), filter_.get(), &ref, &nearest.x);
    if (ref == 0) {
        return;  // off the mesh: tried again every frame
    }
    const dtCrowdAgentParams params = paramsOf(agent, false);
    const int index = crowd_->addAgent(raw(nearest), &params);
    if (index < 0) {
        if (crowdCapacity() < kMaxAgents) {
            growCrowd();  // places every agent again, this one too
        }
        return;
    }
    agent.crowdIndex_ = index;
    crowdSlots_[static_cast<std::size_t>(index)] = &agent;
    // These mirror exactly what was just sent, avoidance off included, so that applyParameters
    // sends only later differences.
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    agent.heading_ = false;
    agent.appliedAvoidance_ = false;
    // If isStopped is set, the mismatch makes the next applyParameters clear the target requested
    // below, so a stopped agent stays stopped after being placed again.
    agent.appliedStopped_ = false;
    agent.transform().setPosition(nearest);
    // Needs crowdIndex_ set above; without it the request would merely be marked pending again.
    if (agent.destination_ && !agent.arrived_) {
        requestDestination(agent);
    }
}

void NavMesh::unplaceAgent(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) {
        return;
    }
    if (crowd_) {
        crowd_->removeAgent(agent.crowdIndex_);
        crowdSlots_[static_cast<std::size_t>(agent.crowdIndex_)] = nullptr;
    }
    agent.crowdIndex_ = -1;
    agent.velocity_ = glm::vec3(0.0f);
    if (agent.destination_ && !agent.arrived_) {
        agent.requestPending_ = true;  // asked again once the agent is back on a mesh
    }
}

// Returns true when the request was passed to the crowd or put off until the agent has a place,
// and false when there is no destination or it cannot be reached from the mesh search.
bool NavMesh::requestDestination(NavMeshAgent& agent) {
    if (!agent.destination_) {
        return false;
    }
    // Infinity stands until a route is measured, so a new destination is not mistaken for one
    // already near.
    agent.remaining_ = std::numeric_limits<float>::infinity();
    if (!ready() || agent.crowdIndex_ < 0) {
        agent.requestPending_ = true;
        return true;
    }
    agent.requestPending_ = false;
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    query_->findNearestPoly(raw(*agent.destination_), raw(extents_), filter_.get(), &ref,
                            &nearest.x);
    if (ref == 0 || !crowd_->requestMoveTarget(agent.crowdIndex_, ref, raw(nearest))) {
        agent.requestFailed_ = true;
        clearMoveTarget(agent);
        return false;
    }
    agent.heading_ = true;
    agent.requestFailed_ = false;
    // A stopped agent given a new destination has just received a move target. Resetting this
    // makes applyParameters see isStopped as a change and take the target away again.
    agent.appliedStopped_ = false;
    agent.meshTarget_ = nearest;
    return true;
}

void NavMesh::stopAgent(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) {
        clearMoveTarget(agent);
    }
}

void NavMesh::clearMoveTarget(NavMeshAgent& agent) {
    crowd_->resetMoveTarget(agent.crowdIndex_);
    agent.heading_ = false;
}

// Only an agent heading somewhere picks its velocity round the others; one standing has none to
// pick (the crowd still pushes it aside and the walkers steer round it), and sampling velocities
// for it would cost as much as for a walker: a paused crowd is a large part of every level.
bool NavMesh::avoids(const NavMeshAgent& agent) {
    return agent.avoidOthers && agent.heading_;
}

// The object moves even when there is no mesh. With one, leaving and rejoining the crowd resets
// its position and speed there and plans any unfinished destination from the new spot. False means
// it has no place on a mesh yet.
bool NavMesh::warpAgent(NavMeshAgent& agent, glm::vec3 position) {
    agent.transform().setPosition(position);
    if (!ready()) {
        return false;
    }
    unplaceAgent(agent);
    placeAgent(agent);
    return agent.crowdIndex_ >= 0;
}

bool NavMesh::agentPathPending(const NavMeshAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) {
        // Without a crowd place no route can exist yet, so having a destination already counts as
        // pending.
        return agent.destination_.has_value();
    }
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Sends settings only when they differ from the last ones sent. Requires a crowd place, which
// update checks before calling.
void NavMesh::applyParameters(NavMeshAgent& agent) {
    if (agent.appliedSpeed_ != agent.speed || agent.appliedAcceleration_ != agent.acceleration ||
        agent.appliedRadius_ != agent.radius || agent.appliedHeight_ != agent.height ||
        agent.appliedAvoidance_ != avoids(agent)) {
        const dtCrowdAgentParams params = paramsOf(agent, avoids(agent));
        crowd_->updateAgentParameters(agent.crowdIndex_, &params);
        agent.appliedSpeed_ = agent.speed;
        agent.appliedAcceleration_ = agent.acceleration;
        agent.appliedRadius_ = agent.radius;
        agent.appliedHeight_ = agent.height;
        agent.appliedAvoidance_ = avoids(agent);
    }
    // Handled after the settings, so a change of heading_ made here reaches the avoidance flag on
    // the next update. Resuming asks for the route afresh because stopping discarded it.
    if (agent.isStopped != agent.appliedStopped_) {
        agent.appliedStopped_ = agent.isStopped;
        if (agent.isStopped) {
            clearMoveTarget(agent);
        } else if (agent.destination_ && !agent.arrived_) {
            requestDestination(agent);
        }
    }
}

void NavMesh::update(double dt) {
    if (!crowd_) {
        return;
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) {
            placeAgent(*agent);
        }
        if (agent->crowdIndex_ >= 0) {
            applyParameters(*agent);
        }
    }
    const float step = static_cast<float>(dt);
    // With a step of zero nothing walks, but agents are still placed, settings sent and transforms
    // brought up to date.
    if (step > 0.0f) {
        crowd_->update(step, nullptr);
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ >= 0) {
            updateAgentState(*agent, step);
        }
    }
}

// Copies one agent's crowd state to its object, then measures the way left and decides on arrival.
void NavMesh::updateAgentState(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    const glm::vec3 position = vec(ag->npos);
    agent.velocity_ = vec(ag->vel);
    placeObject(agent, position, dt);

    if (!agent.destination_ || agent.requestFailed_) {
        return;
    }
    // After arrival the move target is gone, so the straight distance to the snapped goal is used;
    // it grows if the agent is pushed away. While a route is still being planned, remaining_ keeps
    // its last value.
    if (agent.arrived_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        if (agent.arrived_) {
            agent.remaining_ = glm::distance(position, agent.meshTarget_);
        }
        return;
    }
    float remaining = 0.0f;
    glm::vec3 from = position;
    // Sums the legs through the upcoming corners: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is 3 +
    // 4 = 7.
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 corner = vec(&ag->cornerVerts[i * 3]);
        remaining += glm::distance(from, corner);
        from = corner;
    }
    // The crowd keeps just the next few corners. If the last is not the end of the route, the rest
    // is added as a straight line, so a long winding route reads shorter than it is.
    if (ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        remaining += glm::distance(from, vec(ag->targetPos));
    }
    agent.remaining_ = remaining;
    if (remaining <= std::max(agent.stoppingDistance, kArrivalSlack)) {
        agent.arrived_ = true;
        // Dropping the target lets the crowd bring the agent to rest and, through heading_,
        // switches its avoidance off.
        clearMoveTarget(agent);
    }
}

// Writes the crowd's position into the transform and turns the object towards its velocity at
// no more than its angular speed. Most of a crowd stands or walks straight on a given frame: an
// object nothing else moved since the last write keeps its pose and the yaw written then, so
// only a real change is composed into the transform.
void NavMesh::placeObject(NavMeshAgent& agent, glm::vec3 position, float dt) {
    Transform& t = agent.transform();
    // A written stamp of 0 means this method has not placed the object yet. A world stamp newer
    // than the last write means something else moved it, so the remembered pose cannot be used.
    const bool untouched = agent.writtenStamp_ != 0 && t.worldStamp() <= agent.writtenStamp_;
    if (!untouched || position != agent.writtenPosition_) {
        t.setPosition(position);
    }
    const glm::vec3 v = agent.velocity_;
    const Heading current = untouched ? agent.writtenHeading_ : Heading::of(t.forward());
    // Compares squared ground speed, so the limit is 0.1. Slower movement gives no steady
    // direction, and turnedToward needs a target longer than zero.
    if (v.x * v.x + v.z * v.z >= 0.01f) {
        const Heading turned = current.turnedToward({v.x, v.z}, agent.turnLimit(dt));
        // An object moved from outside is rewritten even when its yaw already fits, because its
        // rotation may hold pitch or roll that the heading does not show.
        if (turned != current || !untouched) {
            t.setRotation(turned.rotation());
        }
        agent.writtenHeading_ = turned;
    } else {
        agent.writtenHeading_ = current;
    }
    agent.writtenPosition_ = position;
    // Read after the writes above; an earlier stamp would make this method's own changes look like
    // someone else's on the next frame.
    agent.writtenStamp_ = agent.engine().transformStamp();
}

}  // namespace engine
