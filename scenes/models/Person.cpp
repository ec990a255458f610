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

std::shared_ptr<const engine::Mesh> shirt(const Skeleton& k, float detail) {
    MeshBuilder b("PersonShirt", detail);
    b.box(upper(k, {0.0f, 0.33f, 0.0f}), {0.4f, 0.48f, 0.22f});
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 shoulder = upper(k, {s * 0.25f, 0.52f, 0.0f});
        b.sphere(shoulder, glm::vec3(0.16f), MeshBuilder::kUpright, 8);
        b.capsule(shoulder, side(k.elbow, s), 0.065f, 8);
    }
    // A cap in the shirt's colour: one draw fewer per person than hair of its own, and a crowd
    // reads as people from afar all the same.
    b.sphere(upper(k, {0.0f, 0.82f, -0.01f}), {0.25f, 0.17f, 0.26f}, MeshBuilder::kUpright, 10);
    b.box(upper(k, {0.0f, 0.8f, 0.15f}), {0.2f, 0.03f, 0.14f});
    return b.build();
}

std::shared_ptr<const engine::Mesh> trousers(const Skeleton& k, float detail) {
    MeshBuilder b("PersonTrousers", detail);
    b.box({0.0f, k.hipHeight + 0.02f, 0.0f}, {0.36f, 0.18f, 0.22f});
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 hip(s * 0.1f, k.hipHeight, 0.0f);
        b.capsule(hip, side(k.knee, s), 0.08f, 8);
        b.capsule(side(k.knee, s), side(k.ankle, s), 0.07f, 8);
        b.box(side(k.ankle, s) + glm::vec3(0.0f, -0.05f, 0.05f), {0.11f, 0.1f, 0.26f});
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> skin(const Skeleton& k, float detail) {
    MeshBuilder b("PersonSkin", detail);
    for (float s : {-1.0f, 1.0f}) {
        b.capsule(side(k.elbow, s), side(k.hand, s), 0.05f, 8);
        b.sphere(side(k.hand, s), glm::vec3(0.1f), MeshBuilder::kUpright, 6);
    }
    b.cylinder(upper(k, {0.0f, 0.62f, 0.0f}), {0.1f, 0.12f, 0.1f}, MeshBuilder::kUpright, 8);
    b.sphere(upper(k, {0.0f, 0.76f, 0.01f}), {0.22f, 0.26f, 0.24f}, MeshBuilder::kUpright, 10);
    b.box(upper(k, {0.0f, 0.75f, 0.13f}), {0.04f, 0.06f, 0.05f});
    return b.build();
}

// Every mesh of one pose, built once and shared by every person in it.
struct PoseMeshes {
    std::shared_ptr<const engine::Mesh> shirt;
    std::shared_ptr<const engine::Mesh> trousers;
    std::shared_ptr<const engine::Mesh> skin;
};

// A crowd casts a shadow a person: the coarsest builds of all three parts in one mesh, cast by
// the body.
constexpr float kShadowDetail = 0.3f;

std::shared_ptr<const engine::Mesh> wholeShadow(const Skeleton& k) {
    MeshBuilder b("PersonShadow");
    for (const auto& part :
         {shirt(k, kShadowDetail), trousers(k, kShadowDetail), skin(k, kShadowDetail)}) {
        b.add(*part, glm::mat4(1.0f));
    }
    return b.build();
}

PoseMeshes meshesOf(PersonPose pose) {
    const Skeleton k = skeletonOf(pose);
    auto body =
        std::make_shared<engine::Mesh>(*withDistantBuilds([&k](float d) { return shirt(k, d); }));
    body->shadowCaster = wholeShadow(k);
    return {std::move(body), withDistantBuilds([&k](float d) { return trousers(k, d); }),
            withDistantBuilds([&k](float d) { return skin(k, d); })};
}

const PoseMeshes& shared(PersonPose pose) {
    static const PoseMeshes standing = meshesOf(PersonPose::Standing);
    static const PoseMeshes seated = meshesOf(PersonPose::Seated);
    return pose == PersonPose::Seated ? seated : standing;
}

}  // namespace

engine::SkinnedMeshRenderer& buildPerson(engine::Object& root, const PersonLook& look,
                                         PersonPose pose) {
    const PoseMeshes& meshes = shared(pose);
    auto& body = addSkinnedPart(root, "Body", meshes.shirt, look.shirt);
    addPart(root, "Legs", meshes.trousers, look.trousers).castShadows = false;  // the body casts
    addPart(root, "Skin", meshes.skin, look.skin).castShadows = false;
    return body;
}

}  // namespace models
