#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace levelplay {

// Looks the predator up for the level's health widgets; it changes no health itself.
class healthReducer : public engine::Behaviour {
public:
    engine::Ref<engine::Image> healthbar;
    engine::Ref<engine::Object> Player;

    void onStart() override;
};

}  // namespace levelplay
