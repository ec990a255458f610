/*
 * Runs one level from load to result. onCreate reads the chosen level and skin and sets the scene
 * up for them; onStart then sets the kill target, texts and panels. During play, catches lower
 * countEnemies and call CheckLevelSuccess, which starts the win sequence once; a loss goes through
 * LevelFailed or, by coins or a rewarded video, through RevivePlayer. Pause, win and loss switch
 * off the map and the touch input, and resume and revive switch them on again.
 */
#include "levelplay/GamePlayz.hpp"

#include <algorithm>
#include <cmath>

#include "ads/AdsSequence.hpp"
#include "levelplay/LevelServices.hpp"
#include "levelplay/LevelSets.hpp"
#include "levelplay/PlayerAttack.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/SceneSwitches.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/npc/Npc.hpp"
#include "platform/npc/NpcRegistry.hpp"
#include "platform/wallet/Wallet.hpp"
#include "progress/PrefKeys.hpp"

namespace levelplay {
namespace {

// A negative delta spends coins. Without a wallet service the change is dropped, and coins below
// reads 0.
void addCoins(engine::Engine& engine, int delta) {
    if (auto* wallet = engine.services().find<wallet::Wallet>()) {
        wallet->addCoins(keys::Coins, delta);
    }
}

int coins(engine::Engine& engine) {
    auto* wallet = engine.services().find<wallet::Wallet>();
    return wallet != nullptr ? wallet->getCoins(keys::Coins) : 0;
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->text = std::move(value);
    }
}

// Returns null for an index outside the table, so callers can skip a missing entry. Level tables
// are read with indexLevel - 1: level 1 is entry 0.
template <class T>
const T* entry(const std::vector<T>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(index)];
}

}  // namespace

void GamePlayz::onCreate() {
    ins = engine::refTo(this);
    count = true;
    // Has to come before the steps below, which all rely on a checked indexLevel and pId.
    readChoices();
    showMap();
    SuccessReward = 500;
    FailReward = 200;
    showLevelGroup();
    placePlayer();
    if (showsTutorial(indexLevel)) {
        setActive(tutorial, true);
    }
    setUpAttackButton();
    // A copy of the wallet's balance at load; RevivePlayer checks its price against this copy.
    currentScore = coins(engine());
}

// A level or skin outside the scene's tables would index past them: the level falls back to
// level 1 and the skin to the free one, each with an error line.
void GamePlayz::readChoices() {
    // With no stored level the default 0 is out of range too, so it also ends up as level 1 with
    // an error line.
    indexLevel = engine().prefs().getInt(keys::CurrentLevel, 0);
    pId = engine().prefs().getInt(keys::PlayerIndex, 0);
    // The shortest of the four tables sets the limit: with 25 level groups but only 24 targets,
    // level 25 is refused.
    const std::size_t levels =
        std::min({Level.size(), pos.size(), targets.size(), LevelInstruction.size()});
    if (indexLevel < 1 || static_cast<std::size_t>(indexLevel) > levels) {
        engine().log().error("CurrentLevel " + std::to_string(indexLevel) +
                             " is outside the level table; playing level 1");
        indexLevel = 1;
    }
    // An empty skin table still gives skin 0; placePlayer then finds no entry and leaves the
    // texture as it is.
    if (pId < 0 || static_cast<std::size_t>(pId) >= playersTextures.size()) {
        engine().log().error("PlayerIndex " + std::to_string(pId) +
                             " is outside the skin table; using skin 0");
        pId = 0;
    }
}

void GamePlayz::showMap() {
    const bool beach = isBeachLevel(indexLevel);
    setActive(Beach, beach);
    setActive(Villagejungle, !beach);
}

// Switches every group off first, so only the current one is active whatever state the scene was
// saved in.
void GamePlayz::showLevelGroup() {
    for (const auto& group : Level) {
        setActive(group, false);
    }
    if (const auto* current = entry(Level, indexLevel - 1)) {
        setActive(*current, true);
    }
}

// Skin and spawn pose are applied independently: a missing renderer or texture does not keep the
// predator from being placed.
void GamePlayz::placePlayer() {
    engine::Object* predator = player();
    if (predator == nullptr) {
        return;
    }
    predator->setActive(true);
    const std::string* skin = entry(playersTextures, pId);
    auto* body = predator->getComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (skin != nullptr && body != nullptr) {
        body->material.mainTexture = *skin;
    }
    if (const ScenePose* spawn = entry(pos, indexLevel - 1)) {
        predator->transform().setPosition(spawn->position);
        predator->transform().setRotation(spawn->rotation);
    }
}

