/*
 * Plays a level by itself through named buttons and the two stick axes. Each beforeFrame call
 * first lets an ad run on, then answers whatever panel is open, and only then moves: chooseAim
 * picks a target, noteChase limits how long it is pursued, and steerAt turns it into stick values
 * and shots. Once outcome_ leaves Playing, further calls do nothing. The helpers rely on
 * beforeFrame having checked that GamePlayz::ins exists.
 */
#include "scenes/bot/LevelBot.hpp"

#include <cmath>
#include <limits>

#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/PlayerMecanimAnimationC.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/adclients/AdClients.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/motor/FollowCamera.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcRegistry.hpp"

namespace scenes::bot {
namespace {

using levelplay::GamePlayz;

// A fighter is taken on from kFighterAlert but shot at only within kShootRange, so between 26 and
// 22 the predator closes in first.
constexpr float kShootRange = 22.0f;
constexpr float kFighterAlert = 26.0f;
constexpr float kShootCone = 0.978f;  // cos 12 degrees
// Less than kStuckDistance covered in one kStuckWindow counts as stuck.
constexpr double kStuckWindow = 1.0;
constexpr float kStuckDistance = 1.2f;
constexpr double kDetour = 0.9;
constexpr double kVideoRetap = 1.5;
constexpr double kChasePatience = 15.0;
constexpr float kHurtHealth = 50.0f;
constexpr double kGiveUpFor = 20.0;

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Where a moving prey will be by the time the predator gets there.
glm::vec3 leadOf(const engine::Object& prey, glm::vec3 from) {
    glm::vec3 at = prey.transform().position();
    if (const auto* agent = prey.getComponent<engine::NavMeshAgent>()) {
        // The lead grows with distance and is capped at 1: prey 4.5 away moving at 6 is aimed at 3
        // units ahead, and from 9 units on the lead stays at one second of its movement.
        const float t = std::min(glm::length(flat(at - from)) / 9.0f, 1.0f);
        at += agent->velocity() * t;
    }
    return at;
}

bool isFighter(const engine::Object& o) {
    return o.compareTag("Enemy") || o.compareTag("Wolf");
}

}  // namespace

void LevelBot::beforeFrame() {
    if (outcome_ != Outcome::Playing || GamePlayz::ins.get() == nullptr) {
        return;
    }
    // Comes before the panels, so that the revive logic sees whether the ad is still up after this
    // frame's step.
    watchAdOnShow();
    handlePanels();
    // handlePanels may just have ended the level; the stick is let go so that the last direction
    // does not stay set.
    if (outcome_ != Outcome::Playing) {
        releaseStick();
        return;
    }
    GamePlayz& level = *GamePlayz::ins;
    if (!levelplay::isActive(level.mobileInput)) {
        releaseStick();
        return;
    }
    keepRunning();
    if (auto aim = chooseAim()) {
        noteChase(*aim);
        steerAt(*aim);
    } else {
        releaseStick();
    }
}

// A video ad on screen is watched to its end, as a player taking the revive would.
void LevelBot::watchAdOnShow() {
    if (auto* clients = engine_.services().find<adclients::AdClients>()) {
        if (clients->screen().showing()) {
            clients->screen().advance(engine_.config().fixedFrameTime);
        }
    }
}

int LevelBot::kills() const {
    const GamePlayz* level = GamePlayz::ins.get();
    if (level == nullptr || level->indexLevel < 1 ||
        static_cast<std::size_t>(level->indexLevel) > level->targets.size()) {
        return 0;
    }
    // indexLevel counts from 1, the targets from 0. countEnemies is what is left to catch: a
    // target of 10 with 7 left makes 3 kills.
    return level->targets[static_cast<std::size_t>(level->indexLevel - 1)] - level->countEnemies;
}

void LevelBot::handlePanels() {
    GamePlayz& level = *GamePlayz::ins;
    // The first open panel decides, with a win ahead of a loss and a loss ahead of a revive offer.
    if (levelplay::isActive(level.WinLevelUp)) {
        outcome_ = Outcome::Won;
        press("NextButton");
        return;
    }
    if (levelplay::isActive(level.WinFailed)) {
        outcome_ = Outcome::Failed;
        return;
    }
    if (levelplay::isActive(level.RevivePanel)) {
        reviveIfOffered();
        return;
    }
    // Reached when none of these panels is open, so the next revive offer starts with a fresh
    // video wait and a fresh try at the coins.
    videoPressedAt_.reset();
    coinsTried_ = false;
}

// The video first (tapped again now and then while no ad has come up: the first tap may only
// start its loading); if no reward comes, coins when there are enough, else the level is lost.
void LevelBot::reviveIfOffered() {
    if (!videoPressedAt_) {
        videoPressedAt_ = now();
        lastVideoTap_ = now();
        // Counts offers answered, not taps: the repeated taps below leave it alone.
        ++revives_;
        press("ReviveVideo");
        return;
    }
    if (now() - *videoPressedAt_ < videoPatienceSeconds) {
        if (!adOnShow() && now() - lastVideoTap_ > kVideoRetap) {
            lastVideoTap_ = now();
            press("ReviveVideo");
        }
        return;
    }
    if (!coinsTried_ && GamePlayz::ins->currentScore >= GamePlayz::kReviveCost) {
        // Set before the press, so the coins are tried once per offer; if the panel is still open
        // on the next frame, the offer is declined.
        coinsTried_ = true;
        press("ReviveCoins");
        return;
    }
    press("ReviveDecline");
}

bool LevelBot::adOnShow() const {
    auto* clients = engine_.services().find<adclients::AdClients>();
    return clients != nullptr && clients->screen().showing().has_value();
}

void LevelBot::keepRunning() {
    if (!levelplay::PlayerMecanimAnimationC::isRunning && now() - lastRunPress_ > 0.5) {
        // The half-second pause starts only after a press that was accepted; a refused one is
        // tried again on the next frame.
        if (press("RunBtn")) {
            lastRunPress_ = now();
        }
    }
}

std::optional<LevelBot::Aim> LevelBot::chooseAim() const {
    engine::Object* self = predator();
    if (self == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 here = self->transform().position();
    const bool canShoot = levelplay::isActive(GamePlayz::ins->AttackBtn);
    // Hurt, the predator goes for a meal (a catch heals it) instead of a fight.
    const auto* health = self->getComponent<levelplay::PlayerHealth>();
    const bool hurt = health != nullptr && health->currentHealth < kHurtHealth;
    std::optional<Aim> best;
    float bestCost = std::numeric_limits<float>::max();
    auto consider = [&](engine::Object& o, bool fighter) {
        if (givenUp(o)) {
            return;
        }
        const float d = glm::length(flat(o.transform().position() - here));
        // A fighter close by is dealt with first; prey is chased by distance.
        const float cost = fighter ? d - 30.0f : d;
        if (cost < bestCost) {
            bestCost = cost;
            // Prey is aimed at ahead of its path, a fighter where it stands, because a shot needs
            // the predator to face it.
            best = Aim{fighter ? o.transform().position() : leadOf(o, here), fighter, &o};
        }
    };
    for (npc::Npc* n : npc::activeNpcs(engine_)) {
        engine::Object& o = n->object();
        if (n->dead()) {
            continue;
        }
        if (o.compareTag("Respawn")) {
            consider(o, false);
        } else if (canShoot && !hurt && isFighter(o) &&
                   glm::length(flat(o.transform().position() - here)) < kFighterAlert) {
            consider(o, true);
        }
    }
    for (engine::Object* jetSki : engine_.findAllWithTag("JetSki")) {
        auto* box = jetSki->getComponent<engine::BoxCollider>();
        // A jet ski counts as prey only while its box collider is enabled; bikes have no such
        // condition.
        if (box != nullptr && box->enabled()) {
            consider(*jetSki, false);
        }
    }
    for (engine::Object* bike : engine_.findAllWithTag("Bike")) {
        consider(*bike, false);
    }
    // This pass also serves a hurt predator that finds no prey: it fights after all. Given-up
    // targets stay excluded.
    if (!best && canShoot) {
        // Only fighters are left, out of alert range: go after the nearest.
        for (npc::Npc* n : npc::activeNpcs(engine_)) {
            if (!n->dead() && isFighter(n->object())) {
                consider(n->object(), true);
            }
        }
    }
    return best;
}

void LevelBot::noteChase(const Aim& aim) {
    if (chased_.get() != aim.prey) {
        chased_ = aim.prey != nullptr ? aim.prey->ref() : engine::Ref<engine::Object>();
        chasedSince_ = now();
        return;
    }
    // A target pursued from second 100 is dropped just after 115 and ignored until about 135.
    // There is room for one given-up target, so a later one replaces it.
    if (now() - chasedSince_ > kChasePatience) {
        givenUp_ = chased_;
        givenUpUntil_ = now() + kGiveUpFor;
        chased_ = {};
    }
}

bool LevelBot::givenUp(const engine::Object& prey) const {
    return now() < givenUpUntil_ && givenUp_.get() == &prey;
}

void LevelBot::steerAt(const Aim& aim) {
    // Not null here: chooseAim returns no aim without a predator.
    engine::Object& self = *predator();
    const glm::vec3 here = self.transform().position();
    glm::vec2 direction = flat(aim.point - here);
    const float distance = glm::length(direction);
    if (distance < 1e-3f) {
        releaseStick();
        return;
    }
    direction /= distance;
    if (aim.fighter && distance < kShootRange) {
        // Moving the stuck check along while in shooting range keeps a fight from ending in a
        // detour right afterwards.
        stuckCheckAt_ = now();
        stuckCheckPosition_ = here;
        // The tiny offset keeps normalize from dividing by zero if the predator faces straight up
        // or down.
        const glm::vec2 facing = glm::normalize(flat(self.transform().forward()) + 1e-6f);
        if (glm::dot(facing, direction) > kShootCone) {
            press("AttackBtn");
        }
    }
    // Standing to shoot is not being stuck.
    const bool shooting = aim.fighter && distance < kShootRange;
    direction = shooting ? direction : unstuck(direction);
    float yaw = 0.0f;
    if (engine::Object* camera = engine_.find("Main Camera")) {
        if (auto* follow = camera->getComponent<motor::FollowCamera>()) {
            yaw = glm::radians(follow->yaw());
        }
    }
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
    const glm::vec2 right{std::cos(yaw), -std::sin(yaw)};
    // The stick is relative to the camera, so the world direction is projected onto the camera's
    // axes: at a yaw of 90 degrees, a target towards +x gives Vertical 1 and Horizontal 0.
    engine_.input().setAxis("Vertical", glm::dot(direction, forward));
    engine_.input().setAxis("Horizontal", glm::dot(direction, right));
}

// When the predator has hardly moved for a while (a hut, a fence, a wall), it walks sideways
// for a moment and hops.
glm::vec2 LevelBot::unstuck(glm::vec2 direction) {
    const glm::vec3 here = predator()->transform().position();
    if (now() >= stuckCheckAt_ + kStuckWindow) {
        if (glm::length(flat(here - stuckCheckPosition_)) < kStuckDistance &&
            now() > detourUntil_) {
            detourUntil_ = now() + kDetour;
            // Flipping the side makes the next detour try the other way round the obstacle.
            detourSide_ = -detourSide_;
            press("JumpBtn");
        }
        stuckCheckPosition_ = here;
        stuckCheckAt_ = now();
    }
    if (now() < detourUntil_) {
        // Mostly sideways with a little forward: with a side of 1, (0, 1) becomes about (-0.96,
        // 0.29).
        return glm::normalize(glm::vec2(-direction.y, direction.x) * detourSide_ +
                              direction * 0.3f);
    }
    return direction;
}

bool LevelBot::press(std::string_view objectName) {
    // The first button with the name decides the result, even if another of that name follows.
    for (engine::Button* button : engine_.findObjectsOfType<engine::Button>()) {
        if (button->object().name() == objectName) {
            return button->press();
        }
    }
    return false;
}

void LevelBot::releaseStick() {
    engine_.input().setAxis("Vertical", 0.0f);
    engine_.input().setAxis("Horizontal", 0.0f);
}

engine::Object* LevelBot::predator() const {
    const GamePlayz* level = GamePlayz::ins.get();
    if (level == nullptr || level->players.empty()) {
        return nullptr;
    }
    // The first entry in players is the one the bot drives; its reference may be empty, so callers
    // must expect null.
    return level->players.front().get();
}

}  // namespace scenes::bot
