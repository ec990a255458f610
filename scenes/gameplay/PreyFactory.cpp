/*
 * Builds the objects that populate a level from its design data: people, fighters, patrolled
 * vehicles, props and water. Each public builder creates an object under the parent it is given,
 * tags and places it, attaches its model and the components it needs, and returns a reference to
 * it. Placement comes early because the random-looking parts, such as a person's seed, are
 * computed from position. Moving bodies are kinematic, so agents or patrols drive them instead of
 * forces. The private helpers hold what several builders share: markers, riders, waypoints and the
 * pass-through setting for loose props.
 */
#include "scenes/gameplay/PreyFactory.hpp"

#include <array>
#include <cmath>

#include "levelplay/LeftRightAnimation.hpp"
#include "levelplay/Patrol.hpp"
#include "levelplay/PatrolBike.hpp"
#include "levelplay/ScaredRunningSound.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/navigation/NavMeshObstacle.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CapsuleCollider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/engine/render/BlobShadow.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/minimap/MapMarker.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcProjectile.hpp"
#include "scenes/gameplay/AnimatorControllers.hpp"
#include "scenes/gameplay/FleeScream.hpp"
#include "scenes/gameplay/LevelSounds.hpp"
#include "scenes/gameplay/SceneKit.hpp"
#include "scenes/models/Buildings.hpp"
#include "scenes/models/Creatures.hpp"
#include "scenes/models/Person.hpp"
#include "scenes/models/Plants.hpp"
#include "scenes/models/Props.hpp"
#include "scenes/models/Vehicles.hpp"