// On other levels the button is hidden and the attack behaviour's flag is left untouched.
void GamePlayz::setUpAttackButton() {
    if (!AttackBtn) {
        return;
    }
    const bool attack = isAttackLevel(indexLevel);
    AttackBtn->setActive(attack);
    if (!attack) {
        return;
    }
    if (engine::Object* predator = player()) {
        if (auto* attackBehaviour = predator->getComponent<PlayerAttack>()) {
            attackBehaviour->isStopToAttack = true;
        }
    }
}

// The ad layer may finish a video on a worker thread; the revive it earns touches the scene and
// the wallet, so it is handed to the main thread and dropped if the level is gone by then.
void GamePlayz::onEnable() {
    rewardedListener_ = ads::AdsSequence::onRewardedVideoAdCompletedEvent.addOnMainThread(
        *this, [this] { videoWatched(); });
}

// The event is shared beyond this object, so the listener must be taken off here. Clearing the
// handle makes a second call harmless and lets onEnable register anew.
void GamePlayz::onDisable() {
    if (rewardedListener_) {
        ads::AdsSequence::onRewardedVideoAdCompletedEvent.remove(*rewardedListener_);
        rewardedListener_.reset();
    }
}

void GamePlayz::onStart() {
    LowhpinsTrigger = false;
    if (const int* target = entry(targets, indexLevel - 1)) {
        // Copied from the table because play counts it down; the table keeps the full target.
        countEnemies = *target;
    }
    setText(countenemiesText, std::to_string(countEnemies));
    _totalScore = engine().prefs().getInt(keys::TotalScore, 0);
    _lvlScore = 0;
    setText(LevelInstructionText, "");
    setActive(WinLevelUp, false);
    setActive(WinFailed, false);
    setActive(WinPause, false);
    // Comes after the text was emptied above, since it fills in the line for this level.
    LevelsInstructions();
    destroyBannerAds();
}

// LowhpinsTrigger remembers whether the hint is showing, so the hint is switched only when health
// crosses the limit: 40 shows it, 40.5 hides it, and further frames on the same side do nothing.
void GamePlayz::onUpdate() {
    engine::Object* predator = player();
    auto* health = predator != nullptr ? predator->getComponent<PlayerHealth>() : nullptr;
    if (health == nullptr) {
        return;
    }
    if (health->currentHealth <= 40.0f && !LowhpinsTrigger) {
        setActive(Lowhpinstructions, true);
        LowhpinsTrigger = true;
    }
    if (health->currentHealth > 40.0f && LowhpinsTrigger) {
        setActive(Lowhpinstructions, false);
        LowhpinsTrigger = false;
    }
}

void GamePlayz::LevelsInstructions() {
    if (!LevelInstructionText) {
        return;
    }
    LevelInstructionText->object().setActive(true);
    const std::string* line = entry(LevelInstruction, indexLevel - 1);
    LevelInstructionText->text = line != nullptr ? *line : std::string();
    startSequence(LevelsInstructionsoff());
}

// The text may be gone after the wait, so it is tested again before it is hidden and emptied.
engine::Sequence GamePlayz::LevelsInstructionsoff() {
    co_await engine::waitSeconds(4.5);
    if (LevelInstructionText) {
        LevelInstructionText->object().setActive(false);
        LevelInstructionText->text.clear();
    }
}

// Call this after every change to countEnemies. The count flag lets the win start once only; later
// calls neither start it again nor touch the text. The test is <= 0 because further catches may
// take the target below zero.
void GamePlayz::CheckLevelSuccess() {
    if (count && countEnemies <= 0) {
        count = false;
        startSequence(LevelSuccessTime());
    }
    if (count) {
        setText(countenemiesText, std::to_string(countEnemies));
    }
}

// Starts with a 2 s wait, during which the level runs on and more catches may still arrive; the
// cleared count flag keeps them from starting a second win.
engine::Sequence GamePlayz::LevelSuccessTime() {
    co_await engine::waitSeconds(2.0);
    freezeLevelSound();
    setActive(mobileInput, false);
    enableBehaviour(map, false);
    setActive(WinLevelUp, true);
    setText(txt_LvlUp, std::to_string(SuccessReward));
    // Credited before it is paid: an app closed on the win panel keeps the level it was paid for.
    creditWonLevel(3);
    addCoins(engine(), SuccessReward);
    TagPlayer();
    logLevelSuccess(levelName(), _totalScore);
}

// Without its tag the predator is no longer found by a search for "Player"; clearing the targets
// handles NPCs that had already picked it. OnResume and resetPlayer give the tag back, but not the
// targets.
void GamePlayz::TagPlayer() {
    if (engine::Object* predator = player()) {
        predator->setTag("Untagged");
    }
    for (npc::Npc* person : npc::activeNpcs(engine())) {
        person->clearTarget();
    }
}

