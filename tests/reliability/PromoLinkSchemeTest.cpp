#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Files.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "tests/platform/net/LocalServer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

constexpr int kMaxFrames = 20'000;

// An ad file from a web server names its promotion images; one of them is a file on the
// player's own device. Only images from the web may be fetched: a remote file must never make
// the game read local files into its cache.
TEST(PromoLinkScheme, ARemoteAdFileCannotMakeTheGameReadALocalFile) {
    const std::filesystem::path local =
        std::filesystem::absolute(scenes::defaultAssetDir() / "ads" / "promo" / "beach_run.png");
    auto png = engine::Files::readText(local);
    ASSERT_TRUE(png.has_value()) << local;

    testing_support::LocalServer server;
    server.routes().Get("/promo/served.png",
                        [&png](const httplib::Request&, httplib::Response& res) {
                            res.set_content(*png, "image/png");
                        });
    server.routes().Get(
        "/AdsXML/com.apexhunt.game.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<Ads><IDs storeLink=\"https://a.test/1,https://a.test/2\""
                " imgLinks=\"file://" +
                    local.string() + "," + server.base() + "promo/served.png\"/></Ads>",
                "text/xml");
        });
    server.start();

    testing_support::TempDir dir;
    scenes::GameOptions options;
    options.dataDir = dir.path();
    options.adServer = server.base();
    auto game = scenes::makeGame(options);
    game->loadSceneNow("mainmenu1");
    const std::string servedKey = keys::numbered(keys::ImageNamePrefix, 1);
    // The images are fetched in order, so once the second is cached the first has been dealt
    // with.
    for (int frame = 0; frame < kMaxFrames && game->prefs().getString(servedKey).empty(); ++frame) {
        game->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(game->prefs().getString(servedKey), "served.png");
    EXPECT_EQ(game->prefs().getString(keys::numbered(keys::ImageNamePrefix, 0)), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "promo" / "beach_run.png"));
}

}  // namespace
