/*
 * Models the predator and the wolf in code, from spheres, cones, capsules, wedges and extruded
 * outlines. Both face +Z with the ground at height 0, so "along" and "forward" below are z values.
 * Parts that differ in colour become separate meshes, because each part is added with a single
 * tint. The two public functions build their meshes on the first call, keep them in static
 * variables and share them between all later animals; only the objects that show them are new.
 */
#include "scenes/models/Creatures.hpp"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "scenes/models/DistantBuilds.hpp"
#include "scenes/models/MeshBuilder.hpp"
#include "scenes/models/ModelParts.hpp"

namespace models {
namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kTooth{0.95f, 0.92f, 0.82f, 1.0f};
constexpr glm::vec4 kEye{0.95f, 0.8f, 0.1f, 1.0f};
constexpr glm::vec4 kBlack{0.05f, 0.05f, 0.05f, 1.0f};
constexpr glm::vec4 kMouth{0.35f, 0.08f, 0.08f, 1.0f};
// How often the skin texture repeats over a large body part. Legs and tail use a fraction of it,
// so the pattern is not squeezed together on thin parts.
constexpr glm::vec2 kSkinRepeat{3.0f, 2.0f};

// The upper jaw seen from above: half its width at each distance forward, snout tip last.
struct JawPoint {
    float forward;
    float halfWidth;
};
// Both jaw tables must run from back to front with rising distances, since the interpolation below
// divides by the step between neighbours.
constexpr std::array<JawPoint, 5> kUpperJaw{
    {{1.45f, 0.33f}, {1.9f, 0.26f}, {2.3f, 0.2f}, {2.45f, 0.2f}, {2.6f, 0.11f}}};
constexpr std::array<JawPoint, 4> kLowerJaw{
    {{1.45f, 0.3f}, {1.9f, 0.23f}, {2.3f, 0.17f}, {2.5f, 0.09f}}};
// Heights above the ground. The upper jaw spans 0.43 to 0.62 and the lower one 0.27 to 0.4; the
// 0.03 left between them is filled by the mouth mesh.
constexpr float kUpperJawBottom = 0.43f;
constexpr float kUpperJawThickness = 0.19f;
constexpr float kLowerJawTop = 0.4f;
constexpr float kLowerJawThickness = 0.13f;

template <std::size_t N>
std::vector<glm::vec2> jawOutline(const std::array<JawPoint, N>& jaw) {
    // Runs forward along the right edge and back along the mirrored left edge, which closes the
    // loop without crossing itself. Five stations give ten points, and the two tip points form a
    // blunt snout.
    std::vector<glm::vec2> outline;
    for (const JawPoint& p : jaw) {
        outline.emplace_back(p.halfWidth, p.forward);
    }
    for (auto it = jaw.rbegin(); it != jaw.rend(); ++it) {
        outline.emplace_back(-it->halfWidth, it->forward);
    }
    return outline;
}

template <std::size_t N>
float halfWidthAt(const std::array<JawPoint, N>& jaw, float forward) {
    // Finds the first segment that ends at or beyond the distance and blends its two widths: for
    // the upper jaw at 2.1, t = 0.5 between 0.26 and 0.2 gives 0.23. The clamp holds the first
    // width for anything behind the jaw, and the last width is returned beyond the tip.
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (forward <= jaw[i + 1].forward) {
            const float t = (forward - jaw[i].forward) / (jaw[i + 1].forward - jaw[i].forward);
            return glm::mix(jaw[i].halfWidth, jaw[i + 1].halfWidth, glm::clamp(t, 0.0f, 1.0f));
        }
    }
    return jaw[N - 1].halfWidth;
}

