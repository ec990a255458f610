#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/levelplay/LevelScene.hpp"
#include "tests/support/allocations/AllocationCount.hpp"

namespace {

using levelplay_test::LevelScene;

// The count the test below expects to stay at zero does see allocations.
TEST(SteadyFrame, TheCountSeesEveryAllocation) {
    if (!testing_support::allocationsCounted()) {
        GTEST_SKIP() << "this build leaves the heap to its sanitizer";
    }
    std::unique_ptr<std::string> kept;
    const long long counted = testing_support::allocationsDuring([&] {
        kept = std::make_unique<std::string>(100, 'x');  // the string and its characters
    });
    EXPECT_EQ(counted, 2);
}

// Once a level has settled, its frames take nothing from the heap: a frame must never wait on
// the allocator. The crowd level, the most people and bikes of all, with its props lying still
// and its people walking, pausing and walking on.
TEST(SteadyFrame, ASettledLevelsFramesAllocateNothing) {
    if (!testing_support::allocationsCounted()) {
        GTEST_SKIP() << "this build leaves the heap to its sanitizer";
    }
    LevelScene crowd(23);
    crowd.stepSeconds(3.0);
    EXPECT_EQ(testing_support::allocationsDuring([&] { crowd.stepSeconds(5.0); }), 0);
}

}  // namespace
