#pragma once

#include "platform/engine/Behaviour.hpp"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace levelplay {

// Base of the simple motion effects: it takes hold of its object's transform and renderer once,
// at creation, so that the per-frame steps need no look-ups.
class SOmobileFX_Abstract : public engine::Behaviour {
public:
    engine::Transform* singleTransform() const { return _singleTransform; }
    engine::MeshRenderer* singleRenderer() const { return _singleRenderer; }

    void onCreate() override;

protected:
    SOmobileFX_Abstract() = default;

    engine::Transform* _singleTransform = nullptr;
    engine::MeshRenderer* _singleRenderer = nullptr;
};

}  // namespace levelplay
