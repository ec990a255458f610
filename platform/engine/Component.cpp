/*
 * Forwards transform lookups to the owning object.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/Object.hpp"

namespace engine {

Transform& Component::transform() const {
    // Null during construction, so constructors must not call this.
    return object_->transform();
}

}  // namespace engine
