#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "ads/AdsSequence.hpp"
#include "platform/engine/Files.hpp"
#include "scenes/Game.hpp"
#include "tests/platform/net/LocalServer.hpp"
#include "tests/reliability/HoldingGate.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using reliability::HoldingGate;
using testing_support::LocalServer;

constexpr const char* kAdFilePath = "/AdsXML/com.apexhunt.game.xml";
constexpr std::size_t kFiftyMegabytes = 50u * 1024u * 1024u;
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kByteLimit = 256 * 1024;
constexpr int kFramesWhileHeld = 300;
constexpr int kMaxFrames = 20'000;
constexpr const char* kServedBody = "<Ads/>";
constexpr auto kHoldCap = std::chrono::seconds(60);

// The main menu with its ad layer, against a local ad server, with the ad layer's download
// limits set in the data folder's settings.
class AdServerGame {
public:
    AdServerGame(const std::string& server, double timeoutSeconds) {
        std::ofstream(dir_ / "settings.json")
            << "{\"ads.downloadTimeoutSeconds\": " << timeoutSeconds
            << ", \"ads.maxDownloadBytes\": " << kByteLimit << "}";
        scenes::GameOptions options;
        options.dataDir = dir_.path();
        options.adServer = server;
        game_ = scenes::makeGame(options);
        game_->loadSceneNow("mainmenu1");
    }

    engine::Engine& engine() { return *game_; }

    bool adFileFailed() const { return game_->log().containsSubstring("ad file http"); }

    // Steps frames, giving the download's thread real time between them, until the ad file has
    // failed or arrived, or `maxFrames` have run; returns the frames run.
    int stepUntilAdFileFails(int maxFrames) {
        int frames = 0;
        while (!adFileFailed() && !game_->log().contains(kServedBody) && frames < maxFrames) {
            game_->step();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    std::string adFileError() const {
        for (const engine::LogLine& line : game_->log().lines()) {
            if (line.level == engine::LogLevel::Error && line.text.starts_with("ad file http")) {
                return line.text;
            }
        }
        return "";
    }

    // Without the ad file the sequencer runs on its built-in lists: the rewarded placement
    // starts with Unity, where the served file would start with AdMob.
    bool onFallbackLists() const {
        auto* sequence = ads::AdsSequence::instance.get();
        if (sequence == nullptr || sequence->scenesArray.size() <= 3) {
            return false;
        }
        const auto& rewarded = sequence->scenesArray[3].rewardedScene.RewardedVideoDetails;
        return !rewarded.empty() &&
               rewarded.front() == ads::MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO;
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> game_;
};

// An ad server that takes the request and sits on its answer until the test ends.
class HeldAdFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get(kAdFilePath, [this](const httplib::Request&, httplib::Response& res) {
            gate.hold(kHoldCap);
            res.set_content(kServedBody, "text/xml");
        });
        server.start();
    }
    void TearDown() override { gate.release(); }

    HoldingGate gate;
    LocalServer server;
};

// While the ad server sits on its answer the frames go on: every step returns at once, and the
// download is still pending after hundreds of them.
TEST_F(HeldAdFileTest, TheFramesNeverWaitForTheServer) {
    AdServerGame game(server.base(), 30.0);
    game.engine().step();
    ASSERT_TRUE(gate.awaitArrival(kHoldCap)) << "the ad file was never requested";

    game.engine().runFrames(kFramesWhileHeld);
    EXPECT_FALSE(gate.released());
    EXPECT_FALSE(game.adFileFailed());
    EXPECT_FALSE(game.engine().log().contains(kServedBody));
    EXPECT_EQ(game.engine().activeSceneName(), "mainmenu1");
}

// A server that never answers is cut off by the ad layer's own time limit, long before the
// server would let go, and the game configures its ads without the file.
TEST_F(HeldAdFileTest, TheTimeLimitCutsOffAServerThatNeverAnswers) {
    AdServerGame game(server.base(), 0.5);
    const int frames = game.stepUntilAdFileFails(kMaxFrames);
    EXPECT_FALSE(gate.released()) << "the server let go before the time limit cut it off";
    EXPECT_GT(frames, 1);
    EXPECT_NE(game.adFileError().find("timed out"), std::string::npos) << game.adFileError();
    EXPECT_TRUE(game.onFallbackLists());
}

struct ServerFault {
    const char* name;
    void (*serve)(httplib::Response&, std::atomic<std::size_t>& sent);
    const char* error;  // part of the ad file's error line
};

// Promises a whole file, sends a few bytes and drops the connection.
void dropAfterAFewBytes(httplib::Response& res, std::atomic<std::size_t>& sent) {
    res.set_content_provider(100'000, "text/xml",
                             [&sent](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sent += 10;
                                 sink.write("<Ads><IDs ", 10);
                                 return false;
                             });
}

bool writeChunk(httplib::DataSink& sink, std::atomic<std::size_t>& sent) {
    static const std::string chunk(kChunk, ' ');
    if (sent >= kFiftyMegabytes || !sink.write(chunk.data(), chunk.size())) {
        return false;
    }
    sent += chunk.size();
    return true;
}

void fiftyMegabytesWithALength(httplib::Response& res, std::atomic<std::size_t>& sent) {
    res.set_content_provider(kFiftyMegabytes, "text/xml",
                             [&sent](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 return writeChunk(sink, sent);
                             });
}

void fiftyMegabytesChunked(httplib::Response& res, std::atomic<std::size_t>& sent) {
    res.set_chunked_content_provider("text/xml", [&sent](std::size_t, httplib::DataSink& sink) {
        if (!writeChunk(sink, sent)) {
            return false;
        }
        if (sent >= kFiftyMegabytes) {
            sink.done();
        }
        return true;
    });
}

const ServerFault kServerFaults[] = {
    {"DroppedConnection", dropAfterAFewBytes, "ad file http"},
    {"FiftyMegabytesWithALength", fiftyMegabytesWithALength, "larger than"},
    {"FiftyMegabytesChunked", fiftyMegabytesChunked, "larger than"},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ServerFault& c, std::ostream* out) {
    *out << c.name;
}

class AdServerFaultTest : public ::testing::TestWithParam<ServerFault> {};

TEST_P(AdServerFaultTest, TheDownloadEndsBoundedAndTheGameGoesOn) {
    const ServerFault fault = GetParam();
    std::atomic<std::size_t> sent{0};
    LocalServer server;
    server.routes().Get(kAdFilePath, [&](const httplib::Request&, httplib::Response& res) {
        fault.serve(res, sent);
    });
    server.start();
    AdServerGame game(server.base(), 30.0);
    game.stepUntilAdFileFails(kMaxFrames);

    EXPECT_NE(game.adFileError().find(fault.error), std::string::npos) << game.adFileError();
    // Cut off near the limit: never the whole 50 MB.
    EXPECT_LT(sent.load(), kFiftyMegabytes / 2);
    EXPECT_TRUE(game.onFallbackLists());
    game.engine().runFrames(60);
    EXPECT_EQ(game.engine().activeSceneName(), "mainmenu1");
}

INSTANTIATE_TEST_SUITE_P(Faults, AdServerFaultTest, ::testing::ValuesIn(kServerFaults),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