// An outline drawn in the ground plane (x across, y forward), extruded `thickness` upwards from
// `bottom`.
glm::mat4 flatOnGround(float bottom, float thickness) {
    // The frame sits at half the thickness because the extrusion reaches equally far to both sides
    // of it: for the upper jaw, 0.43 + 0.095 = 0.525.
    return MeshBuilder::frame(glm::vec3(0.0f, bottom + thickness * 0.5f, 0.0f),
                              glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
}

// The tail's spine: distance forward (negative: behind), height and radius at each joint.
constexpr std::array<glm::vec3, 6> kTail{{{-0.9f, 0.47f, 0.36f},
                                          {-1.4f, 0.4f, 0.28f},
                                          {-1.85f, 0.33f, 0.2f},
                                          {-2.25f, 0.26f, 0.13f},
                                          {-2.5f, 0.21f, 0.07f},
                                          {-2.65f, 0.18f, 0.02f}}};

// Round parts of the body lie with their axis along the animal, so that the skin's rows of
// scutes run around it from nose to tail (sizes are then given as across, along, up).
glm::quat lengthways() {
    // A quarter turn about x takes local y to forward and local z to vertical, so the belly's
    // {1.15, 2.3, 0.55} is 1.15 wide, 2.3 long and 0.55 high.
    return glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

void predatorLegs(MeshBuilder& b) {
    for (float side : {-1.0f, 1.0f}) {
        for (float along : {-0.75f, 0.75f}) {
            const bool hind = along < 0.0f;
            const float thick = hind ? 0.15f : 0.12f;
            // Each leg splays outwards from hip to ankle and takes its side from the sign, giving
            // the low sprawling stance. Thigh and shin share the knee point, so their rounded ends
            // overlap and leave no gap.
            const glm::vec3 hip(side * 0.42f, 0.42f, along);
            const glm::vec3 knee(side * 0.8f, 0.32f, along + 0.05f);
            const glm::vec3 ankle(side * 0.86f, 0.1f, along + 0.1f);
            b.capsule(hip, knee, thick, 8, kSkinRepeat * 0.4f);
            b.capsule(knee, ankle, thick * 0.75f, 8, kSkinRepeat * 0.3f);
            b.sphere(glm::vec3(side * 0.9f, 0.05f, along + 0.22f), glm::vec3(0.28f, 0.09f, 0.34f),
                     MeshBuilder::kUpright, 8);
            for (float toe : {-1.0f, 0.0f, 1.0f}) {
                // The claws start side by side 0.07 apart and fan out by another 0.05 at their
                // tips; the middle one points straight ahead.
                const glm::vec3 root(side * 0.9f + toe * 0.07f, 0.04f, along + 0.34f);
                b.cone(root, root + glm::vec3(toe * 0.05f, -0.02f, 0.14f), 0.035f, 0.01f, 5);
            }
        }
    }
}

void predatorTail(MeshBuilder& b) {
    // Six joints make five segments. Each cone ends with the radius at which the next begins, so
    // the tail narrows without steps. The table's x is the distance forward and its z a radius,
    // hence the reordering into real coordinates.
    for (std::size_t i = 0; i + 1 < kTail.size(); ++i) {
        const glm::vec3 a = kTail[i];
        const glm::vec3 c = kTail[i + 1];
        b.cone(glm::vec3(0.0f, a.y, a.x), glm::vec3(0.0f, c.y, c.x), a.z, c.z, 10,
               kSkinRepeat * 0.6f);
        // The raised scutes along the top of the tail, a double row near the body.
        const glm::vec3 mid = (a + c) * 0.5f;
        // The scutes shrink with the tail: the first segment has a mean radius of 0.32, giving a
        // height of 0.144, with the pair 0.112 to either side of the middle. Their length is about
        // 0.8 of the segment, so gaps remain between them.
        const float size = mid.z * 0.45f;
        auto scute = [&](float x) {
            b.wedge(glm::vec3(x, mid.y + mid.z * 0.9f, mid.x),
                    glm::vec3(size * 0.5f, size, glm::length(c - a) * 0.8f));
        };
        if (i < 2) {
            scute(-mid.z * 0.35f);
            scute(mid.z * 0.35f);
        } else {
            scute(0.0f);
        }
    }
}

void predatorHead(MeshBuilder& b) {
    b.sphere({0.0f, 0.5f, 1.05f}, {0.85f, 0.9f, 0.5f}, lengthways(), 12, kSkinRepeat);
    b.sphere({0.0f, 0.54f, 1.45f}, {0.72f, 0.7f, 0.36f}, lengthways(), 12, kSkinRepeat);
    for (float side : {-1.0f, 1.0f}) {
        b.sphere({side * 0.2f, 0.7f, 1.55f}, {0.2f, 0.17f, 0.26f}, MeshBuilder::kUpright, 8);
        b.sphere({side * 0.07f, kUpperJawBottom + kUpperJawThickness, 2.48f}, {0.08f, 0.06f, 0.1f},
                 MeshBuilder::kUpright, 6);
    }
    // Both jaws begin at 1.45, the centre of the front skull sphere, so they grow out of the head
    // without a visible joint.
    b.extrude(jawOutline(kUpperJaw), kUpperJawThickness,
              flatOnGround(kUpperJawBottom, kUpperJawThickness));
    b.extrude(jawOutline(kLowerJaw), kLowerJawThickness,
              flatOnGround(kLowerJawTop - kLowerJawThickness, kLowerJawThickness));
}

std::shared_ptr<const engine::Mesh> predatorBody() {
    MeshBuilder b("PredatorBody");
    b.sphere({0.0f, 0.48f, -0.1f}, {1.15f, 2.3f, 0.55f}, lengthways(), 16, kSkinRepeat);
    // Two rows of bony plates down the back.
    for (float along = -0.9f; along <= 0.95f; along += 0.3f) {
        for (float side : {-1.0f, 1.0f}) {
            b.wedge({side * 0.2f, 0.76f, along}, {0.1f, 0.09f, 0.2f});
        }
    }
    predatorHead(b);
    predatorLegs(b);
    predatorTail(b);
    return b.build();
}

std::shared_ptr<const engine::Mesh> predatorTeeth() {
    MeshBuilder b("PredatorTeeth");
    // Nine teeth per side, the last at about 2.43, just short of the snout tip.
    for (float along = 1.55f; along <= 2.5f; along += 0.11f) {
        // Follows the jaw's edge, set in by 0.03: at 2.1 the half width of 0.23 places the tooth
        // at 0.2. Its root starts 0.01 inside the jaw, so no gap shows above it.
        const float x = halfWidthAt(kUpperJaw, along) - 0.03f;
        for (float side : {-1.0f, 1.0f}) {
            b.cone({side * x, kUpperJawBottom + 0.01f, along},
                   {side * x, kUpperJawBottom - 0.07f, along}, 0.025f, 0.0f, 5);
        }
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> predatorEyes() {
    MeshBuilder b("PredatorEyes");
    for (float side : {-1.0f, 1.0f}) {
        b.sphere({side * 0.22f, 0.75f, 1.6f}, glm::vec3(0.12f), MeshBuilder::kUpright, 8);
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> predatorPupils() {
    MeshBuilder b("PredatorPupils");
    for (float side : {-1.0f, 1.0f}) {
        // Set further out and further forward than the eye's centre, so the pupil shows on the
        // surface of the eyeball instead of being buried in it.
        b.box({side * 0.25f, 0.76f, 1.65f}, {0.03f, 0.09f, 0.03f});
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> predatorMouth() {
    MeshBuilder b("PredatorMouth");
    // The dark line between the jaws, a little narrower than the lower jaw.
    std::vector<glm::vec2> outline = jawOutline(kLowerJaw);
    for (glm::vec2& p : outline) {
        // Keeps the sides of the dark strip from lying flush with the lower jaw's: a half width of
        // 0.3 becomes 0.291.
        p.x *= 0.97f;
    }
    const float gap = kUpperJawBottom - kLowerJawTop;
    b.extrude(outline, gap, flatOnGround(kLowerJawTop, gap));
    return b.build();
}

// Takes the detail as a parameter so that the same recipe can be built again more coarsely for
// wolves seen from far off.
std::shared_ptr<const engine::Mesh> wolfBody(float detail) {
    MeshBuilder b("WolfBody", detail);
    b.sphere({0.0f, 0.64f, -0.05f}, {0.42f, 0.42f, 1.0f}, MeshBuilder::kUpright, 12);
    b.sphere({0.0f, 0.68f, 0.32f}, {0.48f, 0.52f, 0.55f}, MeshBuilder::kUpright, 12);
    b.sphere({0.0f, 0.86f, 0.62f}, {0.3f, 0.3f, 0.34f}, MeshBuilder::kUpright, 10);
    b.cone({0.0f, 0.82f, 0.72f}, {0.0f, 0.78f, 0.98f}, 0.1f, 0.05f, 8);
    for (float side : {-1.0f, 1.0f}) {
        b.cone({side * 0.08f, 0.96f, 0.6f}, {side * 0.11f, 1.1f, 0.57f}, 0.055f, 0.0f, 6);
        for (float along : {-0.38f, 0.36f}) {
            // The lower end is 0.05 above the ground with a radius of 0.055, so the paws just
            // reach it.
            b.capsule({side * 0.13f, 0.55f, along}, {side * 0.14f, 0.05f, along + 0.03f}, 0.055f,
                      6);
        }
    }
    b.cone({0.0f, 0.72f, -0.48f}, {0.0f, 0.5f, -0.78f}, 0.09f, 0.03f, 8);
    return b.build();
}

std::shared_ptr<const engine::Mesh> wolfFace() {
    MeshBuilder b("WolfFace");
    // Sits on the end of the muzzle cone, so moving the muzzle in the body means moving the nose
    // too.
    b.sphere({0.0f, 0.79f, 0.98f}, glm::vec3(0.06f), MeshBuilder::kUpright, 6);
    for (float side : {-1.0f, 1.0f}) {
        b.sphere({side * 0.09f, 0.91f, 0.76f}, glm::vec3(0.05f), MeshBuilder::kUpright, 6);
    }
    return b.build();
}

}  // namespace

// Only the body is a skinned part, and its renderer is what the caller gets back. The skin names
// the body's texture and may differ between calls, while the mesh stays shared.
engine::SkinnedMeshRenderer& buildPredator(engine::Object& root, const std::string& skin) {
    static const auto body = predatorBody();
    static const auto teeth = predatorTeeth();
    static const auto eyes = predatorEyes();
    static const auto pupils = predatorPupils();
    static const auto mouth = predatorMouth();
    // The skin texture carries the colour; white leaves it as painted.
    auto& renderer = addSkinnedPart(root, "Body", body, kWhite, skin);
    addPart(root, "Teeth", teeth, kTooth);
    addPart(root, "Eyes", eyes, kEye);
    addPart(root, "Pupils", pupils, kBlack);
    addPart(root, "Mouth", mouth, kMouth);
    return renderer;
}

engine::SkinnedMeshRenderer& buildWolf(engine::Object& root) {
    // Holds the near and distant builds together; the small face has a single build.
    static const auto body = withDistantBuilds(wolfBody);
    static const auto face = wolfFace();
    auto& renderer = addSkinnedPart(root, "Body", body, glm::vec4(0.47f, 0.46f, 0.48f, 1.0f));
    addPart(root, "Face", face, kBlack);
    return renderer;
}

}  // namespace models
