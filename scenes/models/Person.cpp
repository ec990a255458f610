#include "scenes/models/Person.hpp"

#include "scenes/models/DistantBuilds.hpp"
#include "scenes/models/MeshBuilder.hpp"
#include "scenes/models/ModelParts.hpp"

namespace models {
namespace {

// Where a pose puts the joints, relative to the root.
struct Skeleton {
    float hipHeight;
    glm::vec3 knee;  // right side; the left mirrors it
    glm::vec3 ankle;
    glm::vec3 elbow;
    glm::vec3 hand;
    float lean;  // how far the shoulders sit ahead of the hips
};

Skeleton skeletonOf(PersonPose pose) {
    if (pose == PersonPose::Seated) {
        return {0.1f,
                {0.13f, 0.14f, 0.42f},
                {0.15f, -0.3f, 0.5f},
                {0.3f, 0.4f, 0.28f},
                {0.34f, 0.25f, 0.58f},
                0.1f};
    }
    return {
        0.9f, {0.1f, 0.5f, 0.02f}, {0.11f, 0.1f, 0.0f}, {0.29f, 1.14f, 0.0f}, {0.31f, 0.86f, 0.04f},
        0.0f};
}

glm::vec3 side(glm::vec3 right, float s) {
    return {right.x * s, right.y, right.z};
}

// The shoulders and head follow the hips: a seated person is the standing one, lower.
glm::vec3 upper(const Skeleton& k, glm::vec3 standingOffset) {
    return glm::vec3(0.0f, k.hipHeight, k.lean) + standingOffset;
}

// The three colours of a person's one mesh, as its material's tints.
enum Tint : std::uint8_t { kShirt = 0, kTrousers = 1, kSkin = 2 };

void addShirt(MeshBuilder& b, const Skeleton& k) {
    b.tint(kShirt);
    b.box(upper(k, {0.0f, 0.33f, 0.0f}), {0.4f, 0.48f, 0.22f});
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 shoulder = upper(k, {s * 0.25f, 0.52f, 0.0f});
        b.sphere(shoulder, glm::vec3(0.16f), MeshBuilder::kUpright, 8);
        b.capsule(shoulder, side(k.elbow, s), 0.065f, 8);
    }
    // A cap in the shirt's colour: a crowd reads as people from afar all the same.
    b.sphere(upper(k, {0.0f, 0.82f, -0.01f}), {0.25f, 0.17f, 0.26f}, MeshBuilder::kUpright, 10);
    b.box(upper(k, {0.0f, 0.8f, 0.15f}), {0.2f, 0.03f, 0.14f});
}

void addTrousers(MeshBuilder& b, const Skeleton& k) {
    b.tint(kTrousers);
    b.box({0.0f, k.hipHeight + 0.02f, 0.0f}, {0.36f, 0.18f, 0.22f});
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 hip(s * 0.1f, k.hipHeight, 0.0f);
        b.capsule(hip, side(k.knee, s), 0.08f, 8);
        b.capsule(side(k.knee, s), side(k.ankle, s), 0.07f, 8);
        b.box(side(k.ankle, s) + glm::vec3(0.0f, -0.05f, 0.05f), {0.11f, 0.1f, 0.26f});
    }
}

void addSkin(MeshBuilder& b, const Skeleton& k) {
    b.tint(kSkin);
    for (float s : {-1.0f, 1.0f}) {
        b.capsule(side(k.elbow, s), side(k.hand, s), 0.05f, 8);
        b.sphere(side(k.hand, s), glm::vec3(0.1f), MeshBuilder::kUpright, 6);
    }
    b.cylinder(upper(k, {0.0f, 0.62f, 0.0f}), {0.1f, 0.12f, 0.1f}, MeshBuilder::kUpright, 8);
    b.sphere(upper(k, {0.0f, 0.76f, 0.01f}), {0.22f, 0.26f, 0.24f}, MeshBuilder::kUpright, 10);
    b.box(upper(k, {0.0f, 0.75f, 0.13f}), {0.04f, 0.06f, 0.05f});
}

