#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace models {

// What a person wears and looks like. A seed picks a stable mix, so that a crowd looks varied
// and the same on every run.
struct PersonLook {
    glm::vec4 shirt{0.9f, 0.3f, 0.3f, 1.0f};
    glm::vec4 trousers{0.2f, 0.25f, 0.45f, 1.0f};
    glm::vec4 skin{0.87f, 0.7f, 0.55f, 1.0f};

    static PersonLook fromSeed(std::uint32_t seed);
    // The same look in another shirt (a hunter's camouflage, a rider's team colour).
    PersonLook wearing(glm::vec4 shirtColor) const;
};

enum class PersonPose { Standing, Seated };

}  // namespace models
