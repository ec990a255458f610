#pragma once

#include "platform/engine/Behaviour.hpp"

// The designers' second spinner is called `rotator`, all lower case, beside `Rotator`. Its files
// carry a different name so that the two never collide on a file system that ignores case.
namespace levelplay {

// Turns its object backwards about its own Z axis, 10 degrees a second.
class rotator : public engine::Behaviour {
public:
    void onUpdate() override;
};

}  // namespace levelplay
