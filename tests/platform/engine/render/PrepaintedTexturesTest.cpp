/*
 * Checks a store that paints a listed set of textures ahead of need and hands a picture over once.
 * The tests build the store from a list of names, take pictures out of it and look at the names
 * still untaken. The direct painter serves as the reference, so a picture made ahead must match
 * one painted on the spot, byte for byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/render/PrepaintedTextures.hpp"
#include "platform/engine/render/ProceduralTextures.hpp"

namespace {

using engine::PrepaintedTextures;
using engine::ProceduralTextures;

TEST(PrepaintedTextures, HandsEachListedTextureOverOnceAsTheGamePaintsIt) {
    PrepaintedTextures ahead({"Coin", "SkinTiger", "NoSuchTexture", "Coin", "Star"});
    EXPECT_EQ(ahead.untaken(), (std::vector<std::string>{"Coin", "SkinTiger", "Star"}))
        << "names the game does not paint are left out, and a name twice is painted once";

    // Taken in another order than listed, so a take does not depend on what stands before it in
    // the list.
    for (const char* name : {"SkinTiger", "Coin"}) {
        const auto painted = ahead.take(name);
        ASSERT_TRUE(painted) << name;
        const auto fresh = ProceduralTextures::generate(name);
        EXPECT_EQ(painted->width, fresh->width) << name;
        EXPECT_EQ(painted->height, fresh->height) << name;
        EXPECT_EQ(painted->rgba, fresh->rgba) << name;
        EXPECT_FALSE(ahead.take(name)) << name << " is handed over only once";
    }
    EXPECT_FALSE(ahead.take("NoSuchTexture"));
    EXPECT_FALSE(ahead.take("Lock")) << "not listed: the asker paints it itself";
    EXPECT_FALSE(ahead.take("coin")) << "the name exactly as it was listed";
    EXPECT_EQ(ahead.untaken(), std::vector<std::string>{"Star"});
}

TEST(PrepaintedTextures, ATextureNoWorkerHasStartedIsPaintedForTheAskerAtOnce) {
    PrepaintedTextures ahead({"Panel", "Clouds"}, 0);  // no workers: nothing is ever started
    const auto panel = ahead.take("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rgba, ProceduralTextures::generate("Panel")->rgba);
    EXPECT_EQ(ahead.untaken(), std::vector<std::string>{"Clouds"});
}

TEST(PrepaintedTextures, GoesWhileItsWorkersArePaintingWithoutWaitingForAll) {
    // Every skin at once on one worker; dropped at once, it finishes only the one in hand.
    PrepaintedTextures ahead(ProceduralTextures::skinNames(), 1);
    // The last skin is asked for while the single worker may still be on the first ones.
    EXPECT_TRUE(ahead.take(ProceduralTextures::skinNames().back()));
}

}  // namespace
