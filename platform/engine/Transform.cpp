/*
 * Stores each object's pose relative to its parent and works out world values by walking the
 * parent links at every read, so a parent's change reaches its descendants without visiting them.
 * World setters go the other way: the value is turned into a local one through the parent, then
 * handed to a local setter, which stamps the change. The links are raw pointers, which setParent
 * and detachAll keep in step on both sides.
 */
#include "platform/engine/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Object.hpp"

namespace engine {
namespace {

const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

// Stamps this transform alone; worldStamp finds a parent's change by looking up the chain.
void Transform::touch() {
    stamp_ = owner_.engine().nextTransformStamp();
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(glm::quat r) {
    localRotation_ = r;
    unturned_ = r == kNoTurn;
    touch();
}

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    unscaled_ = s == glm::vec3(1.0f);
    touch();
}

std::uint64_t Transform::worldStamp() const {
    std::uint64_t newest = stamp_;
    for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
        newest = std::max(newest, at->stamp_);
    }
    return newest;
}

glm::vec3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return parent_->transformPoint(localPosition_);
}

// A turn by no rotation changes nothing, so an unturned side is left out of the product: a
// person under the level's group is then read with no product at all.
glm::quat Transform::rotation() const {
    if (parent_ == nullptr) {
        return localRotation_;
    }
    const glm::quat above = parent_->rotation();
    if (unturned_ || above == kNoTurn) {
        return unturned_ ? above : localRotation_;
    }
    return above * localRotation_;
}

void Transform::setPosition(glm::vec3 worldPosition) {
    setLocalPosition(parent_ == nullptr ? worldPosition : parent_->toLocal(worldPosition));
}

void Transform::setRotation(glm::quat worldRotation) {
    if (parent_ == nullptr) {
        setLocalRotation(worldRotation);
        return;
    }
    const glm::quat above = parent_->rotation();
    // World is above * local, so local is inverse(above) * world; quaternion products do not
    // commute, so the order matters.
    setLocalRotation(above == kNoTurn ? worldRotation : glm::inverse(above) * worldRotation);
}

glm::mat4 Transform::worldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ == nullptr ? local : parent_->worldMatrix() * local;
}

// Scale, then turn, then move, as in worldMatrix: at position (1, 0, 0) with scale 2 and no turn,
// local (1, 0, 0) lands at (3, 0, 0).
glm::vec3 Transform::placeLocal(glm::vec3 local) const {
    return unturned_ && unscaled_ ? localPosition_ + local
                                  : localPosition_ + localRotation_ * (localScale_ * local);
}

// The same affine map as worldMatrix(), applied parent by parent without building matrices:
// positions are read far more often than matrices.
glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    glm::vec3 p = local;
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        p = at->placeLocal(p);
    }
    return p;
}

// The inverse of transformPoint, parent by parent from the root down.
glm::vec3 Transform::toLocal(glm::vec3 world) const {
    const glm::vec3 p = parent_ == nullptr ? world : parent_->toLocal(world);
    if (unturned_ && unscaled_) {
        return p - localPosition_;
    }
    // Undoes placeLocal's steps in reverse order; in its example, x = 3 gives (3 - 1) / 2 = 1.
    return (glm::inverse(localRotation_) * (p - localPosition_)) / localScale_;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // A parent taken from below this transform would close a ring, and the loops up the chain
    // would never end.
    if (parent == parent_ || parent == this ||
        (parent != nullptr && parent->isDescendantOf(*this))) {
        return;
    }
    // Both are read before the link changes, since they go through parent_.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    // Needed even when the local values stay, because the chain above them is now another.
    touch();
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    // The local scale is not adjusted, so the world size may change under a scaled parent.
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    owner_.refreshActiveInHierarchy();
}

bool Transform::isDescendantOf(const Transform& other) const {
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

// The children become roots with their local values unchanged, so their world poses may jump;
// hence each is stamped.
void Transform::detachAll() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->touch();
    }
    children_.clear();
}

}  // namespace engine
