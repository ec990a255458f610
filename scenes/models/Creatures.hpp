#pragma once

#include <string>

#include "platform/engine/Object.hpp"
#include "platform/engine/render/MeshRenderer.hpp"

namespace models {

// The predator: a crocodile-like reptile about 5 m from snout to tail tip and under 1 m tall,
// standing on the root's origin and facing +Z. Body, head, legs and tail are one skinned mesh
// (the first skinned renderer under the root) so that a skin texture covers the whole animal;
// teeth, eyes and the mouth are their own small parts.
engine::SkinnedMeshRenderer& buildPredator(engine::Object& root,
                                           const std::string& skin = "SkinGreen");

// A grey wolf, about 1.8 m from nose to tail tip and 1.1 m tall at the ears.
engine::SkinnedMeshRenderer& buildWolf(engine::Object& root);

}  // namespace models