namespace scenes::gameplay {
namespace {

// Indexed modulo 6 by the vehicle builders, so the literal 6 there must follow the size of this
// array.
constexpr std::array<glm::vec4, 6> kClothes{
    glm::vec4(0.9f, 0.3f, 0.3f, 1.0f),  glm::vec4(0.2f, 0.5f, 0.9f, 1.0f),
    glm::vec4(0.95f, 0.8f, 0.2f, 1.0f), glm::vec4(0.3f, 0.8f, 0.4f, 1.0f),
    glm::vec4(0.8f, 0.4f, 0.8f, 1.0f),  glm::vec4(1.0f, 0.6f, 0.2f, 1.0f)};
constexpr glm::vec4 kCamouflage{0.25f, 0.3f, 0.15f, 1.0f};

// A solid body that something else moves (the crowd, a patrol): a kinematic
// rigid body so the physics world moves its collider with the transform.
void carriedBody(engine::Object& object) {
    auto& body = object.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

// The mini-map tells its markers apart by colour: every one is the round marker.
void addMarker(engine::Object& object, glm::vec4 color) {
    object.addComponent<minimap::MapMarker>().color = color;
}

// A stable look per person from where it stands, so a level looks the same on
// every run.
std::size_t lookIndex(glm::vec3 position) {
    // Height is ignored and the fraction is cut off: x = 2, z = 3 gives 14 + 39 = 53. The absolute
    // value keeps the cast to an unsigned type valid for negative coordinates. Points mirrored
    // through the origin share an index, which only means that they look alike.
    return static_cast<std::size_t>(std::abs(position.x * 7.0f + position.z * 13.0f));
}

// Waypoints hang under the group and not under the vehicle that visits them; as its children they
// would travel along with it and could not be reached.
engine::Object& waypoint(engine::Engine& engine, engine::Object& group, const std::string& name,
                         glm::vec2 xz, float height) {
    engine::Object& point = engine.createObject(name, &group);
    point.transform().setPosition(onGround(xz, height));
    return point;
}

// A seated rider whose hands the rider pose keeps on the handlebar grips.
engine::Object& addRider(engine::Engine& engine, engine::Object& vehicle, glm::vec3 seat,
                         glm::vec4 clothes, glm::vec3 rightGrip) {
    engine::Object& rider = engine.createObject(vehicle.name() + " rider", &vehicle);
    rider.transform().setLocalPosition(seat);
    // Read from the vehicle's current position, so the vehicle has to be placed before its rider
    // is added.
    const auto look = static_cast<std::uint32_t>(lookIndex(vehicle.transform().position()));
    models::buildPerson(rider, models::PersonLook::fromSeed(look).wearing(clothes),
                        models::PersonPose::Seated);
    rider.addComponent<engine::Animator>().controller = riderController();
    engine::Object& leftGrip = engine.createObject("Left grip", &vehicle);
    // Only the right grip is given; the left one mirrors it across the vehicle's middle plane by
    // negating x. Both are children of the vehicle, so the hand targets follow it as it moves and
    // turns.
    leftGrip.transform().setLocalPosition(glm::vec3(-rightGrip.x, rightGrip.y, rightGrip.z));
    engine::Object& rightGripPoint = engine.createObject("Right grip", &vehicle);
    rightGripPoint.transform().setLocalPosition(rightGrip);
    auto& pose = rider.addComponent<levelplay::LeftRightAnimation>();
    pose.leftIk = leftGrip.ref();
    pose.rightIK = rightGripPoint.ref();
    return rider;
}

// Loose props are shoved along by the predator's push, never a wall it can be pinned against:
// its capsule passes through them.
template <class C>
C& shovedAside(C& collider) {
    // Returning the concrete collider type lets the caller set a box's size or a sphere's radius
    // in the same expression.
    collider.blocksCharacters = false;
    return collider;
}

}  // namespace

// The tag "Respawn" decides the object's name and its marker colour: red for such a person, grey
// for others. Everything else is the same for both, and the tag itself is stored unchanged.
engine::Object& makePerson(engine::Engine& engine, engine::Object& group, const std::string& tag,
                           glm::vec3 position, float health, int voice) {
    const std::size_t look = lookIndex(position);
    engine::Object& person = engine.createObject(tag == "Respawn" ? "Person" : "Bystander", &group);
    person.setTag(tag);
    person.transform().setPosition(position);
    // Spreads the facing directions without a random generator: look 53 gives 53 * 47 = 2491, and
    // 2491 % 360 = 331 degrees. Neighbouring look values end up 47 degrees apart.
    person.transform().setRotation(yawRotation(static_cast<float>((look * 47) % 360)));
    models::buildPerson(person, models::PersonLook::fromSeed(static_cast<std::uint32_t>(look)));
    person.addComponent<engine::BlobShadow>().radius = 0.55f;
    auto& collider = person.addComponent<engine::CapsuleCollider>();
    collider.radius = 0.4f;
    collider.height = 1.8f;
    // Half the height, so the capsule's lower end rests on the object's origin, where the model's
    // feet are.
    collider.center = glm::vec3(0.0f, 0.9f, 0.0f);
    carriedBody(person);
    auto& agent = person.addComponent<engine::NavMeshAgent>();
    agent.radius = 0.4f;
    agent.height = 1.8f;
    agent.speed = 1.5f;
    person.addComponent<engine::Animator>().controller = personController();
    auto& npc = person.addComponent<npc::Npc>();
    npc.kind = npc::NpcKind::Bystander;
    // Nearly as quick as the running predator and wary from afar: a chase, not a
    // pick-up.
    npc.runSpeed = 7.5f;
    npc.fleeRange = 16.0f;
    npc.fleeDistance = 20.0f;
    npc.wanderRadius = 20.0f;
    // Both values start equal, so the person begins at full health.
    npc.health = health;
    npc.maxHealth = health;
    auto& scream = person.addComponent<levelplay::ScaredRunningSound>();
    scream.id = voice;
    scream.Male = LevelSounds::get().scaredMale;
    scream.Female = LevelSounds::get().scaredFemale;
    person.addComponent<FleeScream>();
    addMarker(person, tag == "Respawn" ? glm::vec4(1.0f, 0.2f, 0.2f, 1.0f) : glm::vec4(0.7f));
    return person;
}

// The tag picks between two bodies: exactly "Wolf" gives a wolf, and any other tag gives a hunter
// in camouflage with a spear. Whether it throws is a separate choice, taken from the design's
// projectile flag, so body and way of attacking can be combined freely.
engine::Object& makeFighter(engine::Engine& engine, engine::Object& group,
                            const LevelDesign::Fighter& design) {
    const bool wolf = design.tag == "Wolf";
    engine::Object& fighter = engine.createObject(wolf ? "Wolf" : "Hunter", &group);
    fighter.addComponent<engine::BlobShadow>().radius = wolf ? 0.8f : 0.55f;
    fighter.setTag(design.tag);
    fighter.transform().setPosition(onGround(design.position));
    if (wolf) {
        models::buildWolf(fighter);
    } else {
        // Uses the position set just above; read any earlier, hunters would not get a look tied to
        // their own spot.
        const auto look = static_cast<std::uint32_t>(lookIndex(fighter.transform().position()));
        models::buildPerson(fighter, models::PersonLook::fromSeed(look).wearing(kCamouflage));
        addShape(engine, &fighter, "Spear", engine::Mesh::cylinder(6), glm::vec3(0.4f, 1.1f, 0.3f),
                 glm::vec3(0.06f, 1.6f, 0.06f), glm::vec4(0.5f, 0.35f, 0.2f, 1.0f));
    }
    auto& collider = fighter.addComponent<engine::CapsuleCollider>();
    collider.radius = wolf ? 0.45f : 0.4f;
    collider.height = wolf ? 1.2f : 1.8f;
    collider.center = glm::vec3(0.0f, wolf ? 0.6f : 0.9f, 0.0f);
    carriedBody(fighter);
    auto& agent = fighter.addComponent<engine::NavMeshAgent>();
    agent.radius = 0.45f;
    fighter.addComponent<engine::Animator>().controller = personController();
    auto& npc = fighter.addComponent<npc::Npc>();
    npc.kind = npc::NpcKind::Fighter;
    npc.health = design.health;
    npc.maxHealth = design.health;
    npc.runSpeed = wolf ? 6.0f : 4.5f;
    npc.sightRange = 22.0f;
    // A thrower attacks from 12 units but waits 3 seconds between attacks; a close fighter has to
    // come within 2.2 units and strikes every 2. Both ranges lie well inside the sight range of
    // 22, so a target is seen before it can be attacked.
    npc.attackRange = design.projectile ? 12.0f : 2.2f;
    npc.attackDamageInterval = design.projectile ? 3.0f : 2.0f;
    npc.usesProjectile = design.projectile;
    if (design.projectile) {
        npc.projectileTemplate = npc::NpcProjectile::makeTemplate();
    }
    addMarker(fighter, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    return fighter;
}

// Needs a route with at least one waypoint, because the first one is the starting position. The
// jet ski has no navigation agent: its patrol component gets the speed and the points directly.
engine::Object& makeJetSki(engine::Engine& engine, engine::Object& group,
                           const LevelDesign::Vehicle& route, int index) {
    engine::Object& jetSki = engine.createObject("JetSki", &group);
    jetSki.setTag("JetSki");
    jetSki.transform().setPosition(onGround(route.waypoints.front(), 0.3f));
    // Hull and rider take the same palette entry. The modulo wraps the index, so jet ski 7 gets
    // the colour of jet ski 1.
    models::buildJetSki(jetSki, kClothes[static_cast<std::size_t>(index) % 6]);
    jetSki.addComponent<engine::BlobShadow>().radius = 1.3f;
    auto& box = jetSki.addComponent<engine::BoxCollider>();
    box.size = glm::vec3(1.2f, 1.4f, 2.8f);
    box.center = glm::vec3(0.0f, 0.5f, 0.0f);
    carriedBody(jetSki);
    auto& patrol = jetSki.addComponent<levelplay::Patrol>();
    patrol.speed = route.speed;
    int k = 0;
    // The waypoints share the starting height of 0.3, which keeps the whole route level. Names are
    // numbered from 0 and may repeat between vehicles of one group; the patrol holds references,
    // so it does not depend on them.
    for (glm::vec2 p : route.waypoints) {
        patrol.points.push_back(
            waypoint(engine, group, "JetSki waypoint " + std::to_string(k++), p, 0.3f).ref());
    }
    addRider(engine, jetSki, models::jetSkiSeat(), kClothes[static_cast<std::size_t>(index) % 6],
             models::jetSkiRightGrip());
    addMarker(jetSki, glm::vec4(0.2f, 0.9f, 1.0f, 1.0f));
    return jetSki;
}

// Unlike the jet ski, the bike carries a navigation agent, and the route's speed goes to that
// agent and not to the patrol, which receives only the points.
engine::Object& makeBike(engine::Engine& engine, engine::Object& group,
                         const LevelDesign::Vehicle& route, int index) {
    engine::Object& bike = engine.createObject("Bike", &group);
    bike.setTag("Bike");
    // A bike without waypoints starts at the world origin with an empty patrol list.
    const glm::vec2 start = route.waypoints.empty() ? glm::vec2(0.0f) : route.waypoints.front();
    bike.transform().setPosition(onGround(start));
    // Two entries ahead of the rider's colour, so bike and rider differ for every index: bike 0 is
    // yellow with a rider in red, and bike 4 wraps round to red with a rider in purple.
    models::buildBike(bike, kClothes[static_cast<std::size_t>(index + 2) % 6]);
    bike.addComponent<engine::BlobShadow>().radius = 1.0f;
    auto& box = bike.addComponent<engine::BoxCollider>();
    box.size = glm::vec3(0.7f, 1.6f, 1.9f);
    box.center = glm::vec3(0.0f, 0.8f, 0.0f);
    carriedBody(bike);
    auto& agent = bike.addComponent<engine::NavMeshAgent>();
    agent.speed = route.speed;
    agent.radius = 0.6f;
    agent.acceleration = 6.0f;
    auto& patrol = bike.addComponent<levelplay::PatrolBike>();
    int k = 0;
    for (glm::vec2 p : route.waypoints) {
        patrol.points.push_back(
            waypoint(engine, group, "Bike waypoint " + std::to_string(k++), p, 0.0f).ref());
    }
    addRider(engine, bike, models::bikeSeat(), kClothes[static_cast<std::size_t>(index) % 6],
             models::bikeRightGrip());
    addMarker(bike, glm::vec4(0.3f, 1.0f, 0.3f, 1.0f));
    return bike;
}

// Sorts the kinds into two families. Loose props get a rigid body, a tag and a collider that
// characters pass through; standing ones get a fixed box and a navigation obstacle. A kind that
// matches none of the names below becomes a rock.
engine::Object& makeProp(engine::Engine& engine, engine::Object& parent,
                         const LevelDesign::Prop& prop) {
    const glm::vec3 at = onGround(prop.position);
    const glm::quat turn = yawRotation(prop.yaw);
    // Leaves the position unset, since the lift above the ground depends on the prop's height;
    // each loose branch sets it right after the call.
    auto loose = [&](const char* name, const char* tag, float mass) -> engine::Object& {
        engine::Object& o = engine.createObject(name, &parent);
        o.setTag(tag);
        o.transform().setRotation(turn);
        auto& body = o.addComponent<engine::Rigidbody>();
        body.mass = mass;
        body.isKinematic = true;  // stays put until the predator shoves it
        return o;
    };
    auto standing = [&](const char* name, glm::vec3 size) -> engine::Object& {
        engine::Object& o = engine.createObject(name, &parent);
        o.transform().setPosition(at);
        o.transform().setRotation(turn);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.size = size;
        box.center = glm::vec3(0.0f, size.y * 0.5f, 0.0f);
        auto& obstacle = o.addComponent<engine::NavMeshObstacle>();
        // Widened by 0.3 on each side in x and z, so paths keep some distance from the collider: a
        // hut 5 wide blocks 5.6. The height stays the same.
        obstacle.size = size + glm::vec3(0.6f, 0.0f, 0.6f);
        obstacle.center = box.center;
        return o;
    };
    // The models stand on their origin; loose props are centred on theirs.
    auto lookBelow = [&](engine::Object& o, float lift) -> engine::Object& {
        // The model goes on a child moved down by the same lift that raised the prop. The collider
        // can then sit centred on the object, which also makes it turn about its middle, while the
        // drawn base still touches the ground.
        engine::Object& look = engine.createObject("Look", &o);
        look.transform().setLocalPosition(glm::vec3(0.0f, -lift, 0.0f));
        return look;
    };
    if (prop.kind == "crate") {
        engine::Object& crate = loose("Crate", "Moveables", 2.0f);
        // Half the crate's height of 1, so its centred box spans 0 to 1. The ball is lifted by its
        // radius and the fence by half its height for the same reason.
        crate.transform().setPosition(at + glm::vec3(0.0f, 0.5f, 0.0f));
        shovedAside(crate.addComponent<engine::BoxCollider>()).size = glm::vec3(1.0f);
        models::buildCrate(lookBelow(crate, 0.5f));
        return crate;
    }
    if (prop.kind == "ball") {
        engine::Object& ball = loose("Ball", "Ball", 0.5f);
        ball.transform().setPosition(at + glm::vec3(0.0f, 0.4f, 0.0f));
        shovedAside(ball.addComponent<engine::SphereCollider>()).radius = 0.4f;
        models::buildBall(lookBelow(ball, 0.4f));
        return ball;
    }
    if (prop.kind == "fence") {
        engine::Object& fence = loose("Fence", "Fence", 3.0f);
        fence.transform().setPosition(at + glm::vec3(0.0f, 0.5f, 0.0f));
        shovedAside(fence.addComponent<engine::BoxCollider>()).size = glm::vec3(2.0f, 1.0f, 0.2f);
        models::buildFence(lookBelow(fence, 0.5f));
        return fence;
    }
    if (prop.kind == "hut") {
        engine::Object& hut = standing("Hut", glm::vec3(5.0f, 3.0f, 5.0f));
        // The thatch overhangs the walls above the predator's head: solid for the camera, out of
        // reach of anything walking under the eaves.
        engine::Object& roof = engine.createObject("RoofVolume", &hut);
        // Spans heights 2.7 to 4.9 and reaches 0.7 past the wall box on every side. It overlaps
        // the top of that box, which ends at 3, so no gap opens between them. It has no navigation
        // obstacle of its own, so paths may run under the eaves.
        auto& thatch = roof.addComponent<engine::BoxCollider>();
        thatch.size = glm::vec3(6.4f, 2.2f, 6.4f);
        thatch.center = glm::vec3(0.0f, 3.8f, 0.0f);
        models::buildHut(hut);
        return hut;
    }
    if (prop.kind == "palm") {
        engine::Object& palm = standing("Palm", glm::vec3(0.6f, 6.0f, 0.6f));
        models::buildPalmTree(palm);
        return palm;
    }
    engine::Object& rock = standing("Rock", glm::vec3(2.0f, 1.2f, 2.0f));
    // Seeded from the ground position, so a rock keeps its shape from run to run.
    models::buildRock(rock, static_cast<std::uint32_t>(lookIndex(at)));
    return rock;
}

float waterSurfaceHeight(const LevelDesign::Water& water) {
    return water.size.y * 0.5f - 0.55f;
}

// The box is only a trigger, so bodies enter it and are not stopped. The design's centre is the
// middle of the volume, not its surface or its bed.
engine::Object& makeWater(engine::Engine& engine, engine::Object& parent,
                          const LevelDesign::Water& water) {
    engine::Object& volume = engine.createObject("Water", &parent);
    volume.setTag("SwimTrigger");
    volume.transform().setPosition(water.center);
    auto& box = volume.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = water.size;
    addShape(engine, &volume, "Surface", engine::Mesh::plane(),
             glm::vec3(0.0f, waterSurfaceHeight(water), 0.0f),
             glm::vec3(water.size.x, 1.0f, water.size.z), glm::vec4(0.2f, 0.5f, 0.8f, 0.85f),
             "Water");
    return volume;
}

}  // namespace scenes::gameplay
