#include "scenes/gameplay/EffectTemplates.hpp"

#include "levelplay/ApplyDamage.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "scenes/gameplay/LevelSounds.hpp"
#include "scenes/gameplay/SceneKit.hpp"

namespace scenes::gameplay {
namespace {

// A puff of `count` spheres that removes itself after `lifetime` seconds.
engine::Template puff(std::string name, glm::vec4 color, float size, int count, double lifetime,
                      std::shared_ptr<const engine::AudioClip> sound = nullptr) {
    return engine::Template{name, [=](engine::Object& root) {
                                engine::Engine& engine = root.engine();
                                if (sound) {
                                    auto& source = root.addComponent<engine::AudioSource>();
                                    source.clip = sound;
                                    source.playOnAwake = true;
                                }
                                for (int i = 0; i < count; ++i) {
                                    const float a = static_cast<float>(i) * 2.4f;
                                    glm::vec3 offset(std::sin(a) * size, 0.6f + 0.2f * i,
                                                     std::cos(a) * size);
                                    addShape(engine, &root, name + " bit", engine::Mesh::sphere(8),
                                             offset, glm::vec3(size), color);
                                }
                                engine.remove(root, lifetime);
                            }};
}

// The attack projectile: a glowing trigger sphere that flies forward and expires after 3 s when
// it hits nothing.
engine::Template projectile() {
    return engine::Template{"AttackProjectile", [](engine::Object& root) {
                                engine::Engine& engine = root.engine();
                                auto& collider = root.addComponent<engine::SphereCollider>();
                                collider.isTrigger = true;
                                collider.radius = 0.9f;
                                root.addComponent<levelplay::ApplyDamage>().Speed = 20.0f;
                                addShape(engine, &root, "Glow", engine::Mesh::sphere(10),
                                         glm::vec3(0.0f), glm::vec3(0.7f),
                                         glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
                                engine.remove(root, 3.0);
                            }};
}

}  // namespace

EffectTemplates EffectTemplates::make() {
    EffectTemplates t;
    t.blood = puff("Blood", glm::vec4(0.7f, 0.05f, 0.05f, 1.0f), 0.25f, 5, 2.0);
    t.explosion = puff("Explosion", glm::vec4(1.0f, 0.6f, 0.1f, 1.0f), 0.8f, 7, 1.5,
                       LevelSounds::get().explosion);
    t.fire = puff("Fire", glm::vec4(1.0f, 0.3f, 0.05f, 1.0f), 0.4f, 4, 4.0);
    t.spark = puff("Spark", glm::vec4(1.0f, 1.0f, 0.6f, 1.0f), 0.2f, 3, 0.6);
    t.attackProjectile = projectile();
    return t;
}

}  // namespace scenes::gameplay
