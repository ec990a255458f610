/*
 * Flies a fighter's shot in a straight line and ends it by a hit or by age. A hit comes from the
 * distance test in the frame update or from a trigger contact, and both lead to the same final
 * step. A shared spent flag, checked first on both paths, keeps a shot from reporting more than
 * one hit.
 */
#include "platform/npc/NpcProjectile.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/engine/render/Mesh.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcHooks.hpp"
#include "platform/npc/NpcRegistry.hpp"

namespace npc {

engine::Template NpcProjectile::makeTemplate(float radius) {
    return engine::Template{"NpcProjectile", [radius](engine::Object& root) {
                                auto& look = root.addComponent<engine::MeshRenderer>();
                                look.mesh = engine::Mesh::sphere(8);
                                look.material.color = {1.0f, 0.45f, 0.1f, 1.0f};
                                look.castShadows = false;
                                // The scale must be set before equip runs, because equip divides
                                // by it: radius 0.2 gives scale 0.4 and a local collider radius of
                                // 0.5, which scales back to 0.2.
                                root.transform().setLocalScale(glm::vec3(radius * 2.0f));
                                equip(root, radius);
                            }};
}

const engine::Template& NpcProjectile::defaultTemplate() {
    static const engine::Template shot = makeTemplate();
    return shot;
}

NpcProjectile& NpcProjectile::equip(engine::Object& shot, float radius) {
    // A collider already on the object is kept as it is, with its own size and trigger setting.
    if (shot.getComponent<engine::Collider>() == nullptr) {
        auto& sphere = shot.addComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        // The collider's radius is in the object's own units; the object may be scaled.
        const float scale = std::max(shot.transform().localScale().x, 1e-4f);
        sphere.radius = radius / scale;
    }
    if (auto* existing = shot.getComponent<NpcProjectile>()) {
        return *existing;
    }
    return shot.addComponent<NpcProjectile>();
}

void NpcProjectile::onUpdate() {
    if (spent_) {
        return;
    }
    const float dt = static_cast<float>(engine().time().deltaTime());
    age_ += dt;
    const glm::vec3 from = transform().position();
    const glm::vec3 to = from + velocity * dt;
    transform().setPosition(to);
    // Contact is tested before age, so a shot that arrives in its last frame still hits. Without a
    // target it flies on until its lifetime ends.
    if (target && touches(from, to)) {
        hit();
    } else if (age_ >= lifetime) {
        spent_ = true;
        engine().remove(object());
    }
}

void NpcProjectile::onTriggerEnter(engine::Collider& other) {
    const engine::Object* aim = target.get();
    if (spent_ || aim == nullptr) {
        return;
    }
    const engine::Object& touched = other.object();
    if (&touched == aim || touched.transform().isDescendantOf(aim->transform())) {
        hit();
    }
}

// Whether this frame's flight passed within hitRadius of the target's aim point; measured along
// the whole step, so that a fast shot cannot jump through its target between two frames.
bool NpcProjectile::touches(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 aim = target->transform().position() + glm::vec3(0.0f, aimHeight, 0.0f);
    const glm::vec3 step = to - from;
    const float lengthSquared = glm::dot(step, step);
    // The nearest point along the step, clamped to its ends; a zero step would otherwise divide by
    // zero. Flying from x 0 to 10 with the aim at x 4 and 0.5 to the side, t is 40 / 100 = 0.4,
    // and 0.25 is within 0.36, so it hits.
    const float t = lengthSquared > 0.0f
                        ? std::clamp(glm::dot(aim - from, step) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    const glm::vec3 closest = from + step * t;
    return glm::dot(aim - closest, aim - closest) <= hitRadius * hitRadius;
}

void NpcProjectile::hit() {
    // Set before the hook runs, so that a contact raised meanwhile is ignored.
    spent_ = true;
    Npc* from = shooter.get();
    engine::Object* victim = target.get();
    NpcHooks* hooks = NpcRegistry::of(engine()).hooks();
    if (from != nullptr && victim != nullptr && hooks != nullptr && hooks->onHit) {
        engine().guarded("npc hit hook", [&] { hooks->onHit(*from, *victim); });
    }
    engine().remove(object());
}

}  // namespace npc
