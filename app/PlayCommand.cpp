/*
 * Adds the "play" subcommand, which runs the game in a window. Parsing only fills a PlayOptions
 * and stores a closure in the caller's `run`; the work starts when that closure is called. It then
 * checks the options, the level table and the scene before a window is opened, so a usage mistake
 * ends with kExitUsage and a line on stderr. After that it builds the session settings, runs the
 * session to its end and turns its result, together with the state of the saves, into the exit
 * code.
 */
#include <cstdio>
#include <memory>
#include <optional>

#include "app/Commands.hpp"
#include "platform/net/CurlLibrary.hpp"
#include "platform/window/PlaySession.hpp"
#include "progress/PrefKeys.hpp"

namespace app {
namespace {

constexpr const char* kFirstScene = "mainmenu1";
constexpr const char* kLevelScene = "GamePlay";
constexpr double kFramesPerSecondWithoutVsync = 60.0;

struct PlayOptions {
    std::string scene;
    int level = 0;
    // Set by the parser when --level appears, so that an explicit `--level 0` is still checked
    // against the table instead of passing for an absent option.
    bool levelGiven = false;
    std::string screenshot;
    // 0 means that --frames was not given: the option itself accepts nothing below 1.
    std::uint64_t frames = 0;
    bool noVsync = false;
    bool stats = false;
};

// The scene to open: the one asked for, the level scene for --level, else the main menu.
std::string startScene(const PlayOptions& play) {
    if (!play.scene.empty()) {
        return play.scene;
    }
    return play.levelGiven ? kLevelScene : kFirstScene;
}

// Closing the window and reaching the frame count both count as success; only a screenshot that
// could not be written gives kExitFailure.
int exitCodeOf(window::PlayResult result, const PlayOptions& play) {
    switch (result) {
        case window::PlayResult::ScreenshotWritten:
            std::printf("wrote %s\n", play.screenshot.c_str());
            return kExitOk;
        case window::PlayResult::ScreenshotFailed:
            std::fprintf(stderr, "apexhunt: cannot write the screenshot %s\n",
                         play.screenshot.c_str());
            return kExitFailure;
        case window::PlayResult::Quit:
        case window::PlayResult::FramesDone:
            break;
    }
    return kExitOk;
}

int runPlay(const CommonOptions& common, const PlayOptions& play) {
    if (!play.screenshot.empty() && play.frames == 0) {
        std::fprintf(stderr, "apexhunt: --screenshot needs --frames N (the frame to write)\n");
        return kExitUsage;
    }
    window::Window::prepareProcess();  // before the game starts its threads
    scenes::GameOptions options = common.gameOptions();
    options.headless = false;
    std::unique_ptr<engine::Engine> game;
    try {
        game = scenes::makeGame(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "apexhunt: %s\n", e.what());
        return kExitUsage;
    }
    // Read even without --level, so an unreadable level table ends the command before any scene is
    // opened.
    const std::optional<int> levelCount = levelTableSize(*game);
    if (!levelCount) {
        return kExitUsage;
    }
    if (play.levelGiven && !checkLevel("--level", play.level, *levelCount)) {
        return kExitUsage;
    }
    const std::string scene = startScene(play);
    if (!game->hasScene(scene)) {
        std::fprintf(stderr, "apexhunt: no scene named \"%s\"\n", scene.c_str());
        return kExitUsage;
    }
    if (play.levelGiven) {
        // What the level select grid hands to the level scene.
        game->prefs().setInt(keys::CurrentLevel, play.level);
        game->prefs().setInt(keys::Complete, play.level);
    }

    window::PlaySessionOptions session;
    session.window = {.title = "Apex Hunt", .width = 1280, .height = 720, .vsync = !play.noVsync};
    session.look.assetDir = options.assetDir.empty() ? scenes::defaultAssetDir() : options.assetDir;
    session.look.programCache = game->config().dataDir / "programs";
    session.loop.frames = play.frames;
    if (play.screenshot.empty()) {
        session.framesPerSecondWithoutVsync = kFramesPerSecondWithoutVsync;
    } else {
        session.loop.screenshot = play.screenshot;
        session.loop.fixedFrameTime = true;
        session.loop.pauseWhenInactive = false;  // a screenshot run has no player to leave
    }
    session.firstScene = scene;
    // Downloads load curl only once the first frame is up (see CurlLibrary::Hold).
    net::CurlLibrary::Hold curlHold;
    session.loop.afterFirstFrame = [&curlHold] { curlHold.release(); };
    game->app().setLinkOpener(engine::Application::openWithSystem);
    // Filled inside the try block but used after it, hence the optional. Being declared after
    // `game` and `curlHold`, the session is destroyed before both, and it refers to both.
    std::optional<window::PlaySession> running;
    try {
        running.emplace(*game, session);
    } catch (const window::WindowError& e) {
        std::fprintf(stderr, "apexhunt: %s (try `apexhunt sim` without a display)\n", e.what());
        return kExitFailure;
    }
    window::PlayResult result = running->run();
    if (play.stats) {
        const window::FrameStats& s = running->loop().stats();
        const window::Window& window = running->window();
        std::printf("frames: %llu at %dx%d on %s (vsync %s); mean frame %.2f ms, slowest %.2f ms\n",
                    static_cast<unsigned long long>(s.count()), window.drawableSize().x,
                    window.drawableSize().y, window.rendererName().c_str(),
                    window.vsync() ? "on" : "off", s.meanSeconds() * 1000.0,
                    s.worstSeconds() * 1000.0);
        std::fflush(stdout);  // out as soon as the loop ends, not when the process does
    }
    // exitCodeOf runs first, so its screenshot message is printed before the saves are judged.
    // Failed saves take precedence: a run that would have returned 0 or 1 then returns 3.
    return exitAfterSaves(*game, exitCodeOf(result, play));
}

}  // namespace

void addPlayCommand(CLI::App& app, const CommonOptions& common, CommandRun& run) {
    // The parser writes into these fields after this function has returned, so the options live on
    // the heap, shared by the callbacks that use them.
    auto play = std::make_shared<PlayOptions>();
    CLI::App* cmd = app.add_subcommand("play", "Play the game in a 1280x720 window");
    auto* sceneOption =
        cmd->add_option("--scene", play->scene, "Scene to start in (default: mainmenu1)");
    // Giving both --level and --scene is a parse error, so startScene never has to choose between
    // them.
    cmd->add_option("--level", play->level, "Start straight in this level of the level table")
        ->excludes(sceneOption)
        ->each([play](const std::string&) { play->levelGiven = true; });
    cmd->add_option("--screenshot", play->screenshot,
                    "Write frame --frames as a PNG to this file and exit");
    cmd->add_option("--frames", play->frames,
                    "Stop after this many frames, 1 to 10^9 (with --screenshot: the one to write)")
        ->check(CLI::Range(std::uint64_t{1}, kMaxFrames));
    cmd->add_flag("--stats", play->stats,
                  "At the end, print how long frames took to update and draw (before vsync)");
    cmd->add_flag("--no-vsync", play->noVsync,
                  "Draw as fast as possible instead of at the display's rate");
    // `common` and `run` are captured by reference and must outlive the parse, and `common` the
    // run as well; `play` is kept alive by the copied pointer.
    cmd->callback(
        [&common, play, &run] { run = [&common, play] { return runPlay(common, *play); }; });
}

}  // namespace app
