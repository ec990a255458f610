// Applying a hostile ad file: 8,000 "IDs" elements (about 3.6 MB, under the download limit),
// each with promotion links, served from 127.0.0.1 to the first scene as a run starts. Figures:
// the slowest frame while the file is applied (headless, and in a 1280x720 window when there is
// a display), the most descriptors the process held meanwhile, and its peak memory. Beside each
// slowest frame stands the slowest of the same scene's frames before the file arrived: in the
// window under Xvfb (software rendering) the menu's own frames already cost most of a frame, so
// the game's own step in those frames, without the drawing, is reported too. The window shows
// the menu as a player meets it, with the ad overlay: once at a first launch, under the consent
// panel, and once as a player who has agreed, who sees the banner and the promotion popup come
// up as the file is applied.

#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "ads/PngCodec.hpp"
#include "ads/Promo_Image.hpp"
#include "bench/Figure.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/net/Download.hpp"
#include "platform/window/AdOverlay.hpp"
#include "platform/window/Renderer.hpp"
#include "platform/window/Window.hpp"
#include "progress/PrefKeys.hpp"
#include "scenes/Game.hpp"
#include "tests/platform/net/LocalServer.hpp"
#include "tests/support/OpenDescriptors.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using testing_support::openDescriptors;

constexpr double kFrameBudgetMs = 16.7;
constexpr int kElements = 8000;
constexpr int kAppliedElements = 16;  // the default of "ads.maxIdsElements"
constexpr int kWarmFrames = 30;       // the menu built, textures uploaded, before the file comes
constexpr int kBaselineFrames = 40;   // then the scene's own frames, to compare with
constexpr int kMaxFrames = 5000;
constexpr double kDescriptorBudget = 48;  // "a few dozen"

std::string hostileAdFile() {
    std::string text = "<?xml version=\"1.0\"?><Ads>";
    for (int n = 0; n < kElements; ++n) {
        const std::string id = std::to_string(n);
        text += "<IDs storeLink=\"https://store.test/" + id + "a,https://store.test/" + id +
                "b\" imgLinks=\"promo/" + id + "a.png,promo/" + id +
                "b.png\" MainMenu=\"ADMOBINTERSTITIAL,UNITYADS\" OnSuccess=\"UNITYADS\""
                " OnFailure=\"APPLOVININTERSTITIAL\" LoadingScene1=\"ADMOBINTERSTITIAL\""
                " onReward=\"ADMOBREWARDEDVIDEO\" onNative=\"AdmobNative\""
                " AdmobInterstitialAdUnitID=\"int-" +
                id +
                "\" AdmobRewardedVideoAdUnitID=\"rew\" AdmobBannerAdUnitID=\"ban\""
                " AdmobNativeAdUnitID=\"nat\" AdmobAppID=\"app\" ApplovinID=\"lovin\""
                " UnityadsAppID=\"unity\"/>";
    }
    return text + "</Ads>";
}

std::string promoPng() {
    engine::TextureImage image(256, 256);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        image.rgba[i] = static_cast<std::uint8_t>(i * 13);
    }
    auto bytes = ads::PngCodec::encodePng(image);
    return {bytes.begin(), bytes.end()};
}

// Peak resident memory since the last reset, in MB.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The ad-file server: it holds the file back until the game's first frames are over, so that
// what is measured is the file being applied, not the scene being built.
class HostileServer {
public:
    HostileServer() : file_(hostileAdFile()), png_(promoPng()) {
        server_.routes().Get("/AdsXML/com.apexhunt.game.xml", [this](const httplib::Request&,
                                                                     httplib::Response& res) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!open_ && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            res.set_content(file_, "application/xml");
        });
        server_.routes().Get(R"(/promo/(\d+)[ab]\.png)",
                             [this](const httplib::Request&, httplib::Response& res) {
                                 res.set_content(png_, "image/png");
                             });
        server_.start();
    }
    std::string base() const { return server_.base(); }
    void open() { open_ = true; }
    std::size_t fileBytes() const { return file_.size(); }

private:
    std::string file_;
    std::string png_;
    std::atomic<bool> open_ = false;
    testing_support::LocalServer server_;
};

struct Measured {
    double slowestBeforeMs = 0.0;  // the same scene's frames before the file arrives
    double slowestMs = 0.0;
    double slowestUpdateMs = 0.0;  // of those frames, the game's own step without the drawing
    std::size_t mostDescriptors = 0;
    double peakMb = 0.0;
};

// A player who has agreed meets the popup with a cached image once the file is applied.
bool popupUp() {
    const ads::Promo_Image* promo = ads::Promo_Image::ins.get();
    return promo != nullptr && promo->promoImage &&
           promo->promoImage->object().activeInHierarchy() && !promo->promoImage->pixels.empty();
}

