#include <gtest/gtest.h>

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
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = red;
        image.rgba[i + 3] = 255;
    }
    auto bytes = ads::PngCodec::encodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

bool isPng(const std::filesystem::path& file) {
    auto bytes = engine::Files::readAll(file);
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
        server.routes().Get("/img/LevelData.dat",
                            [](const httplib::Request&, httplib::Response& r) {
                                r.set_content(pngOf(2, 2, 10), "image/png");
                            });
        server.routes().Get("/img/prefs", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(pngOf(2, 2, 20), "image/png");
        });
        server.routes().Get("/img/text.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("not an image", "image/png");
        });
        server.start();
        engine::Object& canvas = game->createObject("PromoCanvas");
        promo = &canvas.addComponent<ads::Promo_Image>();
        engine::Object& popup = game->createObject("PromoImage", &canvas);
        image = &popup.addComponent<engine::Image>();
        promo->promoImage = engine::refTo(image);
        game->step();  // the popup's first frame: published and hidden
    }

    std::string link(const std::string& path) { return server.base() + "img/" + path; }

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

    std::string imageName(int n) {
        return game->prefs().getString(keys::numbered(keys::ImageNamePrefix, n));
    }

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
    receive({link("missing.png"), link("text.png"), link("beach.png")});
    EXPECT_EQ(imageName(0), "");
    EXPECT_EQ(imageName(1), "");
    EXPECT_EQ(imageName(2), "beach.png");
}

TEST_F(PromoImageTest, HostileNamesStayInsideTheCacheFolder) {
    const std::string saveFile = "save bytes";
    engine::Files::writeAtomic(game->files().resolve("LevelData.dat"), saveFile);
    receive({link("LevelData.dat"), link("prefs"), server.base() + "img/..%2F..%2Fprefs"});
    EXPECT_EQ(engine::Files::readText(game->files().resolve("LevelData.dat")), saveFile);
    EXPECT_TRUE(std::filesystem::exists(game->files().resolve("prefs.db")));
    EXPECT_EQ(game->prefs().getString("imgLink1"), link("prefs")) << "prefs still work";
    auto folder = game->files().dataDir() / ads::Promo_Image::kCacheFolder;
    EXPECT_TRUE(isPng(folder / "LevelData.dat"));
    EXPECT_TRUE(isPng(folder / "prefs"));
}

TEST_F(PromoImageTest, KnownIndexKeepsItsFirstFile) {
    game->prefs().setString("ImageName_0", "old.png");
    receive({link("beach.png")});
    EXPECT_EQ(imageName(0), "old.png");
    EXPECT_FALSE(std::filesystem::exists(game->files().dataDir() / "promo" / "beach.png"));
}

TEST_F(PromoImageTest, ShowsADrawnGameWithItsImageAndPressOpensItsStore) {
    receive({link("beach.png")});
    promo->showPopUp();
    ASSERT_TRUE(image->object().activeSelf());
    EXPECT_EQ(image->pixelWidth, 4);
    EXPECT_EQ(image->pixelHeight, 2);
    promo->playLink("ignored");
    EXPECT_EQ(game->app().openedLinks(), (std::vector<std::string>{"https://store.example/app0"}));
    EXPECT_EQ(game->prefs().getInt("Imageclick_0"), 1);
    EXPECT_FALSE(image->object().activeSelf());
}

TEST_F(PromoImageTest, PressedGamesAreRedrawnUntilClickedReachesTheCount) {
    receive({link("beach.png"), link("jungle.jpg"), link("beach.png")});
    for (int n = 0; n < 3; ++n) {
        game->prefs().setInt(keys::numbered(keys::ImageClickPrefix, n), 1);
    }
    game->log().clear();
    promo->showPopUp();
    EXPECT_EQ(promo->clicked, 3);
    EXPECT_EQ(game->log().count("Clicked"), 3u);
    EXPECT_FALSE(image->object().activeSelf());
    promo->showPopUp();
    EXPECT_EQ(promo->clicked, 4) << "later showings draw once";
}

TEST_F(PromoImageTest, NothingShowsWithoutListsOrWithoutACachedFile) {
    promo->showPopUp();
    EXPECT_FALSE(image->object().activeSelf());
    promo->PromoLinks({"https://store.example/a"}, {link("missing.png")});
    promo->showPopUp();
    EXPECT_FALSE(image->object().activeSelf());
}

struct LinkCase {
    const char* store;
    bool opened;
};

class PromoStoreLinkTest : public PromoImageTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PromoStoreLinkTest, OnlyWebAndStoreLinksOpen) {
    promo->PromoLinks({GetParam().store}, {link("beach.png")});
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
