#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Engine.hpp"
#include "scenes/gameplay/LevelDesign.hpp"

namespace scenes::gameplay {

// The level's living and moving things and its loose props, each as the catch and push rules
// expect them: the right tag, an NPC component, a collider, a rigid body, a mini-map marker.

engine::Object& makePerson(engine::Engine& engine, engine::Object& group, const std::string& tag,
                           glm::vec3 position, float health, int voice);
engine::Object& makeFighter(engine::Engine& engine, engine::Object& group,
                            const LevelDesign::Fighter& fighter);
engine::Object& makeJetSki(engine::Engine& engine, engine::Object& group,
                           const LevelDesign::Vehicle& route, int index);
engine::Object& makeBike(engine::Engine& engine, engine::Object& group,
                         const LevelDesign::Vehicle& route, int index);
// Crates, balls and fences (pushable) and huts, palms and rocks (standing).
engine::Object& makeProp(engine::Engine& engine, engine::Object& parent,
                         const LevelDesign::Prop& prop);
// Height of a water box's drawn surface above its centre.
float waterSurfaceHeight(const LevelDesign::Water& water);
engine::Object& makeWater(engine::Engine& engine, engine::Object& parent,
                          const LevelDesign::Water& water);

}  // namespace scenes::gameplay
