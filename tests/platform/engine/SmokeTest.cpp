/*
 * Steps a fresh engine once and expects one counted frame.
 */
#include <gtest/gtest.h>
#include "tests/support/TestEngine.hpp"
TEST(Smoke, Builds) { testing_support::TestEngine e; e->step(); EXPECT_EQ(e->time().frameCount(), 1u); }
