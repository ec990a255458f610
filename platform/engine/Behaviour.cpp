/*
 * Reports changes of the enabled flag to the engine, along with per-frame hooks that nobody
 * overrode, and forwards sequences to it.
 */
#include "platform/engine/Behaviour.hpp"

#include "platform/engine/Engine.hpp"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag is stored even while the object is inactive; the engine is told only if the object
    // is active and the behaviour not destroyed.
    enabled_ = enabled;
    if (destroyed_ || !object().activeInHierarchy()) {
        return;
    }
    if (enabled) {
        engine().behaviourActivated(*this);
    } else {
        engine().behaviourDeactivated(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object().activeInHierarchy();
}

void Behaviour::onFixedUpdate() {
    engine().hookIsIdle(*this, kIdleFixedUpdate);
}

void Behaviour::onUpdate() {
    engine().hookIsIdle(*this, kIdleUpdate);
}

void Behaviour::onLateUpdate() {
    engine().hookIsIdle(*this, kIdleLateUpdate);
}

void Behaviour::onAnimatorIK(int /*layer*/) {
    // Sets the bit directly, for animatorIKIsIdle to read.
    idleHooks_ |= kIdleAnimatorIK;
}

void Behaviour::startSequence(Sequence sequence) {
    engine().startSequence(*this, std::move(sequence));
}

void Behaviour::stopAllSequences() {
    engine().stopSequences(*this);
}

}  // namespace engine
