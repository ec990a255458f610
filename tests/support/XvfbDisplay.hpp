#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// A private X server for the tests that open windows: Xvfb on a display number it picks itself,
// stopped with the object. The tests point DISPLAY at it, so they never touch the desktop they run
// on.
class XvfbDisplay {
public:
    // The Xvfb program on PATH, if installed.
    static std::optional<std::string> findBinary();
    // A server for a test suite, with DISPLAY pointed at it and SDL told to use X11; none when
    // Xvfb is not installed (the suite then skips its tests).
    static std::unique_ptr<XvfbDisplay> startForTests();

    // Starts the server; throws std::runtime_error if it does not come up.
    explicit XvfbDisplay(const std::string& binary);
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay();

    const std::string& name() const { return name_; }  // ":NN"

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testing_support
