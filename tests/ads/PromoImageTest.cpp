/*
 * Drives ads::Promo_Image against an HTTP server inside the test and checks how lists of store and
 * image links turn into cached files, numbered preference keys and a visible popup. The fixture
 * registers the image routes, starts the server, and builds the canvas, the component and its
 * popup. Tests hand over lists with receive and draw a game with show, and both step frames with
 * short sleeps while the work goes on. The position in the list ties things together: store n,
 * image n and the keys ending in n describe the same promoted game.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "ads/PngCodec.hpp"
#include "ads/Promo_Image.hpp"
#include "platform/engine/Engine.hpp"
#include "progress/PrefKeys.hpp"
#include "tests/platform/net/LocalServer.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::LocalServer;

std::string pngOf(int width, int height, std::uint8_t red) {
    engine::TextureImage image(width, height);
    // Pixels are four bytes apart, so this sets red and full opacity and leaves green and blue as
    // the constructor made them.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = red;
        image.rgba[i + 3] = 255;
    }
    auto bytes = ads::PngCodec::encodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

bool isPng(const std::filesystem::path& file) {
    auto bytes = engine::Files::readAll(file);
    // An unreadable file gives false, and the size test comes before the indexing so that a short
    // file is not read past its end. The letters follow the first signature byte, hence indexes 1
    // to 3.
    return bytes && bytes->size() > 8 && (*bytes)[1] == 'P' && (*bytes)[2] == 'N' &&
           (*bytes)[3] == 'G';
}

class PromoImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/img/beach.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngOf(4, 2, 200), "image/png");
        });
        // PNG bytes under a JPEG name, as promotion servers often serve them.
        server.routes().Get("/img/jungle.jpg", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngOf(3, 3, 90), "image/jpeg");
        });
        // This name also belongs to a file in the game's data directory, which lets a test check
        // that caching the image leaves that file alone.
        server.routes().Get("/img/LevelData.dat",
                            [](const httplib::Request&, httplib::Response& r) {
                                r.set_content(pngOf(2, 2, 10), "image/png");
                            });
        server.routes().Get("/img/prefs", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngOf(2, 2, 20), "image/png");
        });
        // The declared type says PNG but the body is plain text, so whether it is cached has to
        // depend on the bytes and not on the header.
        server.routes().Get("/img/text.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("not an image", "image/png");
        });
        // What the system decoder would take from a bare header: a 64x64 TGA, a PNM.
        server.routes().Get("/img/header.tga", [](const httplib::Request&, httplib::Response& r) {
            std::string tga(18, '\0');
            tga[2] = 2;
            tga[12] = 64;
            tga[14] = 64;
            tga[16] = 32;
            r.set_content(tga, "image/png");
        });
        server.routes().Get("/img/header.pnm", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("P6\n64 64\n255\n", "image/png");
        });
        // A 2x2 PNG whose header says 64x64.
        server.routes().Get("/img/lying.png", [](const httplib::Request&, httplib::Response& r) {
            std::string bytes = pngOf(2, 2, 30);
            // Bytes 19 and 23 are the low bytes of the big-endian width and height. Changing 2 to
            // 64 in each leaves the pixel data too short for the declared size.
            bytes[19] = 64;
            bytes[23] = 64;
            r.set_content(bytes, "image/png");
        });
        // One route serves every counted name with a single digit and adds to a shared counter, so
        // a test can tell a repeated fetch from a reused file.
        server.routes().Get(R"(/img/counted(\d).png)",
                            [this](const httplib::Request&, httplib::Response& r) {
                                ++countedFetches;
                                r.set_content(pngOf(8, 8, 60), "image/png");
                            });
        server.start();
        engine::Object& canvas = game->createObject("PromoCanvas");
        promo = &canvas.addComponent<ads::Promo_Image>();
        engine::Object& popup = game->createObject("PromoImage", &canvas);
        image = &popup.addComponent<engine::Image>();
        // The reference has to be in place before the step below, the frame in which the popup
        // gets hidden.
        promo->promoImage = engine::refTo(image);
        game->step();  // the popup's first frame: published and hidden
    }

    std::string link(const std::string& path) { return server.base() + "img/" + path; }

    // Gives image i the store link ending in app followed by i, then steps until no sequence is
    // running. The sleeps let the network side progress between frames and bound the wait at four
    // seconds or somewhat more. A wait that runs out does not fail by itself; the checks after it
    // do.
    void receive(const std::vector<std::string>& images) {
        std::vector<std::string> stores;
        for (std::size_t i = 0; i < images.size(); ++i) {
            stores.push_back("https://store.example/app" + std::to_string(i));
        }
        promo->PromoLinks(stores, images);
        for (int frame = 0; frame < 20000 && game->runningSequences() > 0; ++frame) {
            game->step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // The chosen image is decoded off the main thread: frames go on until it shows or not.
    void show() {
        // Starts the draw and waits on revealing(), not on downloads, so a test that needs a
        // cached file calls receive first.
        promo->showPopUp();
        for (int frame = 0; frame < 20000 && promo->revealing(); ++frame) {
            game->step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        game->step();
    }

    // An index without a cached file reads as an empty string, which is how tests recognise a
    // skipped or evicted image.
    std::string imageName(int n) {
        return game->prefs().getString(keys::numbered(keys::ImageNamePrefix, n));
    }

    // Atomic because the route handler runs on a server thread while the test reads it. It is
    // declared before the server, so it is destroyed after it and a late request still finds it
    // alive.
    std::atomic<int> countedFetches = 0;
    LocalServer server;
    testing_support::TestEngine game;
    ads::Promo_Image* promo = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(PromoImageTest, CachesEveryImageAsPngUnderItsLinkName) {
    receive({link("beach.png"), link("jungle.jpg")});
    EXPECT_EQ(ads::Promo_Image::ins.get(), promo);
    EXPECT_EQ(imageName(0), "beach.png");
    EXPECT_EQ(imageName(1), "jungle.jpg");
    auto folder = game->files().dataDir() / ads::Promo_Image::kCacheFolder;
    EXPECT_TRUE(isPng(folder / "beach.png"));
    EXPECT_TRUE(isPng(folder / "jungle.jpg")) << "a JPEG name holds PNG bytes";
    EXPECT_EQ(game->prefs().getString("imgLink1"), link("jungle.jpg"));
    EXPECT_EQ(game->prefs().getString("storeLink0"), "https://store.example/app0");
    EXPECT_TRUE(game->log().contains("image "));
}

TEST_F(PromoImageTest, FailedDownloadsAndNonImagesAreSkipped) {
    // A failed entry does not shift the ones after it: the third link keeps index 2 although
    // indexes 0 and 1 stay empty.
    receive({link("missing.png"), link("text.png"), link("beach.png")});
    EXPECT_EQ(imageName(0), "");
    EXPECT_EQ(imageName(1), "");
    EXPECT_EQ(imageName(2), "beach.png");
}

TEST_F(PromoImageTest, OnlyWholePngAndJpegImagesAreCached) {
    receive({link("header.tga"), link("header.pnm"), link("lying.png"), link("beach.png")});
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(imageName(n), "") << n;
    }
    EXPECT_EQ(imageName(3), "beach.png");
    auto folder = game->files().dataDir() / ads::Promo_Image::kCacheFolder;
    for (const char* name : {"header.tga", "header.pnm", "lying.png"}) {
        // A refusal has to show in both places, with no name stored for the index and no file left
        // in the folder.
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
}

TEST_F(PromoImageTest, ALinkIsFetchedOnceAndLaterListsQueueBehind) {
    // No frame is stepped between the two lists, so the second arrives while the first is still
    // pending, and receive then waits for both. Index 0 keeps counted1.png although the second
    // list names counted2.png there, while the new index 2 takes counted2.png.
    promo->PromoLinks({"https://s/0", "https://s/1"}, {link("counted1.png"), link("counted1.png")});
    receive({link("counted2.png"), link("counted1.png"), link("counted2.png")});
    EXPECT_EQ(countedFetches.load(), 2) << "counted1 once, counted2 once";
    EXPECT_EQ(imageName(0), "counted1.png") << "an index keeps its first file";
    EXPECT_EQ(imageName(1), "counted1.png");
    EXPECT_EQ(imageName(2), "counted2.png") << "a link fetched before serves a new index";
}

TEST_F(PromoImageTest, TheCacheKeepsWithinItsFileCountOldestOut) {
    // With room for two files, storing the third pushes out counted1.png, the oldest. Its index
    // has to be cleared too, or it would go on naming a file that is gone.
    game->settings().set("ads.promoCacheMaxFiles", 2);
    receive({link("counted1.png"), link("counted2.png"), link("counted3.png")});
    auto folder = game->files().dataDir() / ads::Promo_Image::kCacheFolder;
    EXPECT_FALSE(std::filesystem::exists(folder / "counted1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "counted2.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "counted3.png"));
    EXPECT_EQ(imageName(0), "") << "an evicted file's index may be cached again later";
    EXPECT_EQ(imageName(2), "counted3.png");
}

TEST_F(PromoImageTest, TheCacheKeepsWithinItsByteBudget) {
    // The counted routes serve exactly these pixels, so the three files have equal size and the
    // budget holds two of them. The sum may be lower, but the newest image has to be present.
    const auto onePng = pngOf(8, 8, 60).size();
    game->settings().set("ads.promoCacheMaxBytes", static_cast<long long>(onePng * 2));
    receive({link("counted1.png"), link("counted2.png"), link("counted3.png")});
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game->files().dataDir() /
                                                                 ads::Promo_Image::kCacheFolder)) {
        bytes += entry.file_size();
    }
    EXPECT_LE(bytes, onePng * 2);
    EXPECT_EQ(imageName(2), "counted3.png");
}

TEST_F(PromoImageTest, HostileNamesStayInsideTheCacheFolder) {
    const std::string saveFile = "save bytes";
    engine::Files::writeAtomic(game->files().resolve("LevelData.dat"), saveFile);
    // The last link ends in ../../prefs once its encoded slashes are decoded, and a path built
    // from that would leave the cache folder. The first two names match the save file and the stem
    // of the preference file, so those are checked for being intact afterwards.
    receive({link("LevelData.dat"), link("prefs"), server.base() + "img/..%2F..%2Fprefs"});
    EXPECT_EQ(engine::Files::readText(game->files().resolve("LevelData.dat")), saveFile);
    EXPECT_TRUE(std::filesystem::exists(game->files().resolve("prefs.db")));
    EXPECT_EQ(game->prefs().getString("imgLink1"), link("prefs")) << "prefs still work";
    auto folder = game->files().dataDir() / ads::Promo_Image::kCacheFolder;
    EXPECT_TRUE(isPng(folder / "LevelData.dat"));
    EXPECT_TRUE(isPng(folder / "prefs"));
}

TEST_F(PromoImageTest, KnownIndexKeepsItsFirstFile) {
    // Index 0 is taken before the list arrives, though no file called old.png exists. The stored
    // name alone is enough to keep beach.png from being cached.
    game->prefs().setString("ImageName_0", "old.png");
    receive({link("beach.png")});
    EXPECT_EQ(imageName(0), "old.png");
    EXPECT_FALSE(std::filesystem::exists(game->files().dataDir() / "promo" / "beach.png"));
}

TEST_F(PromoImageTest, ShowsADrawnGameWithItsImageAndPressOpensItsStore) {
    receive({link("beach.png")});
    show();
    ASSERT_TRUE(image->object().activeSelf());
    EXPECT_EQ(image->pixelWidth, 4);
    EXPECT_EQ(image->pixelHeight, 2);
    // The argument has no effect on what opens: the link comes from the drawn game, here index 0.
    // A press also sets that game's click key to 1 and hides the popup.
    promo->playLink("ignored");
    EXPECT_EQ(game->app().openedLinks(), (std::vector<std::string>{"https://store.example/app0"}));
    EXPECT_EQ(game->prefs().getInt("Imageclick_0"), 1);
    EXPECT_FALSE(image->object().activeSelf());
}

// Decoding an image of up to 1024 px a side takes longer than a frame: showPopUp hands it to
// another thread and the popup shows once it is decoded. Hidden meanwhile, it stays hidden.
TEST_F(PromoImageTest, TheChosenImageIsDecodedOffTheFrameAndAHiddenPopupStaysHidden) {
    receive({link("beach.png")});
    promo->showPopUp();
    EXPECT_TRUE(promo->revealing());
    EXPECT_FALSE(image->object().activeSelf()) << "nothing is decoded in the caller's frame";
    // Hides the popup while the decode is still pending. The loop lets that decode finish, which
    // must not bring the popup back, and the later show proves that hiding did not block further
    // showings.
    promo->destroyPopUp();
    for (int frame = 0; frame < 20000 && promo->revealing(); ++frame) {
        game->step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(image->object().activeSelf());
    show();
    EXPECT_TRUE(image->object().activeSelf());
    EXPECT_EQ(image->pixelWidth, 4);
}

TEST_F(PromoImageTest, PressedGamesAreRedrawnUntilClickedReachesTheCount) {
    receive({link("beach.png"), link("jungle.jpg"), link("beach.png")});
    // With all three games marked as pressed, each draw lands on a pressed one. clicked then goes
    // 1, 2, 3 with one log line each, and at 3, the number of games, drawing ends with nothing
    // shown. The next showing starts at that count, so it draws once and ends at 4.
    for (int n = 0; n < 3; ++n) {
        game->prefs().setInt(keys::numbered(keys::ImageClickPrefix, n), 1);
    }
    // Cleared so that the count below covers just the lines of this showing.
    game->log().clear();
    show();
    EXPECT_EQ(promo->clicked, 3);
    EXPECT_EQ(game->log().count("Clicked"), 3u);
    EXPECT_FALSE(image->object().activeSelf());
    show();
    EXPECT_EQ(promo->clicked, 4) << "later showings draw once";
}

TEST_F(PromoImageTest, NothingShowsWithoutListsOrWithoutACachedFile) {
    show();
    EXPECT_FALSE(image->object().activeSelf());
    // The server has no route for this image. show does not wait for the download, but the outcome
    // is the same whether it has failed by then or not: there is no file to display.
    promo->PromoLinks({"https://store.example/a"}, {link("missing.png")});
    show();
    EXPECT_FALSE(image->object().activeSelf());
}

struct LinkCase {
    const char* store;
    bool opened;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PromoStoreLinkTest : public PromoImageTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PromoStoreLinkTest, OnlyWebAndStoreLinksOpen) {
    promo->PromoLinks({GetParam().store}, {link("beach.png")});
    // Nothing has been drawn yet, so the press applies to index 0. The click is counted for
    // refused links as well, which is why the last check does not depend on the case.
    promo->playLink("");
    EXPECT_EQ(game->app().openedLinks().size(), GetParam().opened ? 1u : 0u) << GetParam().store;
    EXPECT_EQ(game->prefs().getInt("Imageclick_0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PromoStoreLinkTest,
                         ::testing::Values(LinkCase{"https://play.example/x", true},
                                           LinkCase{"market://details?id=a", true},
                                           LinkCase{"HTTP://a.example/", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"-x --help", false}));

}  // namespace
