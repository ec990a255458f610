#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/Mesh.hpp"

namespace models {

// Gathers placed primitives into one mesh, so that a model part of one material is one draw with
// one texture. Every shape is given in the model's own frame (metres, +Y up, +Z forward). Faces
// wind like the engine's primitives: (b - a) x (c - a) points along the outward normal.
class MeshBuilder {
public:
    static constexpr glm::quat kUpright{1.0f, 0.0f, 0.0f, 0.0f};

    // `detail` scales the segments of every round shape, down to the fewest that still close
    // it, and below full detail rounds a capsule's ends with one ring: the same model code then
    // builds the coarse stand-ins drawn far from the camera.
    explicit MeshBuilder(std::string name, float detail = 1.0f);

    // Any mesh moved by `placement`; a mirroring placement keeps the faces turned outwards.
    // `uvScale` repeats the texture coordinates, so that a tiling skin keeps its scale on large
    // and small parts alike.
    MeshBuilder& add(const engine::Mesh& part, const glm::mat4& placement,
                     glm::vec2 uvScale = glm::vec2(1.0f));

    // Primitives sized by their full extent along each axis, centred on `centre`.
    MeshBuilder& box(glm::vec3 centre, glm::vec3 size, glm::quat rotation = kUpright,
                     glm::vec2 uvScale = glm::vec2(1.0f));
    MeshBuilder& sphere(glm::vec3 centre, glm::vec3 size, glm::quat rotation = kUpright,
                        int segments = 12, glm::vec2 uvScale = glm::vec2(1.0f));
    MeshBuilder& cylinder(glm::vec3 centre, glm::vec3 size, glm::quat rotation = kUpright,
                          int segments = 12, glm::vec2 uvScale = glm::vec2(1.0f));
    // A round-ended rod from `from` to `to` (the ends' centres), as for limbs.
    MeshBuilder& capsule(glm::vec3 from, glm::vec3 to, float radius, int segments = 10,
                         glm::vec2 uvScale = glm::vec2(1.0f));
    // A truncated cone with caps from `from` (radius `fromRadius`) to `to`; a zero radius makes a
    // point. Tails, trunks, horns, teeth, roofs.
    MeshBuilder& cone(glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius,
                      int segments = 10, glm::vec2 uvScale = glm::vec2(1.0f));
    // A triangular prism filling the box `size`: a ridge along Z at the top, flat underneath.
    MeshBuilder& wedge(glm::vec3 centre, glm::vec3 size, glm::quat rotation = kUpright);
    // A flat outline (counter-clockwise in its own X-Y plane, as seen from +Z) extruded `depth`
    // along its Z, centred on z = 0, then placed. Concave outlines are fine; they must not cross.
    MeshBuilder& extrude(const std::vector<glm::vec2>& outline, float depth,
                         const glm::mat4& placement);

    // The material tint the shapes added from now on take (see engine::Mesh::tints); a mesh added
    // with tints of its own keeps them.
    MeshBuilder& tint(std::uint8_t index);

    // Gives every triangle its own vertices and face normal: the hard-edged low-poly look.
    MeshBuilder& facet();

    bool empty() const { return mesh_.indices.empty(); }
    const engine::Mesh& mesh() const { return mesh_; }
    std::shared_ptr<const engine::Mesh> build() const;

    // A placement from a position, a rotation and a scale.
    static glm::mat4 placement(glm::vec3 position, glm::quat rotation, glm::vec3 scale);
    // A placement whose X and Y axes are `xAxis` and `yAxis` (made square to it), Z following
    // them so that nothing is mirrored.
    static glm::mat4 frame(glm::vec3 origin, glm::vec3 xAxis, glm::vec3 yAxis);
    // The rotation that turns +Y onto `direction`.
    static glm::quat alongY(glm::vec3 direction);

    // A round shape's segments at this builder's detail, never fewer than `fewest`.
    int segmentsAt(int segments, int fewest = 3) const;

private:
    engine::Mesh mesh_;
    float detail_;
    std::uint8_t tint_ = 0;
};

}  // namespace models
