/*
 * Creates drawn primitives and solid boxes, and supplies the small conversions that turn level
 * coordinates and headings into engine vectors and rotations. Solid boxes are built on top of the
 * drawn shapes, with the collider on the parent and the mesh on a child.
 */
#include "scenes/gameplay/SceneKit.hpp"

#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/render/MeshRenderer.hpp"

namespace scenes::gameplay {

engine::Object& addShape(engine::Engine& engine, engine::Object* parent, std::string name,
                         std::shared_ptr<const engine::Mesh> mesh, glm::vec3 localPosition,
                         glm::vec3 scale, glm::vec4 color, std::string texture) {
    engine::Object& shape = engine.createObject(std::move(name), parent);
    shape.transform().setLocalPosition(localPosition);
    shape.transform().setLocalScale(scale);
    auto& renderer = shape.addComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material.color = color;
    renderer.material.mainTexture = std::move(texture);
    return shape;
}

// The position is in world space and marks the middle of the box, so ground whose top is at height
// 0 needs its centre half a thickness below.
engine::Object& addSolidBox(engine::Engine& engine, engine::Object* parent, std::string name,
                            glm::vec3 position, glm::vec3 size, glm::vec4 color,
                            std::string texture) {
    engine::Object& box = engine.createObject(std::move(name), parent);
    box.transform().setPosition(position);
    auto& collider = box.addComponent<engine::BoxCollider>();
    collider.size = size;
    // Only the child is scaled. The parent keeps its scale, so the collider's size is not
    // multiplied a second time.
    addShape(engine, &box, "Look", engine::Mesh::box(), glm::vec3(0.0f), size, color,
             std::move(texture));
    return box;
}

// Affects the renderers present at the time of the call, so call it after the model is complete.
void castNoShadow(engine::Object& object) {
    for (engine::MeshRenderer* r : object.getComponents<engine::MeshRenderer>()) {
        r->castShadows = false;
    }
    for (engine::Transform* child : object.transform().children()) {
        castNoShadow(child->object());
    }
}

// Positive angles turn +Z towards +X: 90 degrees makes a model that faces +Z face +X.
glm::quat yawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The second coordinate of the plan becomes z: (3, 5) with height 0.3 gives (3, 0.3, 5).
glm::vec3 onGround(glm::vec2 xz, float height) {
    return {xz.x, height, xz.y};
}

}  // namespace scenes::gameplay
