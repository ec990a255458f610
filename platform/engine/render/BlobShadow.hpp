#pragma once

#include "platform/engine/Behaviour.hpp"

namespace engine {

// A soft dark spot on the ground under its object (an actor that stands on its origin), drawn
// where the graphics quality leaves out real-time sun shadows. Headless runs keep the data.
class BlobShadow : public Behaviour {
public:
    float radius = 0.8f;  // metres
};

}  // namespace engine
