/*
 * Builds the level scene for the level number stored under keys::CurrentLevel. The level table
 * supplies both maps and a group of objects per level; the cameras, the predator rig and the HUD
 * follow, the later ones needing pieces of the earlier. GamePlayz is the hub: its component is
 * added early and its fields are filled step by step as the objects come into being. When the
 * table cannot be read, the same steps run over an empty table, so the scene has no level groups.
 */
#include "scenes/GamePlayScene.hpp"

#include <filesystem>

#include "ads/FbAnalytics.hpp"
#include "ads/LoadRewarded.hpp"
#include "levelplay/AutoAttack.hpp"
#include "levelplay/GamePlayz.hpp"
#include "levelplay/LevelSets.hpp"
#include "levelplay/PlayerAttack.hpp"
#include "levelplay/PlayerHealth.hpp"
#include "levelplay/healthReducer.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/ProceduralTextures.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/minimap/MiniMap.hpp"
#include "platform/motor/FollowCamera.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/gameplay/CatchPunch.hpp"
#include "scenes/gameplay/EffectTemplates.hpp"
#include "scenes/gameplay/FallGuard.hpp"
#include "scenes/gameplay/FinalKillCamera.hpp"
#include "scenes/gameplay/LevelContent.hpp"
#include "scenes/gameplay/LevelHud.hpp"
#include "scenes/gameplay/LevelServicesSetup.hpp"
#include "scenes/gameplay/LevelSounds.hpp"
#include "scenes/gameplay/LevelTable.hpp"
#include "scenes/gameplay/MiniMapPicture.hpp"
#include "scenes/gameplay/PointerCapture.hpp"
#include "scenes/gameplay/PredatorRig.hpp"
#include "scenes/gameplay/SceneKit.hpp"

