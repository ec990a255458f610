#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/Mesh.hpp"

namespace window {

// A mesh and where it stands in the world.
struct PlacedMesh {
    const engine::Mesh* mesh;
    glm::mat4 model;
};

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// A sphere round the mesh's vertices where it stands: the box's centre and the farthest vertex.
Sphere worldSphere(const PlacedMesh& placed);
// The smallest sphere round both that is centred between their far sides.
Sphere enclosing(const Sphere& a, const Sphere& b);

// Adds the part to `into` in world coordinates, as mergeBuilds does for each part's own build.
void appendPlaced(engine::Mesh& into, const PlacedMesh& part);

// The parts as one mesh in world coordinates: positions placed, normals turned (and kept of unit
// length) as the renderer would turn them, texture coordinates and tints kept, indices moved on.
// A part's triangles that point past its vertices are left out, as the renderer leaves them out.
// Each build level is merged alike: the parts must have builds that switch at the same distances
// (see buildsAlike); the result's distant builds switch there too.
std::shared_ptr<const engine::Mesh> mergeBuilds(const std::vector<PlacedMesh>& parts,
                                                const std::string& name);

// Whether two meshes have as many builds, switching at the same distances, and flat where the
// other is: their merges then look as each would alone.
bool buildsAlike(const engine::Mesh& a, const engine::Mesh& b);

// How much the matrix stretches a length at most (its longest axis).
float largestScale(const glm::mat4& model);

// The mesh's cheapest build: what the shadow map, too coarse to tell builds apart, draws.
const std::shared_ptr<const engine::Mesh>& coarsestBuild(
    const std::shared_ptr<const engine::Mesh>& mesh);

}  // namespace window
