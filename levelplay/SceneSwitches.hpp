#pragma once

#include "platform/engine/Ref.hpp"

namespace engine {
class Behaviour;
class Object;
}  // namespace engine

namespace levelplay {

// Scene references may be left empty by a scene; switching an empty one does nothing.
void setActive(const engine::Ref<engine::Object>& object, bool active);
void enableBehaviour(const engine::Ref<engine::Behaviour>& behaviour, bool enabled);
bool isActive(const engine::Ref<engine::Object>& object);

}  // namespace levelplay
