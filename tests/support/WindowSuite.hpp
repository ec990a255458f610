#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/window/Window.hpp"
#include "tests/support/XvfbDisplay.hpp"

namespace testing_support {

// A suite of window tests on one private Xvfb, started for the suite: each test opens its own
// window, and skips when Xvfb is not installed.
class WindowSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = XvfbDisplay::startForTests(); }
    static void TearDownTestSuite() { display_.reset(); }

    // False (and the test skipped) without Xvfb.
    bool openWindow() {
        if (!display_) {
            [] { GTEST_SKIP() << "Xvfb is not installed"; }();
            return false;
        }
        window_ = std::make_unique<window::Window>();
        return true;
    }

    static inline std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<window::Window> window_;
};

}  // namespace testing_support
