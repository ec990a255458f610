/*
 * Tests playback, mixing, volumes and limiting by running the audio system on a silent backend,
 * which keeps a record of each started sound and the last mixed buffer. Most tests give a source a
 * generated clip, run frames of 1/60 s and read the peak, the records or isPlaying(). Each frame
 * mixes one buffer of 735 stereo frames, so a clip's length in seconds translates directly into
 * frames to run. Constant-level clips make the peak show the gain, while ramps and sines test
 * exact samples and the limiter. The final tests cover volumes stored before installation, a
 * device that does not open and the cap on records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/PlayerOptions.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/audio/Limiter.hpp"
#include "platform/engine/audio/SilentAudioBackend.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::AudioClip;

// A clip of `seconds` at a constant level, so that the mix's peak tells the gain applied.
std::shared_ptr<const AudioClip> tone(const std::string& name, double seconds, float level = 0.5f) {
    // The product is cut down to whole samples: 0.25 s at 44100 samples a second gives 11025.
    return AudioClip::fromSamples(
        name,
        std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), level));
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest()
        : system(engine::AudioSystem::install(*te)),
          backend(*system.silentBackend()),
          speaker(te->createObject("speaker")) {
        source = &speaker.addComponent<engine::AudioSource>();
    }

    // Members are initialised in the order declared here, whatever the initialiser list says. The
    // engine must come first, then the system installed on it, then the backend taken from the
    // system; moving one up would read a member that does not exist yet.
    testing_support::TestEngine te;
    engine::AudioSystem& system;
    engine::SilentAudioBackend& backend;
    engine::Object& speaker;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayRecordsClipSourceAndTimeAndEndsWithTheClip) {
    te->runFrames(6);
    source->clip = tone("bite", 0.25);
    source->play();
    ASSERT_EQ(backend.records().size(), 1u);
    const auto& r = backend.records()[0];
    EXPECT_EQ(r.clip, "bite");
    EXPECT_EQ(r.source, "speaker");
    // Six frames ran before play(), so the record is stamped with 0.1 s. The time is that of the
    // call, not of the next mixed buffer.
    EXPECT_NEAR(r.time, 6.0 / 60.0, 1e-9);
    EXPECT_FALSE(r.oneShot);

    EXPECT_TRUE(source->isPlaying());
    te->runFrames(14);  // 0.233 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.2f);
    te->runFrames(2);  // past 0.25 s
    EXPECT_FALSE(source->isPlaying());
    // Counts the silent frames too: 6 before the sound and 16 after its start make 22. The
    // tolerance is one sample.
    EXPECT_NEAR(backend.playedSeconds(), 22.0 / 60.0, 1.0 / AudioClip::kSampleRate);
}

TEST_F(AudioTest, LoopingClipKeepsPlaying) {
    source->clip = tone("ambience", 0.1);
    source->loop = true;
    source->play();
    te->runFrames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(backend.lastPeak(), 0.5f, 1e-6f);
    // The flag is read while the voice plays, so clearing it lets the current round finish. A
    // round is 0.1 s or 6 frames, and 7 frames are enough wherever in the clip it stood.
    source->loop = false;
    te->runFrames(7);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotPlaysOverTheClipWithoutReplacingIt) {
    auto music = tone("music", 2.0, 0.25f);
    source->clip = music;
    source->play();
    source->playOneShot(tone("hit", 0.05, 0.25f), 0.5f);
    EXPECT_EQ(source->clip, music);
    ASSERT_EQ(backend.records().size(), 2u);
    EXPECT_EQ(backend.records()[1].clip, "hit");
    EXPECT_TRUE(backend.records()[1].oneShot);
    EXPECT_FLOAT_EQ(backend.records()[1].volume, 0.5f);
    te->step();
    // The two voices add up: the music at 0.25 and the shot at 0.25 times its volume of 0.5.
    EXPECT_NEAR(backend.lastPeak(), 0.25f + 0.125f, 1e-6f);
    te->runFrames(4);  // the shot is over, the music goes on
    EXPECT_NEAR(backend.lastPeak(), 0.25f, 1e-6f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneShotAloneCountsAsPlaying) {
    source->playOneShot(tone("scream", 0.1));
    EXPECT_TRUE(source->isPlaying());
    // 0.1 s is six frames; the seventh makes sure that rounding cannot leave the last sample still
    // to play.
    te->runFrames(7);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, StopSilencesEverything) {
    source->clip = tone("music", 2.0);
    source->play();
    source->playOneShot(tone("hit", 1.0));
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    te->step();
    EXPECT_FLOAT_EQ(backend.lastPeak(), 0.0f);
}

TEST_F(AudioTest, DisabledOrInactiveSourceStopsAndDoesNotStart) {
    source->clip = tone("music", 2.0);
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    source->playOneShot(tone("hit", 1.0));
    EXPECT_FALSE(source->isPlaying());
    // Still only the first play(): calls on a disabled source are dropped without a record, and
    // they are not kept for when it is enabled again.
    EXPECT_EQ(backend.records().size(), 1u);

    source->setEnabled(true);
    source->play();
    speaker.setActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
    auto& other = te->createObject("radio").addComponent<engine::AudioSource>();
    // A component added directly to a live engine is enabled at once, before its fields can be
    // set. Switching it off first lets clip and playOnAwake be in place when the enable under test
    // happens.
    other.setEnabled(false);
    other.clip = tone("song", 1.0);
    other.playOnAwake = true;
    EXPECT_FALSE(other.isPlaying());
    other.setEnabled(true);
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(backend.records().back().source, "radio");
}

// The expected peak is the clip's level of 0.5 times master times source volume, or 0 when muted;
// for "both" that is 0.5 * 0.5 * 0.5 = 0.125.
TEST_F(AudioTest, GainsMultiply) {
    struct Case {
        const char* name;
        float master, volume;
        bool mute;
        float peak;
    };
    const Case cases[] = {
        {"full", 1.0f, 1.0f, false, 0.5f},         {"master half", 0.5f, 1.0f, false, 0.25f},
        {"source half", 1.0f, 0.5f, false, 0.25f}, {"both", 0.5f, 0.5f, false, 0.125f},
        {"master muted", 0.0f, 1.0f, false, 0.0f}, {"source muted", 1.0f, 1.0f, true, 0.0f},
    };
    source->clip = tone("music", 10.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system.setMasterVolume(c.master);
        source->volume = c.volume;
        source->mute = c.mute;
        // Starts the clip again for each case, so that the cases do not depend on how much of it
        // is left.
        source->play();
        te->step();
        EXPECT_NEAR(backend.lastPeak(), c.peak, 1e-6f);
    }
}

TEST_F(AudioTest, MasterVolumeIsClamped) {
    system.setMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(system.masterVolume(), 1.0f);
    system.setMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(system.masterVolume(), 0.0f);
    // A NaN gives full volume. The previous value was 0, so the 1 below shows that it is replaced
    // and not merely ignored.
    system.setMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(system.masterVolume(), 1.0f);
}

TEST_F(AudioTest, SpatialSourcesFadeWithDistanceFromTheListener) {
    auto& ear = te->createObject("camera");
    system.setListener(&ear);
    source->clip = tone("engine", 10.0);
    // 1 makes the source fully spatial. The distance then lowers the peak from 0.5 when close to
    // half of that at 25.5 and to silence at 80.
    source->spatialBlend = 1.0f;
    source->play();

    struct Case {
        float distance, peak;
    };
    for (const Case c : {Case{0.5f, 0.5f}, Case{25.5f, 0.25f}, Case{80.0f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        // Moved while the clip plays: the distance is taken anew for each mixed buffer, not once
        // at the start.
        speaker.transform().setPosition({c.distance, 0.0f, 0.0f});
        te->step();
        EXPECT_NEAR(backend.lastPeak(), c.peak, 1e-5f);
    }
    source->spatialBlend = 0.0f;  // flat sound ignores the distance
    te->step();
    EXPECT_NEAR(backend.lastPeak(), 0.5f, 1e-6f);
}

// A voice that adds nothing to the mix must still advance, or a muted sound would hold isPlaying()
// true for ever and be heard late once unmuted. All three cases must therefore end between the
// same two frames.
TEST_F(AudioTest, UnheardVoicesKeepTheirTimeAndEndOnCue) {
    auto& ear = te->createObject("camera");
    system.setListener(&ear);
    struct Case {
        const char* name;
        bool mute;
        float distance;
    };
    for (const Case c : {Case{"heard", false, 1.0f}, Case{"muted", true, 1.0f},
                         Case{"out of earshot", false, 500.0f}}) {
        SCOPED_TRACE(c.name);
        source->mute = c.mute;
        source->spatialBlend = 1.0f;
        speaker.transform().setPosition({c.distance, 0.0f, 0.0f});
        source->clip = tone("voice", 0.5);
        source->play();
        te->runFrames(29);  // 0.483 s
        EXPECT_TRUE(source->isPlaying());
        te->runFrames(2);  // 0.517 s
        EXPECT_FALSE(source->isPlaying());
    }
}

// At pitch 2 the 0.5 s clip is used up in 0.25 s, which is 15 frames, so it must still play after
// 14 and be over after 16.
TEST_F(AudioTest, PitchChangesHowLongAClipLasts) {
    source->clip = tone("voice", 0.5);
    source->pitch = 2.0f;
    source->play();
    te->runFrames(14);
    EXPECT_TRUE(source->isPlaying());
    te->runFrames(2);  // 16 frames = 0.267 s of real time cover the 0.5-s clip at double speed
    EXPECT_FALSE(source->isPlaying());
}

// What each buffer frame must hold for a clip of distinct samples, read from `position` on at
// `pitch` as the mixer reads it; silence once a clip that does not loop has ended.
std::vector<float> expectedLeft(const std::vector<float>& clip, double& position, double pitch,
                                bool loop, std::size_t frames) {
    std::vector<float> left;
    const auto size = static_cast<double>(clip.size());
    for (std::size_t i = 0; i < frames; ++i) {
        // Wraps just before reading and keeps the fraction. With 1000 samples at pitch 1.5,
        // position 999 moves to 1000.5 and then wraps to 0.5, which reads sample 0. Setting it to
        // 0 instead would drift away from the mixer over several rounds.
        if (position >= size && loop) {
            position = std::fmod(position, size);
        }
        // The position is cut down to an index, without blending neighbours, so at pitch 0.5 each
        // sample is read twice.
        left.push_back(position < size ? clip[static_cast<std::size_t>(position)] : 0.0f);
        // The caller's variable moves on, so the next call continues where this buffer ended.
        position += pitch;
    }
    return left;
}

// Compares three buffers in a row with the reference above, so an error in carrying the position
// from one buffer to the next shows as well. For example, the 1000-sample one shot fills the first
// buffer of 735 and 265 frames of the second, and the rest must be silent.
TEST_F(AudioTest, MixHoldsTheClipSampleBySampleAcrossLoopsEndsAndPitches) {
    struct Case {
        const char* name;
        std::size_t samples;
        float pitch;
        bool loop;
    };
    // 735 frames a buffer at 60 frames a second: the clips wrap or end inside a buffer.
    const Case cases[] = {
        {"looped, own pitch", 1000, 1.0f, true},
        {"shorter than a buffer, looped", 300, 1.0f, true},
        {"one shot ending mid-buffer", 1000, 1.0f, false},
        {"looped at half pitch", 1000, 0.5f, true},
        {"looped at one and a half", 1000, 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> ramp(c.samples);
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            // Runs from 0.001 up to 1.0 at most. Neighbouring samples differ, so an offset of one
            // is noticed, none is 0 and could pass for silence, and none is loud enough to be
            // clamped or turned down.
            ramp[i] = 0.001f * static_cast<float>(i + 1);
        }
        source->clip = AudioClip::fromSamples("ramp", ramp);
        source->loop = c.loop;
        source->pitch = c.pitch;
        source->play();
        double position = 0.0;
        for (int frame = 0; frame < 3; ++frame) {
            te->runFrames(1);
            const auto buffer = backend.lastBuffer();
            // The buffer holds left and right samples in turn, so half its size is the number of
            // frames. The clip has one channel, and both sides must carry the same value.
            const std::vector<float> left =
                expectedLeft(ramp, position, c.pitch, c.loop, buffer.size() / 2);
            ASSERT_EQ(buffer.size(), left.size() * 2);
            for (std::size_t i = 0; i < left.size(); ++i) {
                ASSERT_FLOAT_EQ(buffer[i * 2], left[i]) << "frame " << frame << ", sample " << i;
                ASSERT_FLOAT_EQ(buffer[i * 2 + 1], left[i])
                    << "frame " << frame << ", sample " << i;
            }
        }
        // Ends the looping voice and mixes one silent frame, so that nothing of this case reaches
        // the next one.
        source->stop();
        te->runFrames(1);
    }
}

TEST_F(AudioTest, SoundRunsOnRealTimeWhileTheGameIsSlowed) {
    te->time().setTimeScale(0.0003);
    source->clip = tone("pause", 0.25);
    source->play();
    te->runFrames(16);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ClipAtPointPlaysFromATemporaryObject) {
    engine::AudioSystem::playClipAtPoint(*te, tone("splash", 0.5), {3.0f, 0.0f, 4.0f}, 0.7f);
    ASSERT_EQ(backend.records().size(), 1u);
    EXPECT_EQ(backend.records()[0].clip, "splash");
    EXPECT_EQ(backend.records()[0].source, "One shot audio");
    EXPECT_FLOAT_EQ(backend.records()[0].volume, 0.7f);
    ASSERT_NE(te->find("One shot audio"), nullptr);
    EXPECT_EQ(te->find("One shot audio")->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
    // Past the clip's 0.5 s the temporary object must have removed itself; otherwise each such
    // sound would leave an object behind.
    te->runGameSeconds(0.6);
    EXPECT_EQ(te->find("One shot audio"), nullptr);
}

TEST_F(AudioTest, ClipAtPointInsideASceneBuildStartsWhenTheBuildCloses) {
    {
        // The batch closes when this block ends, and components created inside it are enabled only
        // then. The record is therefore checked after the block, when the sound must have started
        // without a further step.
        engine::Engine::CreationBatch batch(*te);
        engine::AudioSystem::playClipAtPoint(*te, tone("splash", 0.5), {}, 1.0f);
    }
    ASSERT_EQ(backend.records().size(), 1u);
    EXPECT_EQ(backend.records()[0].clip, "splash");
    te->step();
    EXPECT_NEAR(backend.lastPeak(), 0.5f, 1e-6f);
}

TEST_F(AudioTest, RemovedSourceLeavesTheMix) {
    source->clip = tone("music", 5.0);
    source->play();
    te->remove(speaker);
    te->step();
    // The peak belongs to the latest buffer alone, so a second step makes sure it is read from one
    // mixed after the removal is complete.
    te->step();
    EXPECT_FLOAT_EQ(backend.lastPeak(), 0.0f);
}

// A loud sine, as full-scale as a normalised effect gets.
std::shared_ptr<const AudioClip> sine(const std::string& name, double seconds, float hz,
                                      float level = 0.9f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Sample i lies i / kSampleRate seconds into the clip, and its phase is 2 * pi * hz times
        // that.
        samples[i] = level * std::sin(2.0f * std::numbers::pi_v<float> * hz *
                                      static_cast<float>(i) / AudioClip::kSampleRate);
    }
    return AudioClip::fromSamples(name, std::move(samples));
}

TEST_F(AudioTest, TwentyOverlappingVoicesNeverExceedFullScaleNorFlattenIntoAClip) {
    std::vector<engine::AudioSource*> voices;
    for (int i = 0; i < 20; ++i) {
        auto& v =
            te->createObject("voice " + std::to_string(i)).addComponent<engine::AudioSource>();
        // Frequencies from 220 to 923 Hz, 37 Hz apart, so the voices drift in and out of step and
        // the sum keeps changing.
        v.clip = sine("scream", 2.0, 220.0f + 37.0f * static_cast<float>(i));
        voices.push_back(&v);
    }
    std::size_t samples = 0;
    std::size_t atFullScale = 0;
    float loudest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        // Starts a voice in frames 0, 2 and so on up to 38. The clips last 2 s and the loop runs
        // 1.5 s, so none has ended and all twenty sound together from frame 38 on.
        if (frame < 40 && frame % 2 == 0) {
            voices[static_cast<std::size_t>(frame / 2)]->play();  // piling up, one every 2 frames
        }
        te->step();
        for (float s : backend.lastBuffer()) {
            ASSERT_LE(std::fabs(s), engine::Limiter::kCeiling) << "frame " << frame;
            atFullScale += std::fabs(s) >= 0.999f ? 1 : 0;
            loudest = std::max(loudest, std::fabs(s));
        }
        samples += backend.lastBuffer().size();
    }
    EXPECT_GT(loudest, 0.8f) << "turned down, not silenced";
    // A hard clip of the same pile-up holds most of its samples at full scale.
    EXPECT_LT(atFullScale, samples / 100);
}

TEST_F(AudioTest, AfterALoudBurstTheMixComesBackToItsOwnLevel) {
    auto& burst = te->createObject("burst").addComponent<engine::AudioSource>();
    burst.clip = tone("crash", 0.1, 1.0f);
    // The one shot does not replace the clip played next, so this source alone adds 2.0. With the
    // hum's 0.5 the sum is 2.5, which needs a gain of about 0.4 to fit.
    burst.playOneShot(tone("crash", 0.1, 1.0f));
    burst.play();
    source->clip = tone("hum", 3.0, 0.5f);
    source->loop = true;
    source->play();
    te->step();
    EXPECT_LE(backend.lastPeak(), 1.0f);
    EXPECT_LT(system.limiterGain(), 0.5f) << "2.5 over full scale is held down";
    // The burst lasts 0.1 s; the rest of the time is for the gain to climb back. It has to reach
    // exactly 1, or the hum would stay slightly too quiet.
    te->runGameSeconds(1.5);
    EXPECT_FLOAT_EQ(system.limiterGain(), 1.0f);
    for (float s : backend.lastBuffer()) {
        ASSERT_FLOAT_EQ(s, 0.5f) << "the hum alone passes untouched again";
    }
}

TEST(AudioLimiter, LeavesAQuietMixBitForBitAndCleansWhatIsNotANumber) {
    engine::Limiter limiter(AudioClip::kSampleRate);
    std::vector<float> quiet{0.1f, -0.2f, 0.99f, -1.0f, 0.0f, 0.5f};
    // Peaks at exactly full scale, which still counts as quiet: the limiter must not touch a mix
    // that already fits.
    const std::vector<float> before = quiet;
    limiter.process(quiet, 2);
    EXPECT_EQ(quiet, before);
    // Infinity becomes 0 like the NaN and is not clamped to 1. The 0.25 beside it stays unchanged,
    // so the bad sample must be removed before the gain is worked out, or it would turn the whole
    // mix down.
    std::vector<float> broken{std::numeric_limits<float>::quiet_NaN(), 0.25f,
                              std::numeric_limits<float>::infinity(), -0.25f};
    limiter.process(broken, 2);
    EXPECT_EQ(broken, (std::vector<float>{0.0f, 0.25f, 0.0f, -0.25f}));
    std::vector<float> oneNaN{0.5f, std::numeric_limits<float>::quiet_NaN()};
    limiter.process(oneNaN, 2);
    EXPECT_EQ(oneNaN, (std::vector<float>{0.5f, 0.0f})) << "a NaN alone, with nothing loud";
}

TEST_F(AudioTest, MusicAndEffectsFollowTheirOwnVolumes) {
    struct Case {
        const char* name;
        float music, effects;
        float musicPeak, effectsPeak;
    };
    const Case cases[] = {
        {"both full", 1.0f, 1.0f, 0.5f, 0.5f},
        {"music half", 0.5f, 1.0f, 0.25f, 0.5f},
        {"effects off", 1.0f, 0.0f, 0.5f, 0.0f},
        {"music off, effects a quarter", 0.0f, 0.25f, 0.0f, 0.125f},
        {"out of range", 7.0f, -1.0f, 0.5f, 0.0f},
    };
    // Only this source is moved to the music bus. The fixture's source keeps the bus it starts
    // with, and the expected peaks require that to be the effects bus.
    auto& band = te->createObject("band").addComponent<engine::AudioSource>();
    band.bus = engine::AudioBus::Music;
    band.clip = tone("tune", 10.0);
    source->clip = tone("waves", 10.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system.setBusVolume(engine::AudioBus::Music, c.music);
        system.setBusVolume(engine::AudioBus::Effects, c.effects);
        band.play();
        // One source is silent while the other is measured, so each peak comes from a single bus.
        // In the last case 7 is taken as 1 and -1 as 0.
        source->stop();
        te->step();
        EXPECT_NEAR(backend.lastPeak(), c.musicPeak, 1e-6f);
        band.stop();
        source->play();
        te->step();
        EXPECT_NEAR(backend.lastPeak(), c.effectsPeak, 1e-6f);
    }
}

TEST(AudioInstall, StartsWithThePlayersStoredVolumes) {
    testing_support::TestEngine te;
    engine::PlayerOptions chosen = engine::PlayerOptions::load(te->settings(), te->prefs());
    chosen.musicVolume = 0.3f;
    chosen.effectsVolume = 0.6f;
    // Saved before install(), which reads the stored options once it sets up the buses.
    chosen.save(te->prefs());
    auto& system = engine::AudioSystem::install(*te);
    EXPECT_FLOAT_EQ(system.busVolume(engine::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(system.busVolume(engine::AudioBus::Effects), 0.6f);
}

TEST(AudioClipTest, SamplesAreMadeSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto clip = AudioClip::fromSamples("raw", {0.5f, 2.0f, -3.0f, nan, inf, -0.25f});
    // Finite values are clamped to the range -1 to 1, while NaN and infinity become 0, so a broken
    // sample turns into silence and not into a full-scale click.
    EXPECT_EQ(clip->samples, (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.0f, -0.25f}));
    // 22050 samples last half a second, which fixes the rate at 44100.
    EXPECT_FLOAT_EQ(AudioClip::fromSamples("s", std::vector<float>(22050))->length(), 0.5f);
}

// The source was enabled while there was no audio system, so install() has to find it for play()
// to be recorded and mixed. The second install() must return the first system and not begin a new
// one.
TEST(AudioInstall, PicksUpSourcesEnabledBeforeItAndIsOnePerEngine) {
    testing_support::TestEngine te;
    auto& s = te->createObject("early").addComponent<engine::AudioSource>();
    auto& system = engine::AudioSystem::install(*te);
    EXPECT_EQ(&engine::AudioSystem::install(*te), &system);
    s.clip = tone("hum", 1.0);
    s.play();
    ASSERT_EQ(system.silentBackend()->records().size(), 1u);
    te->step();
    EXPECT_NEAR(system.silentBackend()->lastPeak(), 0.5f, 1e-6f);
}

// A sound device that cannot be opened (no sound card, device busy).
class DeadDevice : public engine::AudioBackend {
public:
    bool open(int, int) override { return false; }
    // Adds up samples, not calls. The test needs only zero or not zero: a single buffer handed to
    // the device would show.
    void play(std::span<const float> interleaved) override { buffers += interleaved.size(); }
    void close() override {}
    std::size_t buffers = 0;
};

TEST(AudioDeviceFailure, IsLoggedAndTheGamePlaysOnSilently) {
    testing_support::TestEngine te;
    auto device = std::make_unique<DeadDevice>();
    // Taken before the pointer is moved away, since device is null afterwards. It may be used only
    // while the system still holds the object.
    DeadDevice& dead = *device;
    auto& system = engine::AudioSystem::install(*te, std::move(device));
    EXPECT_EQ(system.silentBackend(), nullptr);
    EXPECT_TRUE(te->log().containsSubstring("sound device could not be opened"));
    auto& s = te->createObject("speaker").addComponent<engine::AudioSource>();
    s.clip = tone("bite", 0.1);
    s.play();
    // 10 frames are 0.167 s, longer than the 0.1 s clip, so the sound must have run out even
    // though nothing was handed to the device.
    te->runFrames(10);
    EXPECT_EQ(dead.buffers, 0u);
    EXPECT_FALSE(s.isPlaying());  // time still runs for the game's sounds
}

}  // namespace

namespace {

TEST(SilentAudioBackendRecords, KeepOnlyTheNewestSoIdleRunsDoNotGrow) {
    engine::SilentAudioBackend backend;
    // Goes ten past the limit, so the last clip has the number kMaxRecords + 9. Finding it at the
    // back shows that old records are dropped and new ones still accepted.
    for (std::size_t i = 0; i < engine::SilentAudioBackend::kMaxRecords + 10; ++i) {
        engine::AudioPlayRecord record;
        record.clip = "clip" + std::to_string(i);
        backend.started(record);
    }
    EXPECT_LE(backend.records().size(), engine::SilentAudioBackend::kMaxRecords);
    EXPECT_EQ(backend.records().back().clip,
              "clip" + std::to_string(engine::SilentAudioBackend::kMaxRecords + 9));
}

}  // namespace
