#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

// The app around the game: its package identifier, links handed to the system, quitting and the
// screen orientation.
class Application {
public:
    using LinkOpener = std::function<void(const std::string&)>;

    explicit Application(std::string packageId = "com.apexhunt.game")
        : packageId_(std::move(packageId)) {}

    const std::string& packageId() const { return packageId_; }
    void setPackageId(std::string id) { packageId_ = std::move(id); }

    // Records the link and hands it to the opener (none headless; the window passes it to
    // xdg-open as one argument).
    void openLink(const std::string& url);
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    std::vector<std::string> openedLinks() const;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }

    // Opens a link in the desktop's browser without a shell: xdg-open gets it as its one argument.
    static void openWithSystem(const std::string& url);

private:
    std::string packageId_;
    LinkOpener opener_;
    mutable std::mutex mutex_;
    std::vector<std::string> openedLinks_;
    bool quitRequested_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
};

}  // namespace engine