namespace scenes {
namespace {

using gameplay::LevelTable;

// A table that cannot be read leaves an empty level scene behind an error line, not a crash.
std::optional<LevelTable> readLevelTable(engine::Engine& engine) {
    // The same path that levelCount works out, so both read one table.
    const std::filesystem::path file =
        std::filesystem::path(engine.settings().getString("assets.dir", "data")) / "levels.json";
    try {
        return LevelTable::load(file);
    } catch (const std::exception& e) {
        engine.log().error(e.what());
        return std::nullopt;
    }
}

// Plain pointers to objects the engine owns, used only while the scene is being wired; the
// components keep a Ref to what they need later.
struct Cameras {
    engine::Object* main = nullptr;
    engine::Object* finalKill = nullptr;
    gameplay::FinalKillCamera* finalKillMotion = nullptr;
};

Cameras makeCameras(engine::Engine& engine) {
    Cameras c;
    engine::Object& main = engine.createObject("Main Camera");
    main.addComponent<engine::Camera>().sky = true;
    c.main = &main;
    engine::Object& lerp = engine.createObject("LerpCam");
    auto& finalKill = lerp.addComponent<engine::Camera>();
    finalKill.depth = 1;
    finalKill.sky = true;
    c.finalKillMotion = &lerp.addComponent<gameplay::FinalKillCamera>();
    // Starts inactive; the rig's catcher is given this object as its LerpCam once the rig exists.
    lerp.setActive(false);
    c.finalKill = &lerp;
    return c;
}

// Fills four lists that share one index: entry i belongs to level i + 1, so level 3 is at index 2
// in each. groups must hold one object per table level, in table order, because it is indexed
// without a check.
void fillTables(levelplay::GamePlayz& level, const LevelTable& table,
                const std::vector<engine::Object*>& groups) {
    for (std::size_t i = 0; i < table.levels.size(); ++i) {
        const auto& design = table.levels[i];
        level.Level.push_back(groups[i]->ref());
        level.pos.push_back(
            levelplay::ScenePose{design.spawn, gameplay::yawRotation(design.spawnYaw)});
        level.targets.push_back(design.target);
        level.LevelInstruction.push_back(design.instruction);
    }
}

}  // namespace

void buildGamePlayScene(engine::Engine& engine) {
    gameplay::installLevelServices(engine);
    const std::optional<LevelTable> table = readLevelTable(engine);

    // The controller comes first so that, when the scene's objects come to life, it has already
    // switched off the map and level groups that this level does not use.
    engine::Object& controller = engine.createObject("GamePlayz");
    auto& level = controller.addComponent<levelplay::GamePlayz>();
    auto& sound = controller.addComponent<engine::AudioSource>();
    // 0, the value when nothing is stored, is no level of the table: the design lookup below then
    // gives null.
    const int current = engine.prefs().getInt(keys::CurrentLevel, 0);
    // One flag picks the ambience, the effect templates and the mini-map picture, so the three
    // agree.
    const bool beach = levelplay::isBeachLevel(current);
    sound.clip = beach ? gameplay::LevelSounds::get().beachAmbience
                       : gameplay::LevelSounds::get().jungleAmbience;
    sound.loop = true;
    sound.playOnAwake = true;
    sound.volume = 0.4f;
    controller.addComponent<levelplay::healthReducer>();
    controller.addComponent<gameplay::FallGuard>().level = engine::refTo(&level);
    engine.createObject("FbAnalytics").addComponent<ads::FbAnalytics>();
    // The revive offers a rewarded video: its networks are asked to load again now and then.
    engine.createObject("LoadRewarded").addComponent<ads::LoadRewarded>();

    const LevelTable empty;
    // With a named empty table the reference binds without a copy. Both tables live to the end of
    // the function, which the design pointer taken from them below relies on.
    const LevelTable& levels = table ? *table : empty;
    level.Beach = gameplay::buildMap(engine, "Beach", levels.beach, true).ref();
    level.Villagejungle = gameplay::buildMap(engine, "Villagejungle", levels.village, false).ref();
    std::vector<engine::Object*> groups;
    for (const auto& design : levels.levels) {
        groups.push_back(&gameplay::buildLevelGroup(engine, design));
    }
    fillTables(level, levels, groups);

    const Cameras cameras = makeCameras(engine);
    const gameplay::EffectTemplates effects = gameplay::EffectTemplates::make(beach);
    // The rig needs the main camera, and the camera needs the rig's predator to follow, so the
    // camera is made first and gets its target afterwards.
    const gameplay::PredatorRig rig = gameplay::PredatorRig::build(engine, effects, *cameras.main);
    auto& follow = cameras.main->addComponent<motor::FollowCamera>();
    follow.target = rig.predator->ref();
    const engine::PlayerOptions options =
        engine::PlayerOptions::load(engine.settings(), engine.prefs());
    follow.sensitivity = options.mouseSensitivity;
    follow.invertY = options.invertY;
    // Added after the follow camera, because it takes a reference to it.
    auto& punch = cameras.main->addComponent<gameplay::CatchPunch>();
    punch.predator = engine::refTo(rig.predator->getComponent<engine::Animator>());
    punch.camera = engine::refTo(&follow);
    // Left open in makeCameras, since the predator did not exist yet.
    cameras.finalKillMotion->target = rig.predator->ref();

    // The HUD is built from the rig's health and predator, so the links from the rig to the HUD,
    // such as the catcher's joystick and the attack button, can only be set after this.
    const gameplay::LevelHud hud =
        gameplay::LevelHud::build(engine, level, *rig.health, *rig.predator);
    // Level numbers start at 1 and the list at 0: with 10 levels, 4 gives entry 3, while 0 and 11
    // give null. The test for 1 or more comes before the cast, where a negative number would
    // become huge.
    const gameplay::LevelDesign* design =
        current >= 1 && static_cast<std::size_t>(current) <= levels.levels.size()
            ? &levels.levels[static_cast<std::size_t>(current) - 1]
            : nullptr;
    hud.miniMapView->picture =
        gameplay::paintMiniMapPicture(beach ? levels.beach : levels.village, design, beach);
    rig.catcher->Maincam = cameras.main->ref();
    rig.catcher->LerpCam = cameras.finalKill->ref();
    rig.catcher->Joystick = hud.joystick->ref();

    level.players = {rig.predator->ref()};
    level.playersTextures = engine::ProceduralTextures::skinNames();
    level.countenemiesText = engine::refTo(hud.counter);
    level.LevelInstructionText = engine::refTo(hud.instruction);
    level.txt_LvlUp = engine::refTo(hud.winReward);
    level.txt_LvlFail = engine::refTo(hud.failReward);
    level.WinLevelUp = hud.winPanel->ref();
    level.WinFailed = hud.failPanel->ref();
    level.WinPause = hud.pausePanel->ref();
    level.RevivePanel = hud.revivePanel->ref();
    level.mobileInput = hud.mobileInput->ref();
    level.tutorial = hud.tutorial->ref();
    level.Lowhpinstructions = hud.lowHealthHint->ref();
    level.AttackBtn = hud.attackButton->ref();
    controller.addComponent<gameplay::PointerCapture>().controls = hud.mobileInput->ref();
    // A rig without a PlayerAttack is accepted and simply gets no attack button.
    if (auto* attack = rig.predator->getComponent<levelplay::PlayerAttack>()) {
        attack->attackButton = hud.attackButton->ref();
    }
    // The roll sits beside the attack, on the levels that fight back; elsewhere its key rolls.
    hud.rollButton->setActive(levelplay::isAttackLevel(current));
    level.map = engine::refTo(hud.miniMap);
    level.storePage = engine.settings().getString("links.storePage");
}

}  // namespace scenes
