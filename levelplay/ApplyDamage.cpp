#include "levelplay/ApplyDamage.hpp"

#include <algorithm>

#include "levelplay/PlayerAttack.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/npc/Npc.hpp"

namespace levelplay {

void ApplyDamage::onUpdate() {
    const auto dt = static_cast<float>(engine().time().deltaTime());
    transform().translate(transform().rotation() * relativeDirection * Speed * dt);
}

void ApplyDamage::onTriggerEnter(engine::Collider& other) {
    // Every entry deals its damage, even in the step that spends the projectile: a shot into two
    // enemies standing together hurts both, and the removal takes effect at the end of the frame.
    engine::Object& target = other.object();
    auto* victim = target.getComponent<npc::Npc>();
    PlayerAttack* attacker = PlayerAttack::ins.get();
    if (victim == nullptr || attacker == nullptr) {
        return;
    }
    const auto& tags = attacker->HitTags;
    if (std::find(tags.begin(), tags.end(), target.tag()) == tags.end()) {
        return;
    }
    const int damage = engine().random().range(attacker->MinDamage, attacker->MaxDamage);
    victim->applyDamage(static_cast<float>(damage), &attacker->object());
    if (hitOtherEffect) {
        engine().instantiate(hitOtherEffect, transform().position(),
                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    engine().remove(object());
}

}  // namespace levelplay
