/*
 * Builds a jet ski from four single-colour parts and a dirt bike from one mesh in three tints, and
 * tells where a rider sits and holds on. The helpers shape the meshes in the vehicle's own space,
 * with +Z ahead and y = 0 at the bottom, while colours are set on the parts. Both build functions
 * keep their meshes in function-local statics, so a shape is made on the first call and later
 * vehicles share it.
 */
#include "scenes/models/Vehicles.hpp"

#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <vector>

#include "scenes/models/DistantBuilds.hpp"
#include "scenes/models/MeshBuilder.hpp"
#include "scenes/models/ModelParts.hpp"

namespace models {
namespace {

constexpr glm::vec4 kHullWhite{0.95f, 0.95f, 0.93f, 1.0f};
constexpr glm::vec4 kDark{0.12f, 0.12f, 0.13f, 1.0f};
constexpr glm::vec4 kMetal{0.6f, 0.62f, 0.65f, 1.0f};
constexpr glm::vec4 kGlass{0.35f, 0.45f, 0.55f, 1.0f};
constexpr float kQuarterTurn = std::numbers::pi_v<float> * 0.5f;

// Each grip centre feeds both the drawn handlebar and the position given out for the rider's hand,
// so a change here moves the two together.
constexpr glm::vec3 kJetSkiGrip{0.36f, 1.0f, 0.5f};
constexpr glm::vec3 kBikeGrip{0.34f, 1.2f, 0.46f};

// A bar across between the grips, with a thicker rubber grip at each end.
void handlebar(MeshBuilder& b, glm::vec3 rightGrip) {
    const glm::vec3 left(-rightGrip.x, rightGrip.y, rightGrip.z);
    b.capsule(left, rightGrip, 0.032f, 6);
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 grip(s * rightGrip.x, rightGrip.y, rightGrip.z);
        // The rubber's axis runs 0.06 to either side of the grip: on the jet ski, from x = 0.30 to
        // 0.42.
        b.capsule(grip - glm::vec3(s * 0.06f, 0.0f, 0.0f), grip + glm::vec3(s * 0.06f, 0.0f, 0.0f),
                  0.045f, 6);
    }
}

// A side view (x forward, y up) extruded across the width: the hull's shape.
glm::mat4 sideView() {
    // The turn about Y sends the outline's x to +Z and keeps y up: the hull's bow point (1.5,
    // 0.42) lands at z = 1.5, y = 0.42.
    return MeshBuilder::placement({0.0f, 0.0f, 0.0f},
                                  glm::angleAxis(-kQuarterTurn, glm::vec3(0.0f, 1.0f, 0.0f)),
                                  glm::vec3(1.0f));
}

const std::vector<glm::vec2> kHullSide{{-1.4f, 0.05f}, {0.7f, 0.0f},   {1.15f, 0.15f},
                                       {1.5f, 0.42f},  {1.05f, 0.58f}, {0.4f, 0.62f},
                                       {-1.2f, 0.55f}, {-1.4f, 0.45f}};
const std::vector<glm::vec2> kStripeSide{
    {-1.38f, 0.3f}, {1.3f, 0.3f}, {1.4f, 0.4f}, {-1.38f, 0.42f}};

// The deck seen from above (x across, y forward): wide at the stern, pointed at the bow.
const std::vector<glm::vec2> kDeckTop{{0.55f, -1.4f}, {0.55f, 0.35f}, {0.32f, 1.1f},
                                      {0.0f, 1.45f},  {-0.32f, 1.1f}, {-0.55f, 0.35f},
                                      {-0.55f, -1.4f}};

std::shared_ptr<const engine::Mesh> jetSkiHull() {
    MeshBuilder b("JetSkiHull");
    b.extrude(kHullSide, 0.8f, sideView());
    b.extrude(kDeckTop, 0.16f,
              MeshBuilder::frame({0.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    return b.build();
}

std::shared_ptr<const engine::Mesh> jetSkiTrim() {
    MeshBuilder b("JetSkiTrim");
    // Slightly wider than the hull's 0.8, so that the stripe shows on the flanks instead of
    // sharing their surface.
    b.extrude(kStripeSide, 0.84f, sideView());
    b.box({0.0f, 0.72f, 0.45f}, {0.5f, 0.22f, 0.5f});
    return b.build();
}

std::shared_ptr<const engine::Mesh> jetSkiDark() {
    MeshBuilder b("JetSkiSeat");
    b.box({0.0f, 0.66f, -0.45f}, {0.45f, 0.2f, 1.1f});
    b.capsule({0.0f, 0.78f, 0.55f}, {0.0f, 0.98f, 0.5f}, 0.07f, 8);
    handlebar(b, kJetSkiGrip);
    return b.build();
}

std::shared_ptr<const engine::Mesh> jetSkiScreen() {
    MeshBuilder b("JetSkiScreen");
    // The negative turn about X leans the screen's top back towards the rider, by about 29
    // degrees.
    b.box({0.0f, 0.92f, 0.72f}, {0.45f, 0.3f, 0.04f},
          glm::angleAxis(-0.5f, glm::vec3(1.0f, 0.0f, 0.0f)));
    return b.build();
}

constexpr float kWheelRadius = 0.33f;
// Half the distance between the axles: the wheels sit at z = -0.65 and 0.65.
constexpr float kWheelBase = 0.65f;

glm::quat axleAcross() {
    return glm::angleAxis(kQuarterTurn, glm::vec3(0.0f, 0.0f, 1.0f));
}

void addBikeTyres(MeshBuilder& b) {
    for (float along : {-kWheelBase, kWheelBase}) {
        // The axle is one radius above y = 0, so the tyre just touches the ground.
        b.cylinder({0.0f, kWheelRadius, along}, {kWheelRadius * 2.0f, 0.14f, kWheelRadius * 2.0f},
                   axleAcross(), 14);
    }
    b.box({0.0f, 0.9f, -0.25f}, {0.26f, 0.1f, 0.6f});  // the seat
    handlebar(b, kBikeGrip);
}

void addBikeMetal(MeshBuilder& b) {
    for (float along : {-kWheelBase, kWheelBase}) {
        // The hub is 0.16 wide against the tyre's 0.14; any narrower than the tyre and it would
        // vanish inside it.
        b.cylinder({0.0f, kWheelRadius, along}, {0.24f, 0.16f, 0.24f}, axleAcross(), 10);
    }
    for (float s : {-1.0f, 1.0f}) {
        // The fork legs end at the grips' height and z, so they follow the handlebar when
        // kBikeGrip changes.
        b.capsule({s * 0.09f, kWheelRadius, kWheelBase}, {s * 0.09f, kBikeGrip.y, kBikeGrip.z},
                  0.03f, 6);
    }
    b.capsule({0.0f, 0.55f, 0.05f}, {0.0f, 0.95f, 0.45f}, 0.045f, 6);
    b.capsule({0.0f, kWheelRadius, -kWheelBase}, {0.0f, 0.55f, 0.0f}, 0.04f, 6);
    b.capsule({0.0f, 0.8f, -0.5f}, {0.0f, 0.5f, 0.05f}, 0.035f, 6);
    b.box({0.0f, 0.45f, 0.05f}, {0.28f, 0.28f, 0.38f});                  // the engine
    b.capsule({0.14f, 0.35f, 0.0f}, {0.16f, 0.55f, -0.75f}, 0.045f, 6);  // the exhaust
}

void addBikePaint(MeshBuilder& b) {
    b.sphere({0.0f, 0.83f, 0.2f}, {0.3f, 0.24f, 0.55f}, MeshBuilder::kUpright, 10);
    // The opposite turns of the two fenders make each slope down towards its own end of the bike.
    b.box({0.0f, 0.72f, -0.62f}, {0.2f, 0.05f, 0.5f},
          glm::angleAxis(-0.25f, glm::vec3(1.0f, 0.0f, 0.0f)));
    b.box({0.0f, 0.72f, 0.72f}, {0.18f, 0.04f, 0.4f},
          glm::angleAxis(0.2f, glm::vec3(1.0f, 0.0f, 0.0f)));
    b.box({0.0f, 1.0f, 0.6f}, {0.22f, 0.2f, 0.06f});  // the number plate over the lamp
}

// Tyres and seat, frame and paint are the bike's three tints: one mesh, one draw for each bike.
constexpr std::uint8_t kTyreTint = 0;
constexpr std::uint8_t kMetalTint = 1;
constexpr std::uint8_t kPaintTint = 2;

std::shared_ptr<const engine::Mesh> bikeMesh(float detail) {
    MeshBuilder b("Bike", detail);
    // The tint is chosen before the call, so everything the helper adds takes that colour.
    addBikeTyres(b.tint(kTyreTint));
    addBikeMetal(b.tint(kMetalTint));
    addBikePaint(b.tint(kPaintTint));
    return b.build();
}

}  // namespace

void buildJetSki(engine::Object& root, glm::vec4 trim) {
    static const auto hull = jetSkiHull();
    static const auto stripe = jetSkiTrim();
    static const auto dark = jetSkiDark();
    static const auto screen = jetSkiScreen();
    addPart(root, "Hull", hull, kHullWhite);
    addPart(root, "Trim", stripe, trim);
    addPart(root, "Seat", dark, kDark);
    addPart(root, "Screen", screen, kGlass);
}

glm::vec3 jetSkiSeat() {
    // The seat box's top: 0.66 + 0.2 / 2 = 0.76.
    return {0.0f, 0.76f, -0.08f};
}

glm::vec3 jetSkiRightGrip() {
    return kJetSkiGrip;
}

void buildBike(engine::Object& root, glm::vec4 paint) {
    static const auto bike = withDistantBuilds(bikeMesh);
    engine::MeshRenderer& look = addPart(root, "Bike", bike, glm::vec4(1.0f));
    // These indices must match the ones the mesh was built with, or the colours land on the wrong
    // parts.
    look.material.tints[kTyreTint] = kDark;
    look.material.tints[kMetalTint] = kMetal;
    look.material.tints[kPaintTint] = paint;
}

glm::vec3 bikeSeat() {
    // On the seat's top, 0.9 + 0.1 / 2 = 0.95. The seated pose's right hand, (0.34, 0.25, 0.58)
    // from here, lands on kBikeGrip: (0.34, 1.2, 0.46).
    return {0.0f, 0.95f, -0.12f};
}

glm::vec3 bikeRightGrip() {
    return kBikeGrip;
}

}  // namespace models
