#pragma once

#include <functional>
#include <memory>

#include "platform/engine/render/Mesh.hpp"

namespace models {

// Builds one model part at a given detail (1 is full; see MeshBuilder).
using PartBuild = std::function<std::shared_ptr<const engine::Mesh>(float detail)>;

// The part at full detail, with coarser builds of it standing in from some metres out. Meant for
// what a level has many of: one person costs about a third of the triangles from mid-range.
// `reach` scales those distances for models bigger than a person, whose corners show from
// farther off (a tree's about two and a half times as far).
std::shared_ptr<const engine::Mesh> withDistantBuilds(const PartBuild& build, float reach = 1.0f);

}  // namespace models
