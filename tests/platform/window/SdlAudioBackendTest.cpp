#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/window/SdlAudioBackend.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

std::vector<float> tone(double seconds, float amplitude) {
    auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        float s = amplitude * static_cast<float>(std::cos(2.0 * std::numbers::pi * 440.0 *
                                                          static_cast<double>(i) / kRate));
        samples[i * 2] = s;
        samples[i * 2 + 1] = s;
    }
    return samples;
}

bool hasDriver(const char* name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        if (std::string(SDL_GetAudioDriver(i)) == name) {
            return true;
        }
    }
    return false;
}

// SDL's "disk" driver stands in for a sound card: it writes what the device plays to a file at
// the pace a card would.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hasDriver("disk")) {
            GTEST_SKIP() << "this SDL has no disk audio driver";
        }
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    std::vector<float> written() const {
        std::ifstream in(output_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        if (!samples.empty()) {  // memcpy may not be handed the null data of an empty buffer
            std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        }
        return samples;
    }
    // Where the first sound (not silence) begins in what the device played.
    static std::size_t soundStart(const std::vector<float>& out) {
        return static_cast<std::size_t>(
            std::ranges::find_if(out, [](float s) { return s != 0.0f; }) - out.begin());
    }
    // Waits (without judging how long it takes) until the device has played `samples` of sound.
    void waitForSound(std::size_t samples) const {
        for (int i = 0; i < 2000; ++i) {
            std::vector<float> out = written();
            if (soundStart(out) < out.size() && out.size() >= soundStart(out) + samples) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    testing_support::TempDir dir_;
    std::string output_ = (dir_ / "device.raw").string();
    window::SdlAudioBackend backend_;
};

TEST_F(SdlAudioBackendTest, TheMixReachesTheDeviceAfterAShortLead) {
    ASSERT_TRUE(backend_.open(kRate, kChannels));
    std::vector<float> sound = tone(0.2, 0.5f);
    backend_.play(sound);
    const auto lead =
        static_cast<std::size_t>(window::SdlAudioBackend::kLeadSeconds * kRate) * kChannels;
    waitForSound(sound.size());
    backend_.close();

    // The device may play some silence of its own before the first buffer arrives; the tone
    // (which starts at full swing) comes after at least the lead, sample for sample.
    std::vector<float> out = written();
    std::size_t start = soundStart(out);
    EXPECT_GE(start, lead);
    ASSERT_GE(out.size(), start + sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        ASSERT_FLOAT_EQ(out[start + i], sound[i]) << "sample " << i;
    }
}

TEST_F(SdlAudioBackendTest, APausedGameQueuesNothingAndDropsWhatWasWaiting) {
    ASSERT_TRUE(backend_.open(kRate, kChannels));
    backend_.play(tone(1.0, 0.3f));
    EXPECT_GT(backend_.queuedSeconds(), 0.0);
    backend_.setPaused(true);
    EXPECT_EQ(backend_.queuedSeconds(), 0.0);
    backend_.play(tone(0.1, 0.3f));
    EXPECT_EQ(backend_.queuedSeconds(), 0.0);
    backend_.setPaused(false);
    backend_.play(tone(0.1, 0.3f));
    EXPECT_GT(backend_.queuedSeconds(), 0.0);
}

TEST_F(SdlAudioBackendTest, SoundFarAheadOfTheGameIsDroppedToKeepItInStep) {
    ASSERT_TRUE(backend_.open(kRate, kChannels));
    backend_.play(tone(2.0, 0.3f));
    ASSERT_GT(backend_.queuedSeconds(), window::SdlAudioBackend::kMaxQueuedSeconds);
    backend_.play(tone(0.02, 0.3f));
    EXPECT_LE(backend_.queuedSeconds(), window::SdlAudioBackend::kLeadSeconds + 0.021);
}

// The disk driver cannot open its device when the file's folder is missing.
TEST_F(SdlAudioBackendTest, AnOpenThatFindsNoDeviceStopsTheDriverAndALaterOpenWorks) {
    const std::string nowhere = (dir_ / "missing" / "device.raw").string();
    setenv("SDL_DISKAUDIOFILE", nowhere.c_str(), 1);
    EXPECT_FALSE(backend_.open(kRate, kChannels));
    EXPECT_FALSE(backend_.isOpen());
    backend_.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing of the failed driver is left running";

    EXPECT_FALSE(backend_.open(kRate, kChannels));
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    ASSERT_TRUE(backend_.open(kRate, kChannels)) << "straight after a failed open, without close";
    backend_.play(tone(0.1, 0.3f));
    EXPECT_GT(backend_.queuedSeconds(), 0.0);
    backend_.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlAudioBackendTest, ABackendThatIsNotOpenIgnoresSound) {
    EXPECT_FALSE(backend_.open(0, kChannels));
    EXPECT_FALSE(backend_.isOpen());
    backend_.play(tone(0.1, 0.3f));
    backend_.setPaused(true);
    EXPECT_EQ(backend_.queuedSeconds(), 0.0);
}

}  // namespace