// A person is one mesh in three tints: a crowd costs one draw a person, and one shadow.
std::shared_ptr<const engine::Mesh> personMesh(const Skeleton& k, float detail) {
    MeshBuilder b("Person", detail);
    addShirt(b, k);
    addTrousers(b, k);
    addSkin(b, k);
    return b.build();
}

// A block from one joint to the next, `width` across and `depth` deep.
void block(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float width, float depth) {
    const glm::vec3 span = to - from;
    b.box((from + to) * 0.5f, {width, glm::length(span) + depth * 0.5f, depth},
          MeshBuilder::alongY(span));
}

void limb(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float width) {
    block(b, from, to, width, width);
}

// The head and the cap on it as a block each, for the stand-ins far off.
void blockHead(MeshBuilder& b, const Skeleton& k) {
    b.tint(kShirt);
    b.box(upper(k, {0.0f, 0.86f, -0.01f}), {0.25f, 0.1f, 0.26f});
    b.tint(kSkin);
    b.box(upper(k, {0.0f, 0.71f, 0.01f}), {0.2f, 0.24f, 0.22f});
}

// The person 40 m off, about 27 pixels tall: eleven blocks in the same three tints, at the same
// joints. The hips are the thighs' tops and the neck the head's bottom; hands, feet and the cap's
// peak are under a pixel there.
std::shared_ptr<const engine::Mesh> personFigure(const Skeleton& k) {
    MeshBuilder b("Person");
    b.tint(kShirt);
    b.box(upper(k, {0.0f, 0.33f, 0.0f}), {0.44f, 0.48f, 0.22f});
    for (float s : {-1.0f, 1.0f}) {
        limb(b, upper(k, {s * 0.25f, 0.52f, 0.0f}), side(k.elbow, s), 0.14f);
    }
    b.tint(kTrousers);
    for (float s : {-1.0f, 1.0f}) {
        limb(b, {s * 0.1f, k.hipHeight + 0.06f, 0.0f}, side(k.knee, s), 0.17f);
        limb(b, side(k.knee, s), side(k.ankle, s) + glm::vec3(0.0f, -0.05f, 0.0f), 0.14f);
    }
    b.tint(kSkin);
    for (float s : {-1.0f, 1.0f}) {
        limb(b, side(k.elbow, s), side(k.hand, s), 0.11f);
    }
    blockHead(b, k);
    return b.build();
}

// The person 60 m off, about 18 pixels tall: body, head and cap one block each, and both legs
// together, thighs and shins.
std::shared_ptr<const engine::Mesh> personSilhouette(const Skeleton& k) {
    MeshBuilder b("Person");
    b.tint(kShirt);
    b.box(upper(k, {0.0f, 0.3f, 0.0f}), {0.62f, 0.54f, 0.24f});
    b.tint(kTrousers);
    const glm::vec3 knees(0.0f, k.knee.y, k.knee.z);
    block(b, {0.0f, k.hipHeight + 0.06f, 0.0f}, knees, 0.36f, 0.17f);
    block(b, knees, {0.0f, k.ankle.y - 0.05f, k.ankle.z}, 0.32f, 0.14f);
    blockHead(b, k);
    return b.build();
}

constexpr float kFigureFrom = 40.0f;
constexpr float kSilhouetteFrom = 60.0f;

std::shared_ptr<const engine::Mesh> withBuildsFor(PersonPose pose) {
    const Skeleton k = skeletonOf(pose);
    return withDistantBuilds(
        [k](float d) { return personMesh(k, d); }, 1.0f,
        {{personFigure(k), kFigureFrom}, {personSilhouette(k), kSilhouetteFrom}});
}

// Every build of one pose, made once and shared by every person in it.
const std::shared_ptr<const engine::Mesh>& shared(PersonPose pose) {
    static const auto standing = withBuildsFor(PersonPose::Standing);
    static const auto seated = withBuildsFor(PersonPose::Seated);
    return pose == PersonPose::Seated ? seated : standing;
}

}  // namespace

engine::SkinnedMeshRenderer& buildPerson(engine::Object& root, const PersonLook& look,
                                         PersonPose pose) {
    auto& body = addSkinnedPart(root, "Body", shared(pose), glm::vec4(1.0f));
    body.material.tints = {look.shirt, look.trousers, look.skin};
    return body;
}

}  // namespace models
