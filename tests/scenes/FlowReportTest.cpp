/*
 * Pins down how a level range given as text is read, how one level's result is written as JSON,
 * and that the shop lists its skins in the order of the generated textures. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/engine/render/ProceduralTextures.hpp"
#include "scenes/FlowReport.hpp"
#include "scenes/ShopScene.hpp"

namespace {

// An expected nullopt stands for text that must be refused.
struct RangeCase {
    const char* text;
    std::optional<std::pair<int, int>> expected;
};

// The quotes make the empty text and the leading space visible in test output.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class LevelRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LevelRangeTest, ReadsFirstAndLastLevel) {
    EXPECT_EQ(scenes::parseLevelRange(GetParam().text, 25), GetParam().expected) << GetParam().text;
}

// With 25 levels both bounds are inclusive: 1-25 is read, 1-26 and 0-2 are refused, and a lone 7
// gives 7 to 7. The number 99999999999 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LevelRangeTest,
    ::testing::Values(RangeCase{"1-3", std::pair{1, 3}}, RangeCase{"7", std::pair{7, 7}},
                      RangeCase{"25-25", std::pair{25, 25}}, RangeCase{"1-25", std::pair{1, 25}},
                      RangeCase{"0-2", std::nullopt}, RangeCase{"3-2", std::nullopt},
                      RangeCase{"1-26", std::nullopt}, RangeCase{"", std::nullopt},
                      RangeCase{"-", std::nullopt}, RangeCase{"1-", std::nullopt},
                      RangeCase{"a-b", std::nullopt}, RangeCase{"1-2-3", std::nullopt},
                      RangeCase{" 1-2", std::nullopt}, RangeCase{"99999999999-1", std::nullopt}));

TEST(FlowReportTest, LevelLineIsOneJsonObject) {
    scenes::FlowLevelResult r{3, "won", 12, 100, 600, 1234, 20.5};
    std::string line = scenes::toJson(r);
    // The parser would accept line breaks between tokens, so the single line is checked on the
    // text itself.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["level"], 3);
    EXPECT_EQ(parsed["outcome"], "won");
    EXPECT_EQ(parsed["kills"], 12);
    EXPECT_EQ(parsed["coinsBefore"], 100);
    EXPECT_EQ(parsed["coinsAfter"], 600);
    EXPECT_EQ(parsed["frames"], 1234);
    EXPECT_DOUBLE_EQ(parsed["gameSeconds"].get<double>(), 20.5);
}

// The level dresses the predator by "PlayerIndex" from the generated skin textures; the shop must
// sell them in the same order, or the player would wear another skin than the one bought.
TEST(ShopSkinsTest, ShopSellsTheSkinsInTheLevelsOrder) {
    auto levelSkins = engine::ProceduralTextures::skinNames();
    // Stops the test on unequal sizes, because the loop indexes both lists by i.
    ASSERT_EQ(levelSkins.size(), scenes::kShopSkins.size());
    for (std::size_t i = 0; i < levelSkins.size(); ++i) {
        EXPECT_EQ(levelSkins[i], scenes::kShopSkins[i].texture) << "skin " << i;
    }
    EXPECT_EQ(scenes::kShopSkins[0].price, 0) << "the first skin is the free one";
}

}  // namespace
