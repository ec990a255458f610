/*
 * Looks up the object tagged "Player" once at start; the reference stays empty if none exists.
 */
#include "levelplay/healthReducer.hpp"

#include "platform/engine/Engine.hpp"

namespace levelplay {

void healthReducer::onStart() {
    engine::Object* found = engine().findWithTag("Player");
    Player = found != nullptr ? found->ref() : engine::Ref<engine::Object>();
}

}  // namespace levelplay
