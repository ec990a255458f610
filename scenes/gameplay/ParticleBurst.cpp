/*
 * Moves a set of child objects by hand, with no physics bodies. Starting records a velocity and
 * the original scale for each child; every update then applies gravity, moves the child and scales
 * it by the share of lifetime left. Children added after the start are not moved.
 */
#include "scenes/gameplay/ParticleBurst.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Object.hpp"

namespace scenes::gameplay {
namespace {

float fraction(float x) {
    return x - std::floor(x);
}

}  // namespace

void ParticleBurst::onStart() {
    transform().setParent(nullptr, true);
    const auto& children = transform().children();
    bits_.clear();
    bits_.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A golden-angle spread with varied speeds: even all round, the same on every run.
        const auto n = static_cast<float>(i);
        const float angle = n * 2.39996f;
        // Between 55% and 100% of `speed`: at 4, child 0 leaves at 2.2 and child 1 at about 3.31.
        const float outwards = speed * (0.55f + 0.45f * fraction(n * 0.618f));
        const float upwards = rise * (0.6f + 0.4f * fraction(n * 0.377f + 0.5f));
        bits_.push_back({children[i],
                         {std::sin(angle) * outwards, upwards, std::cos(angle) * outwards},
                         children[i]->localScale()});
    }
}

void ParticleBurst::onUpdate() {
    const auto dt = static_cast<float>(engine().time().deltaTime());
    age_ += engine().time().deltaTime();
    // At age 0.2 of 0.8 this is 0.75; a lifetime of zero gives 0 at once.
    const float left =
        lifetime > 0.0 ? std::clamp(1.0f - static_cast<float>(age_ / lifetime), 0.0f, 1.0f) : 0.0f;
    for (Bit& bit : bits_) {
        bit.velocity.y -= gravity * dt;
        glm::vec3 p = bit.transform->localPosition() + bit.velocity * dt;
        if (p.y < 0.05f && bit.velocity.y < 0.0f) {
            p.y = 0.05f;  // settled on the ground
            bit.velocity = glm::vec3(0.0f);
        }
        bit.transform->setLocalPosition(p);
        bit.transform->setLocalScale(bit.scale * left);
    }
}

}  // namespace scenes::gameplay
