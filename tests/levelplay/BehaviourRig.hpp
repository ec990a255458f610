#pragma once

#include <memory>

#include "platform/engine/Engine.hpp"
#include "tests/support/TestEngine.hpp"

namespace levelplay_test {

// A bare engine with physics, navigation-free animation and audio, for one behaviour at a time.
class BehaviourRig {
public:
    BehaviourRig();

    engine::Engine& engine() { return *test_.engine; }
    engine::Object& make(std::string name, glm::vec3 position = glm::vec3(0.0f));
    void stepSeconds(double seconds) { test_.engine->runGameSeconds(seconds); }

private:
    testing_support::TestEngine test_;
};

}  // namespace levelplay_test
