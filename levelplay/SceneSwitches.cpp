/*
 * Null-tolerant wrappers that let callers switch or query scene references without testing them
 * first.
 */
#include "levelplay/SceneSwitches.hpp"

#include "platform/engine/Object.hpp"

namespace levelplay {

void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

void enableBehaviour(const engine::Ref<engine::Behaviour>& behaviour, bool enabled) {
    if (behaviour) {
        behaviour->setEnabled(enabled);
    }
}

// An empty reference counts as inactive.
bool isActive(const engine::Ref<engine::Object>& object) {
    return object && object->activeSelf();
}

}  // namespace levelplay
