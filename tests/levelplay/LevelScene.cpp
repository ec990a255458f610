/*
 * Builds a running GamePlay scene on a temporary data folder and gives the tests handles to steer
 * and read it. The constructor stores the level, skin and coins before it loads a scene, so the
 * level starts from them, then runs one frame. After that a test finds an object, moves it or
 * presses a button, and steps the engine, since nothing in the game advances between steps.
 * Lookups that must succeed throw when they find nothing, so a test stops at the cause instead of
 * using a null pointer.
 */
#include "tests/levelplay/LevelScene.hpp"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "ads/AdsSequence.hpp"
#include "ads/FbAnalytics.hpp"
#include "ads/adAvailable.hpp"
#include "levelplay/GamePlayz.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "platform/engine/navigation/NavMeshAgent.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcRegistry.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"

namespace levelplay_test {

// The data folder lives in dir_, which is declared before engine_: it exists before the engine is
// made and is removed only after the engine is destroyed.
LevelScene::LevelScene(Setup setup) {
    scenes::GameOptions options;
    options.dataDir = dir_.path() / "data";
    options.seed = 11;
    engine_ = scenes::makeGame(options);
    if (setup.level) {
        engine_->prefs().setInt(keys::CurrentLevel, *setup.level);
    }
    engine_->prefs().setInt(keys::PlayerIndex, setup.skin);
    engine_->services().get<wallet::Wallet>().setCoins(keys::Coins, setup.coins);
    if (setup.adLayer) {
        engine_->loadSceneNow("mainmenu1");
        // The ad networks answer from worker threads in real time, so this wait must be the one
        // with a clock and pauses; counting frames alone could finish before they reply.
        const bool loaded = stepUntilDelivered([] {
            return ads::AdsSequence::instance &&
                   ads::adAvailable::AdmobRewardLoaded == ads::RewardStatus::Loaded;
        });
        if (!loaded) {
            throw std::runtime_error("the rewarded video did not load; its status is " +
                                     std::string(ads::adAvailable::AdmobRewardLoaded.text()));
        }
    }
    engine_->loadSceneNow("GamePlay");
    engine_->step();  // the first frame: target, instruction, health
}

levelplay::GamePlayz& LevelScene::level() {
    if (!levelplay::GamePlayz::ins) {
        throw std::logic_error("no level controller");
    }
    return *levelplay::GamePlayz::ins;
}

engine::Object& LevelScene::predator() {
    return *level().players.at(0);
}

levelplay::PlayerHealth& LevelScene::health() {
    return componentOf<levelplay::PlayerHealth>(predator());
}

void LevelScene::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->step();
    }
}

void LevelScene::stepSeconds(double gameSeconds) {
    engine_->runGameSeconds(gameSeconds);
}

bool LevelScene::press(std::string_view buttonName) {
    // The first button with the name decides the result; if it refuses the press, a later one of
    // the same name is not tried.
    for (engine::Button* button : engine_->findObjectsOfType<engine::Button>()) {
        if (button->object().name() == buttonName) {
            return button->press();
        }
    }
    return false;
}

npc::Npc& LevelScene::firstNpc(std::string_view tag) {
    for (npc::Npc* n : npc::activeNpcs(*engine_)) {
        // A dead NPC can still be in the list while its body lies in the scene, hence the check.
        // Killing the returned one makes the next call give another.
        if (n->object().compareTag(tag) && !n->dead()) {
            return *n;
        }
    }
    throw std::logic_error("no living NPC tagged " + std::string(tag));
}

engine::Object& LevelScene::firstWithTag(std::string_view tag) {
    engine::Object* found = engine_->findWithTag(tag);
    if (found == nullptr) {
        throw std::logic_error("nothing tagged " + std::string(tag));
    }
    return *found;
}

void LevelScene::putInJaws(engine::Object& prey) {
    const engine::Transform& p = predator().transform();
    // Two units ahead of the predator: from the origin facing +Z this is (0, 0, 2). The move alone
    // catches nothing; the test has to step frames afterwards.
    const glm::vec3 spot = p.position() + p.forward() * 2.0f;
    // An agent on the mesh is warped as well, so that its own position agrees with the transform
    // set below.
    if (auto* agent = prey.getComponent<engine::NavMeshAgent>();
        agent != nullptr && agent->onNavMesh()) {
        agent->warp(spot);
    }
    prey.transform().setPosition(spot);
}

bool LevelScene::stepUntilDelivered(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame. Each round also advances game time, so game timers keep running during the
    // wait.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        engine_->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int LevelScene::coins() {
    return engine_->services().get<wallet::Wallet>().getCoins(keys::Coins);
}

std::size_t LevelScene::analyticsEvents(std::string_view name) {
    std::size_t n = 0;
    for (const auto& e : ads::FbAnalytics::clientOf(*engine_).events()) {
        n += e.event == name ? 1 : 0;
    }
    return n;
}

}  // namespace levelplay_test
