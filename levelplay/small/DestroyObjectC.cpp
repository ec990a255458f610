/*
 * Schedules the removal of its own object when it starts.
 */
#include "levelplay/small/DestroyObjectC.hpp"

#include "platform/engine/Engine.hpp"

namespace levelplay {

void DestroyObjectC::onStart() {
    engine().remove(object(), duration);
}

}  // namespace levelplay
