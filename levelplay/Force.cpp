/*
 * Pushes tagged props along the predator's facing, once on entry and again for as long as they
 * stay in the trigger. The entry push runs in a sequence, so that for crates and fence parts it
 * can wait and then disable the prop's collider, which ends the contact. All pushes go through
 * push, which does nothing without a body or a predator.
 */
#include "levelplay/Force.hpp"

#include "levelplay/GamePlayz.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

namespace levelplay {
namespace {

// Seconds from the entry, not from the latest push.
constexpr double kPushWindow = 2.0;

// A kinematic body ignores forces, so this has to come before the first push.
void releaseBody(engine::Object& prop) {
    if (auto* body = prop.getComponent<engine::Rigidbody>(); body != nullptr && body->isKinematic) {
        body->isKinematic = false;
    }
}

}  // namespace

void Force::onStart() {
    engine::Object* found = engine().findWithTag("Player");
    player = found != nullptr ? found->ref() : engine::Ref<engine::Object>();
    gplay = engine::refTo(engine().findObjectOfType<GamePlayz>());
}

void Force::onTriggerEnter(engine::Collider& other) {
    startSequence(pushOnEntry(engine::refTo(&other)));
}

// The prop is used untested before the wait but tested after it, as it may be removed in those two
// seconds.
engine::Sequence Force::pushOnEntry(engine::Ref<engine::Collider> prop) {
    engine::Object& propObject = prop->object();
    if (propObject.compareTag("Moveables") || propObject.compareTag("Fence")) {
        const bool fence = propObject.compareTag("Fence");
        releaseBody(propObject);
        // A fence part gets 1 * 50 = 50 upwards and up to 50 along the facing; a crate gets 0.5 *
        // 10 = 5 and up to 10.
        push(prop->attachedRigidbody(), fence ? 1.0f : 0.5f, fence ? 50.0f : 10.0f);
        co_await engine::waitSeconds(kPushWindow);
        if (prop) {
            prop->setEnabled(false);
        }
    } else if (propObject.compareTag("Ball")) {
        // A ball keeps its collider, so it can be pushed again at any later contact.
        releaseBody(propObject);
        push(prop->attachedRigidbody(), 0.5f, 25.0f);
    }
}

void Force::onTriggerStay(engine::Collider& other) {
    engine::Object& prop = other.object();
    if (prop.compareTag("Moveables") || prop.compareTag("Fence")) {
        // Lasting contact pushes all three kinds equally, with the crate's entry values.
        push(other.attachedRigidbody(), 0.5f, 10.0f);
    } else if (prop.compareTag("Ball")) {
        if (auto* body = prop.getComponent<engine::Rigidbody>()) {
            body->isKinematic = false;
        }
        push(other.attachedRigidbody(), 0.5f, 10.0f);
    }
}

void Force::push(engine::Rigidbody* body, float lift, float strength) const {
    if (body != nullptr && player) {
        body->addForce(pushVector(lift, strength));
    }
}

// The vertical part is fixed; only the horizontal part follows the predator's facing.
glm::vec3 Force::pushVector(float lift, float strength) const {
    // Needs a player, which push has checked. Facing (0, 0, 1) with lift 0.5 and strength 10 gives
    // (0, 5, 10). A facing tilted up or down shortens the horizontal part.
    const glm::vec3 f = player->transform().forward();
    return glm::vec3(f.x, lift, f.z) * strength;
}

}  // namespace levelplay
