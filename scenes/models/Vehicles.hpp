#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Object.hpp"

namespace models {

// A sit-down jet ski about 2.9 m long, 1.1 m wide and 1.1 m tall at the handlebars, its hull's
// bottom on the root's origin, the bow towards +Z. `trim` colours the deck stripe and the seat
// cowl.
void buildJetSki(engine::Object& root, glm::vec4 trim);
// Where a seated rider's root goes on the jet ski (see PersonPose::Seated), and the right
// handlebar grip for the rider's hand (the left one mirrors it across X).
glm::vec3 jetSkiSeat();
glm::vec3 jetSkiRightGrip();

// A dirt bike about 1.9 m long and 1.25 m tall at the handlebars, wheels on the ground at the
// root's origin, the front towards +Z. `paint` colours the tank and the fenders.
void buildBike(engine::Object& root, glm::vec4 paint);
glm::vec3 bikeSeat();
glm::vec3 bikeRightGrip();

}  // namespace models
