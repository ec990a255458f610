#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/render/Mesh.hpp"

namespace scenes::gameplay {

// Small builders for the level's low-poly look and its physics pieces.

// A child (or root) object drawn as a scaled primitive.
engine::Object& addShape(engine::Engine& engine, engine::Object* parent, std::string name,
                         std::shared_ptr<const engine::Mesh> mesh, glm::vec3 localPosition,
                         glm::vec3 scale, glm::vec4 color, std::string texture = {});

// A static solid box (ground, walls, hut bodies).
engine::Object& addSolidBox(engine::Engine& engine, engine::Object* parent, std::string name,
                            glm::vec3 position, glm::vec3 size, glm::vec4 color,
                            std::string texture = {});

// Leaves the object and its children out of the sun's shadow map. For the ground and what lies
// flat on it: nothing under them to shade, and they would fill the whole map every frame.
void castNoShadow(engine::Object& object);

glm::quat yawRotation(float degrees);
glm::vec3 onGround(glm::vec2 xz, float height = 0.0f);

}  // namespace scenes::gameplay
