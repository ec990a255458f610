/*
 * Builds the recipes for the level's short-lived effects and the predator's projectile. Each
 * recipe is a Template holding a function that fills in an empty root object when a copy is made:
 * shapes as children, then behaviours and sound, then a timed removal of the root. The functions
 * run long after make() has returned, so everything they need is captured by value. puff() makes
 * bits that hang where they are placed, while burst() leaves their motion to ParticleBurst; the
 * projectile carries the templates for its own splat and trail.
 */
#include "scenes/gameplay/EffectTemplates.hpp"

#include "levelplay/ApplyDamage.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "scenes/gameplay/LevelSounds.hpp"
#include "scenes/gameplay/ParticleBurst.hpp"
#include "scenes/gameplay/SceneKit.hpp"
#include "scenes/gameplay/SpitTrail.hpp"

namespace scenes::gameplay {
namespace {

// Shared by the ball, its halo, its trail and its splat, so they change colour together; the halo
// and the trail replace only the alpha.
const glm::vec4 kSpit{0.65f, 0.95f, 0.25f, 1.0f};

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
                                    // Each bit is turned 2.4 radians, about 137.5 degrees, from
                                    // the one before, so neighbours land on different sides of the
                                    // circle. Each also sits 0.2 higher: the four bits of the fire
                                    // are at 0.6, 0.8, 1.0 and 1.2.
                                    const float a = static_cast<float>(i) * 2.4f;
                                    glm::vec3 offset(std::sin(a) * size, 0.6f + 0.2f * i,
                                                     std::cos(a) * size);
                                    addShape(engine, &root, name + " bit", engine::Mesh::sphere(8),
                                             offset, glm::vec3(size), color);
                                }
                                // The removal is scheduled while the copy is being built, so
                                // whoever spawns the effect has nothing to clean up.
                                engine.remove(root, lifetime);
                            }};
}

// The settings of one burst. The first five shape the bits in burst(), the last three go to
// ParticleBurst, and lifetime also sets when the root is removed, so the motion and the object end
// together.
struct Burst {
    glm::vec4 color;
    glm::vec4 accent;  // every third bit, so the cloud is not one flat colour
    int count;
    float size;
    float height;  // where the bits start above the spawn point
    float speed;
    float rise;
    double lifetime;
};

// What a catch throws up: the same burst in the ground's colours.
Burst groundBurst(glm::vec4 color, glm::vec4 accent) {
    return {.color = color,
            .accent = accent,
            .count = 20,
            .size = 0.4f,
            .height = 0.6f,
            .speed = 4.5f,
            .rise = 4.5f,
            .lifetime = 0.9};
}
const Burst kExplosionBurst{.color = {1.0f, 0.6f, 0.1f, 1.0f},
                            .accent = {0.35f, 0.33f, 0.3f, 1.0f},
                            .count = 16,
                            .size = 0.55f,
                            .height = 0.8f,
                            .speed = 6.0f,
                            .rise = 6.0f,
                            .lifetime = 1.5};
// With height 0 the bits start right at the spawn point; the ground bursts and the explosion start
// above theirs.
const Burst kSpitSplat{.color = kSpit,
                       .accent = {1.0f, 1.0f, 0.7f, 1.0f},
                       .count = 12,
                       .size = 0.28f,
                       .height = 0.0f,
                       .speed = 5.0f,
                       .rise = 3.0f,
                       .lifetime = 0.6};

// A burst of bits thrown out from the spawn point (see ParticleBurst).
engine::Template burst(std::string name, const Burst& b,
                       std::shared_ptr<const engine::AudioClip> sound = nullptr) {
    // b is a reference, but [=] copies the Burst it refers to, so the temporary that groundBurst()
    // returns may be gone by the time this runs.
    return engine::Template{name, [=](engine::Object& root) {
                                engine::Engine& engine = root.engine();
                                // The sound is optional: without a clip no audio source is added
                                // and the burst is silent.
                                if (sound) {
                                    auto& source = root.addComponent<engine::AudioSource>();
                                    source.clip = sound;
                                    source.playOnAwake = true;
                                }
                                for (int i = 0; i < b.count; ++i) {
                                    // Sizes cycle through 0.7, 0.8, 0.9 and 1.0 times the base, so
                                    // the explosion's bits measure 0.385 to 0.55. Of its 16 bits,
                                    // the six whose index divides by 3 take the accent colour.
                                    const float grow = 0.7f + 0.1f * static_cast<float>(i % 4);
                                    // All bits start at the same point; it is ParticleBurst that
                                    // drives them apart.
                                    addShape(engine, &root, name + " bit", engine::Mesh::sphere(6),
                                             glm::vec3(0.0f, b.height, 0.0f),
                                             glm::vec3(b.size * grow),
                                             i % 3 == 0 ? b.accent : b.color);
                                }
                                auto& motion = root.addComponent<ParticleBurst>();
                                motion.speed = b.speed;
                                motion.rise = b.rise;
                                motion.lifetime = b.lifetime;
                                engine.remove(root, b.lifetime);
                            }};
}