bool applied(engine::Engine& game, bool consentGiven) {
    if (consentGiven && !popupUp()) {
        return false;
    }
    auto& prefs = game.prefs();
    return prefs.getString(keys::numbered(keys::AdIdPrefix, 0)) ==
               "int-" + std::to_string(kAppliedElements - 1) &&
           !prefs.getString(keys::numbered(keys::ImageNamePrefix, 0)).empty() &&
           !prefs.getString(keys::numbered(keys::ImageNamePrefix, 1)).empty() &&
           net::Download::inFlight() == 0 && game.runningSequences() == 0;
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs the first scene against the hostile server: a frame as a player gets it is the game's
// step, then `draw` (nothing headless).
Measured measure(engine::Engine& game, HostileServer& server, bool consentGiven,
                 const std::function<void()>& draw) {
    double updateMs = 0.0;
    auto timed = [&] {
        return millisecondsOf([&] {
            updateMs = millisecondsOf([&game] { game.step(); });
            draw();
        });
    };
    game.loadSceneNow("mainmenu1");
    Measured m;
    for (int i = 0; i < kWarmFrames + kBaselineFrames; ++i) {
        const double ms = timed();
        if (i >= kWarmFrames) {
            m.slowestBeforeMs = std::max(m.slowestBeforeMs, ms);
        }
    }
    resetPeakResident();
    server.open();
    for (int i = 0; i < kMaxFrames && !applied(game, consentGiven); ++i) {
        m.slowestMs = std::max(m.slowestMs, timed());
        m.slowestUpdateMs = std::max(m.slowestUpdateMs, updateMs);
        m.mostDescriptors = std::max(m.mostDescriptors, openDescriptors());
        // The downloads run in real time; the headless frames do not wait for the clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!applied(game, consentGiven)) {
        throw std::runtime_error("the ad file was not applied within " +
                                 std::to_string(kMaxFrames) + " frames");
    }
    m.peakMb = peakResidentMb();
    return m;
}

std::unique_ptr<engine::Engine> gameFor(const HostileServer& server,
                                        const testing_support::TempDir& dir,
                                        bool consentGiven = false) {
    if (consentGiven) {
        engine::Log log;
        engine::Preferences(dir / "prefs.db", log).setInt(keys::Policy, keys::PolicyAgreed);
    }
    scenes::GameOptions options;
    options.dataDir = dir.path();
    options.adServer = server.base();
    return scenes::makeGame(options);
}

std::vector<bench::Figure> adFileFigures() {
    std::vector<bench::Figure> figures;
    {
        HostileServer server;
        testing_support::TempDir dir;
        auto game = gameFor(server, dir);
        std::fprintf(stderr, "ad file of %d elements, %zu bytes\n", kElements, server.fileBytes());
        Measured m = measure(*game, server, false, [] {});
        figures.push_back({"adfile_apply_slowest_frame", m.slowestMs, "ms", kFrameBudgetMs});
        figures.push_back({"adfile_menu_slowest_frame", m.slowestBeforeMs, "ms", kFrameBudgetMs});
        figures.push_back({"adfile_apply_open_fds", static_cast<double>(m.mostDescriptors),
                           "descriptors", kDescriptorBudget});
        figures.push_back({"adfile_apply_peak_rss", m.peakMb, "MB", 0.0});
    }
    if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == '\0') {
        std::fprintf(stderr, "adfile_apply_slowest_frame_window skipped: no display\n");
        return figures;
    }
    for (const bool consentGiven : {false, true}) {
        const std::string suffix = consentGiven ? "_window_agreed" : "_window";
        HostileServer server;
        testing_support::TempDir dir;
        window::Window win(window::WindowOptions{
            .title = "Apex Hunt bench", .width = 1280, .height = 720, .vsync = false});
        window::RendererOptions look;
        look.assetDir = scenes::defaultAssetDir();
        window::Renderer renderer(win.gl(), look);
        auto game = gameFor(server, dir, consentGiven);
        window::AdOverlay::install(*game);
        Measured m = measure(*game, server, consentGiven, [&] {
            renderer.render(*game, win.drawableSize());
            win.swap();
        });
        figures.push_back(
            {"adfile_apply_slowest_frame" + suffix, m.slowestMs, "ms", kFrameBudgetMs});
        figures.push_back(
            {"adfile_menu_slowest_frame" + suffix, m.slowestBeforeMs, "ms", kFrameBudgetMs});
        figures.push_back(
            {"adfile_apply_slowest_update" + suffix, m.slowestUpdateMs, "ms", kFrameBudgetMs});
        figures.push_back({"adfile_apply_open_fds" + suffix, static_cast<double>(m.mostDescriptors),
                           "descriptors", kDescriptorBudget});
    }
    return figures;
}

bench::Register registered{"adfile", adFileFigures};

}  // namespace
