/*
 * Derives world poses from local ones by walking the parent chain at each request, and turns world
 * poses back into local ones when they are set. Setters end in touch(), whose stamp lets
 * worldStamp() report a change anywhere up the chain. transformPoint(), toLocal() and
 * worldMatrix() must agree on one order: scale, then rotation, then offset. setParent() and
 * detachAll() keep parent_ and children_ matching on both sides.
 */
#include "platform/engine/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Object.hpp"

namespace engine {
namespace {

// Groups (a level, a vehicle's seat) are mostly placed without a turn or a scale; their
// children's poses then need only the offset.
bool onlyMoves(const Transform& t) {
    return t.localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
           t.localScale() == glm::vec3(1.0f);
}

// The inverse of transformPoint, parent by parent.
glm::vec3 toLocal(const Transform& t, glm::vec3 world) {
    // The outermost parent is undone first, so p is already in the space that t's own offset is
    // given in. With t a root at (10, 0, 0), unturned and scaled by 2, world (14, 0, 0) gives 4 /
    // 2 = 2 on x.
    const glm::vec3 p = t.parent() == nullptr ? world : toLocal(*t.parent(), world);
    if (onlyMoves(t)) {
        return p - t.localPosition();
    }
    return (glm::inverse(t.localRotation()) * (p - t.localPosition())) / t.localScale();
}

}  // namespace

void Transform::touch() {
    stamp_ = owner_.engine().nextTransformStamp();
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(glm::quat r) {
    localRotation_ = r;
    touch();
}

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    touch();
}

// Stamps of 5 here, 9 on the parent and 7 above it give 9, as a change to any of them can move
// this transform.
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

glm::quat Transform::rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->rotation() * localRotation_;
}

void Transform::setPosition(glm::vec3 worldPosition) {
    setLocalPosition(parent_ == nullptr ? worldPosition : toLocal(*parent_, worldPosition));
}

void Transform::setRotation(glm::quat worldRotation) {
    setLocalRotation(parent_ == nullptr ? worldRotation
                                        : glm::inverse(parent_->rotation()) * worldRotation);
}

glm::mat4 Transform::worldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ == nullptr ? local : parent_->worldMatrix() * local;
}

// The same affine map as worldMatrix(), applied parent by parent without building matrices:
// positions are read far more often than matrices.
glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    const glm::vec3 p = onlyMoves(*this) ? localPosition_ + local
                                         : localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ == nullptr ? p : parent_->transformPoint(p);
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // A transform made its own ancestor would close a loop, and the walks up the chain would never
    // end.
    if (parent == parent_ || parent == this ||
        (parent != nullptr && parent->isDescendantOf(*this))) {
        return;
    }
    // Read before parent_ changes, since both are computed through the old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    // Needed even when the local values stay: leaving a parent stamped 9 for one stamped 4 could
    // otherwise lower worldStamp() although the pose changed.
    touch();
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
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

void Transform::detachAll() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    // Children become roots with their local values unchanged, so their world poses may jump; the
    // new stamp reports that.
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->touch();
    }
    children_.clear();
}

}  // namespace engine