// One fading blob the spit leaves behind it.
engine::Template spitTrailBlob() {
    return engine::Template{"SpitTrail", [](engine::Object& root) {
                                engine::Engine& engine = root.engine();
                                addShape(engine, &root, "SpitTrail bit", engine::Mesh::sphere(6),
                                         glm::vec3(0.0f), glm::vec3(0.45f),
                                         glm::vec4(kSpit.r, kSpit.g, kSpit.b, 0.6f));
                                auto& fade = root.addComponent<ParticleBurst>();
                                // With no speed, rise or gravity ParticleBurst is left with just
                                // the fade, so the blob stays where the ball dropped it.
                                fade.speed = 0.0f;
                                fade.rise = 0.0f;
                                fade.gravity = 0.0f;
                                fade.lifetime = 0.3;
                                engine.remove(root, fade.lifetime);
                            }};
}

// The attack projectile: a glowing trigger ball of spit that flies forward with a trail, splats
// on what it hits and expires after 3 s when it hits nothing.
engine::Template projectile() {
    // Both templates are made once here and copied into the projectile's function, so a ball can
    // leave blobs and splat without reaching back to EffectTemplates.
    const engine::Template splat = burst("SpitSplat", kSpitSplat);
    const engine::Template trail = spitTrailBlob();
    return engine::Template{"AttackProjectile", [splat, trail](engine::Object& root) {
                                engine::Engine& engine = root.engine();
                                auto& collider = root.addComponent<engine::SphereCollider>();
                                // A trigger reports what it touches without pushing it, so the
                                // ball never shoves its target.
                                collider.isTrigger = true;
                                collider.radius = 0.9f;
                                auto& damage = root.addComponent<levelplay::ApplyDamage>();
                                damage.Speed = 20.0f;
                                damage.hitOtherEffect = splat;
                                root.addComponent<SpitTrail>().blob = trail;
                                addShape(engine, &root, "Glow", engine::Mesh::sphere(10),
                                         glm::vec3(0.0f), glm::vec3(0.7f), kSpit);
                                addShape(engine, &root, "Halo", engine::Mesh::sphere(10),
                                         glm::vec3(0.0f), glm::vec3(1.2f),
                                         glm::vec4(kSpit.r, kSpit.g, kSpit.b, 0.35f));
                                // The clock starts when the ball is made and is an upper limit on
                                // its life, whatever it meets on the way.
                                engine.remove(root, 3.0);
                            }};
}

}  // namespace

// beach changes nothing but the colours of the catch's burst; the other effects are the same in
// both places.
EffectTemplates EffectTemplates::make(bool beach) {
    EffectTemplates t;
    // A catch throws up sand on the beach and dust in the village: no blood in this game.
    t.blood =
        burst("Blood", beach ? groundBurst({1.0f, 0.9f, 0.62f, 1.0f}, {1.0f, 1.0f, 0.92f, 1.0f})
                             : groundBurst({0.7f, 0.58f, 0.42f, 1.0f}, {0.92f, 0.88f, 0.8f, 1.0f}));
    // The clip is fetched now and kept inside the template, so later copies do not ask LevelSounds
    // again.
    t.explosion = burst("Explosion", kExplosionBurst, LevelSounds::get().explosion);
    t.fire = puff("Fire", glm::vec4(1.0f, 0.3f, 0.05f, 1.0f), 0.4f, 4, 4.0);
    t.spark = puff("Spark", glm::vec4(1.0f, 1.0f, 0.6f, 1.0f), 0.2f, 3, 0.6);
    t.attackProjectile = projectile();
    return t;
}

}  // namespace scenes::gameplay
