#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/engine/render/Mesh.hpp"

namespace models {

// Builds one model part at a given detail (1 is full; see MeshBuilder).
using PartBuild = std::function<std::shared_ptr<const engine::Mesh>(float detail)>;

// A model's own stand-in for the farthest range, made as a handful of blocks rather than by
// dropping segments: where a model is a couple of dozen pixels tall only its patches of colour
// read, and fewer segments alone still leave every part its own dozen triangles.
struct FarStandIn {
    std::shared_ptr<const engine::Mesh> mesh;
    float from = 0.0f;  // metres from the camera, scaled by `reach` like the other builds
};

// The part at full detail, with coarser builds of it standing in from some metres out. Meant for
// what a level has many of: one person costs about a third of the triangles from mid-range.
// `reach` scales those distances for models bigger than a person, whose corners show from
// farther off (a tree's about two and a half times as far). Stand-ins, when given, take over after
// the coarsest build, in the order given; one no cheaper than the build before it, or nearer, is
// left out.
std::shared_ptr<const engine::Mesh> withDistantBuilds(
    const PartBuild& build, float reach = 1.0f, std::initializer_list<FarStandIn> standIns = {});

}  // namespace models
