/*
 * Checks when SoundBehavior and SoundPlay start a sound, by counting the silent audio backend's
 * records and reading the source's state. Tests on the fixture call the behaviours by hand,
 * passing chosen normalized times to the state callbacks, so no animation has to run. The last
 * test instead puts the behaviour on a real animator state and lets the engine call it. Game time,
 * moved on by stepping frames, decides when a clip has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "levelplay/small/SoundBehavior.hpp"
#include "levelplay/small/SoundPlay.hpp"
#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/animation/AnimatorController.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/audio/SilentAudioBackend.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// A clip of constant level; its length is what counts, as it decides how long a source stays
// playing.
std::shared_ptr<const engine::AudioClip> tone(const char* name, float seconds) {
    auto samples = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
    return engine::AudioClip::fromSamples(name, std::vector<float>(samples, 0.25f));
}

// `sound` belongs to no controller: the tests play the animator's part by calling it directly. It
// is declared after `game` and so destroyed before it, while the source that `_audio` refers to
// can still exist.
class SoundBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &engine::AudioSystem::install(*game);
        animated = &game->createObject("Predator");
        animator = &animated->addComponent<engine::Animator>();
    }
    std::size_t played() { return audio->silentBackend()->records().size(); }

    testing_support::TestEngine game;
    engine::AudioSystem* audio = nullptr;
    engine::Object* animated = nullptr;
    engine::Animator* animator = nullptr;
    levelplay::SoundBehavior sound;
};

TEST_F(SoundBehaviourTest, EnteringAddsAPositionalSourceAndPlaysOneOfTheSounds) {
    sound.sounds = {tone("roar", 0.2f), tone("growl", 0.2f)};
    sound.pitch = 0.8f;
    sound.volume = 0.5f;
    sound.onStateEnter(*animator, 0.0f);
    auto* source = animated->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(sound._audio.get(), source);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->pitch, 0.8f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->clip == sound.sounds[0] || source->clip == sound.sounds[1]);
}

struct SilentCase {
    const char* name;
    bool withSounds;
    bool sourceEnabled;
    bool playOnEnter;
    std::size_t expectedPlays;
};

void PrintTo(const SilentCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundBehaviourSilentTest : public SoundBehaviourTest,
                                 public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SoundBehaviourSilentTest, PlaysOnlyWithSoundsAndAnEnabledSource) {
    const SilentCase& c = GetParam();
    auto& source = animated->addComponent<engine::AudioSource>();
    source.setEnabled(c.sourceEnabled);
    if (c.withSounds) {
        sound.sounds = {tone("roar", 0.2f)};
    }
    sound.playOnEnter = c.playOnEnter;
    sound.onStateEnter(*animator, 0.0f);
    game->step();
    EXPECT_EQ(played(), c.expectedPlays);
    EXPECT_EQ(animated->getComponents<engine::AudioSource>().size(), 1u) << "found, not added";
}

// The first row is the control that does play; each other row switches off one of its conditions,
// so a silent result has a single cause.
INSTANTIATE_TEST_SUITE_P(Silence, SoundBehaviourSilentTest,
                         ::testing::Values(SilentCase{"Plays", true, true, true, 1},
                                           SilentCase{"NoSounds", false, true, true, 0},
                                           SilentCase{"DisabledSource", true, false, true, 0},
                                           SilentCase{"NotOnEnter", true, true, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoundBehaviourTest, OnTimeRestartsEachTimeTheLastSoundHasEnded) {
    sound.sounds = {tone("step", 0.1f)};
    sound.playOnEnter = false;
    sound.playOnTime = true;
    sound.NormalizedTime = 0.5f;
    sound.onStateEnter(*animator, 0.0f);
    sound.onStateUpdate(*animator, 0.4f);
    game->step();
    EXPECT_EQ(played(), 0u);
    sound.onStateUpdate(*animator, 0.6f);
    game->step();
    EXPECT_EQ(played(), 1u);
    // One frame, about 0.017 s, has used little of the 0.1 s clip, so being past 0.5 must not
    // start it again.
    sound.onStateUpdate(*animator, 0.7f);  // still sounding
    game->step();
    EXPECT_EQ(played(), 1u);
    // Outlasts the 0.1 s clip; only then may an update past the threshold start it again.
    game->runGameSeconds(0.2);
    ASSERT_FALSE(sound._audio->isPlaying());
    sound.onStateUpdate(*animator, 1.6f);  // the next loop of the state
    game->step();
    EXPECT_EQ(played(), 2u);
    sound.onStateExit(*animator, 1.7f);
    EXPECT_EQ(played(), 2u);
}

// The second click comes about 0.1 s into a 0.3 s clip. Were it ignored while the clip sounds,
// time() would stay near 0.1; a restart brings it below 0.01 and adds a second record.
TEST_F(SoundBehaviourTest, ClickPlaysTheButtonsOwnSourceFromItsStart) {
    engine::Object& button = game->createObject("Button");
    auto& source = button.addComponent<engine::AudioSource>();
    source.clip = tone("click", 0.3f);
    auto& click = button.addComponent<levelplay::SoundPlay>();
    click.OnClick();
    game->runGameSeconds(0.1);
    ASSERT_GT(source.time(), 0.05f);
    click.OnClick();
    EXPECT_LT(source.time(), 0.01f);
    game->step();
    EXPECT_EQ(played(), 2u);
}

TEST(SoundBehaviourStateTest, TheAnimatorPlaysItWhenItsStateIsEntered) {
    testing_support::TestEngine game;
    auto& audio = engine::AudioSystem::install(*game);
    engine::AnimationSystem::install(*game);
    auto roar = tone("roar", 0.2f);
    auto moves = std::make_shared<engine::AnimatorController>();
    moves->addState("Idle").addState("Attack");
    // The controller gets a factory rather than an instance, and the lambda holds `roar` by value
    // to keep the clip alive for it. Only `sounds` is set, so the test relies on playing on entry
    // being the default.
    moves->addStateBehaviour("Attack", [roar] {
        auto sound = std::make_unique<levelplay::SoundBehavior>();
        sound->sounds = {roar};
        return sound;
    });
    engine::Object& predator = game->createObject("Predator");
    auto& animator = predator.addComponent<engine::Animator>();
    animator.controller = moves;
    game->runFrames(3);
    EXPECT_TRUE(audio.silentBackend()->records().empty()) << "no sound on another state";
    animator.play("Attack");
    game->runFrames(3);
    // Three frames in Attack leave one record, because the state is entered once however many
    // frames it lasts.
    ASSERT_EQ(audio.silentBackend()->records().size(), 1u);
    EXPECT_EQ(audio.silentBackend()->records()[0].clip, "roar");
    EXPECT_EQ(audio.silentBackend()->records()[0].source, "Predator");
}

}  // namespace
