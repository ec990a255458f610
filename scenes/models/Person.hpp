#pragma once

#include "platform/engine/Object.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "scenes/models/PersonLook.hpp"

namespace models {

// A person about 1.75 m tall facing +Z: shoes, legs, hips, torso, arms, neck, head and a cap.
// Standing, the feet are on the root's origin; seated (a rider), the origin is the seat under the
// hips and the arms reach forward for the handlebars. The whole person is the skinned body: one
// mesh whose shirt (torso, sleeves and cap), trousers and skin take the material's three tints.
engine::SkinnedMeshRenderer& buildPerson(engine::Object& root, const PersonLook& look,
                                         PersonPose pose = PersonPose::Standing);

}  // namespace models
