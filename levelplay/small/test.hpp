#pragma once

#include "platform/engine/Behaviour.hpp"

namespace levelplay {

// Two scene-switch buttons that pick a scene by its place in the game's scene list.
class test : public engine::Behaviour {
public:
    void Scene();   // the first scene of the list
    void Scene1();  // the second
};

}  // namespace levelplay
