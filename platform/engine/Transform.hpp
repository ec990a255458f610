#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class Object;

// Position, rotation and scale of a scene object relative to its parent. +Z is forward and +Y is
// up. World values are derived from the parent chain when asked, so there is no cache to go stale.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
    void setLocalRotation(glm::quat r) { localRotation_ = r; }
    void setLocalScale(glm::vec3 s) { localScale_ = s; }

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(glm::vec3 worldPosition);
    void setRotation(glm::quat worldRotation);
    void translate(glm::vec3 worldOffset) { setPosition(position() + worldOffset); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Local-to-world matrix, scale included.
    glm::mat4 worldMatrix() const;
    glm::vec3 transformPoint(glm::vec3 local) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents; keepWorld keeps the world position and rotation, as moving a node in a
    // hierarchy usually should.
    void setParent(Transform* parent, bool keepWorld = true);
    bool isDescendantOf(const Transform& other) const;

private:
    friend class Object;
    friend class Engine;
    void detachAll();

    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
