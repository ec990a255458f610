#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class Object;

// Position, rotation and scale of a scene object relative to its parent. +Z is forward and +Y is
// up. World values are derived from the parent chain when asked, so there is no cache to go stale.
// Every change is stamped from its engine's counter, so that a system mirroring poses elsewhere
// (physics, navigation) can tell in a few loads whether a pose may have changed since it last
// looked, instead of composing it through the chain.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalScale(glm::vec3 s);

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

    // The newest change stamp of this transform and its parents: the world pose is unchanged
    // since a moment whose Engine::transformStamp() was S as long as this stays at or below S.
    std::uint64_t worldStamp() const;

private:
    friend class Object;
    friend class Engine;
    void detachAll();
    void touch();
    // This level's part of transformPoint(), and the inverse of the whole of it.
    glm::vec3 placeLocal(glm::vec3 local) const;
    glm::vec3 toLocal(glm::vec3 world) const;

    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t stamp_ = 0;
    // Kept with the rotation and scale they describe: most groups neither turn nor scale, and
    // every world pose below them is read through them.
    bool unturned_ = true;
    bool unscaled_ = true;
};

}  // namespace engine