// Paying with coins restores 70 % of the starting health, the free revive 40 %. With too few
// coins, the level counts as failed instead.
void GamePlayz::RevivePlayer(bool useCash) {
    float fraction = 0.4f;
    if (useCash) {
        if (currentScore < kReviveCost) {
            LevelFailed();
            return;
        }
        // The copy and the wallet are lowered together, so a second paid revive is checked against
        // what is left.
        currentScore -= kReviveCost;
        addCoins(engine(), -kReviveCost);
        fraction = 0.7f;
    }
    engine::Object* predator = player();
    auto* health = predator != nullptr ? predator->getComponent<PlayerHealth>() : nullptr;
    const float full = health != nullptr ? health->startingHealth : 100.0f;
    // With 100 health, 100 * 0.7f rounds to exactly 70 as a float. In double precision it would be
    // just under 70, and floor would make it 69.
    const float product = full * fraction;  // single precision, as the revive values assume
    resetPlayer(static_cast<int>(std::floor(product)));
}

// Only asks for the video; the revive follows in videoWatched once the completion event arrives.
void GamePlayz::WatchVideo() {
    showRewardedVideo(3);
    ad = true;
}

void GamePlayz::videoWatched() {
    RevivePlayer(false);
}

// Undoes what a loss switched off. Map and input come back even without a predator; the rest needs
// one.
void GamePlayz::resetPlayer(int hp) {
    enableBehaviour(map, true);
    engine::Object* predator = player();
    if (predator != nullptr) {
        predator->setTag("Player");
    }
    setActive(mobileInput, true);
    if (predator == nullptr) {
        return;
    }
    predator->setActive(true);
    if (auto* health = predator->getComponent<PlayerHealth>()) {
        // The free revive of 100 starting health gives 40, which onUpdate still treats as low, so
        // the hint shows.
        health->currentHealth = static_cast<float>(hp);
        health->isDead = false;
    }
    if (auto* anim = predator->getComponent<engine::Animator>()) {
        anim->setBool("Revive", true);
    }
}

// A loss is paid as well, with FailReward. The revive panel is closed before the fail panel opens.
void GamePlayz::LevelFailed() {
    freezeLevelSound();
    setActive(mobileInput, false);
    enableBehaviour(map, false);
    if (isActive(RevivePanel)) {
        RevivePanel->setActive(false);
    }
    setActive(WinFailed, true);
    setText(txt_LvlFail, std::to_string(FailReward));
    addCoins(engine(), FailReward);
    // Time is slowed only after 2 s, so the level keeps moving behind the panel until then.
    startSequence(TimescaleZero());
    logLevelFail(levelName(), _totalScore);
}

engine::Sequence GamePlayz::TimescaleZero() {
    co_await engine::waitSeconds(2.0);
    engine().time().setTimeScale(kPauseTimeScale);
}

// Uses TagPlayer as the win does, so NPCs drop the predator during the pause.
void GamePlayz::OnPause() {
    setActive(WinPause, true);
    enableBehaviour(map, false);
    setActive(mobileInput, false);
    TagPlayer();
    engine().time().setTimeScale(kPauseTimeScale);
}

void GamePlayz::OnResume() {
    setActive(WinPause, false);
    enableBehaviour(map, true);
    setActive(mobileInput, true);
    if (engine::Object* predator = player()) {
        predator->setTag("Player");
    }
    engine().time().setTimeScale(1.0);
}

void GamePlayz::OnReplay() {
    engine().log().info("replay");
    engine().loadScene(engine().activeSceneName());
    setActive(mobileInput, true);
    enableBehaviour(map, true);
    // Pause and loss leave the time scale changed, so the restarted level needs it set back to
    // normal.
    engine().time().setTimeScale(1.0);
}

void GamePlayz::HomeButton() {
    engine().loadScene("mainmenu1");
}

// Like HomeButton, but credits the level before leaving the scene, as nextLevel does.
void GamePlayz::HomeButtonSuccess() {
    creditCompletedLevel(3);
    engine().loadScene("mainmenu1");
}

void GamePlayz::nextLevel() {
    creditCompletedLevel(3);
    engine().loadScene("LevelSelect");
}

void GamePlayz::RateNow() {
    // An unset storePage falls back to the store address built from the app's own package id.
    engine().app().openLink(storePage.empty() ? "https://play.google.com/store/apps/details?id=" +
                                                    engine().app().packageId()
                                              : storePage);
}

// Only the first entry of players is used. The result is null when the list or that reference is
// empty, so callers test it each time.
engine::Object* GamePlayz::player() const {
    return players.empty() ? nullptr : players.front().get();
}

std::string GamePlayz::levelName() const {
    return "Level " + std::to_string(indexLevel);
}

void GamePlayz::freezeLevelSound() {
    if (auto* sound = object().getComponent<engine::AudioSource>()) {
        sound->setEnabled(false);
    }
}

}  // namespace levelplay
