#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/render/ProceduralTextures.hpp"

namespace {

using engine::ProceduralTextures;
using engine::TextureImage;

TextureImage make(const std::string& name) {
    auto image = ProceduralTextures::generate(name);
    EXPECT_TRUE(image.has_value()) << name;
    return image.value_or(TextureImage{});
}

glm::vec3 meanColour(const TextureImage& t) {
    glm::vec3 sum(0.0f);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            sum += glm::vec3(t.at(x, y));
        }
    }
    return sum / static_cast<float>(t.width * t.height);
}

// Mean colour difference between two columns (or rows, when `rows`).
float lineDifference(const TextureImage& t, int a, int b, bool rows) {
    int n = rows ? t.width : t.height;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        glm::vec4 p = rows ? t.at(i, a) : t.at(a, i);
        glm::vec4 q = rows ? t.at(i, b) : t.at(b, i);
        sum += glm::length(glm::vec3(p - q));
    }
    return sum / static_cast<float>(n);
}

TEST(ProceduralTextures, EveryListedNamePaintsTheSamePictureEachTime) {
    std::vector<std::string> names = ProceduralTextures::names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        TextureImage first = make(name);
        EXPECT_GT(first.width, 0) << name;
        EXPECT_EQ(first.rgba.size(), static_cast<std::size_t>(first.width * first.height * 4))
            << name;
        EXPECT_EQ(make(name).rgba, first.rgba) << name;
    }
}

TEST(ProceduralTextures, NamesMatchWithoutCaseAndUnknownNamesPaintNothing) {
    EXPECT_EQ(make("sand").rgba, make("Sand").rgba);
    EXPECT_TRUE(ProceduralTextures::has("SKINTIGER"));
    EXPECT_FALSE(ProceduralTextures::has("Sandy"));
    EXPECT_FALSE(ProceduralTextures::generate("").has_value());
    EXPECT_FALSE(ProceduralTextures::generate("../Sand").has_value());
    EXPECT_TRUE(ProceduralTextures::isSurface("water"));
    EXPECT_FALSE(ProceduralTextures::isSurface("SkinGreen"));
    EXPECT_TRUE(ProceduralTextures::isSprite("Lock"));
    EXPECT_FALSE(ProceduralTextures::isSprite("Sand"));
}

TEST(ProceduralTextures, SkinsAreOpaqueTilingAndTellApart) {
    std::vector<std::string> skins = ProceduralTextures::skinNames();
    for (const char* expected :
         {"SkinGreen", "SkinDesert", "SkinSwamp", "SkinAlbino", "SkinTiger"}) {
        EXPECT_NE(std::ranges::find(skins, expected), skins.end()) << expected;
    }
    std::vector<glm::vec3> means;
    for (const std::string& name : skins) {
        TextureImage t = make(name);
        for (std::size_t i = 3; i < t.rgba.size(); i += 4) {
            ASSERT_EQ(t.rgba[i], 255) << name;
        }
        means.push_back(meanColour(t));
    }
    for (std::size_t i = 0; i < means.size(); ++i) {
        for (std::size_t j = i + 1; j < means.size(); ++j) {
            EXPECT_GT(glm::length(means[i] - means[j]), 0.08f) << skins[i] << " vs " << skins[j];
        }
    }
}

// A repeated texture shows no seam: the last column runs on into the first as smoothly as
// neighbouring columns do, and the same for rows.
TEST(ProceduralTextures, SurfacesAndSkinsTileWithoutASeam) {
    std::vector<std::string> tiling = ProceduralTextures::skinNames();
    for (const std::string& n : ProceduralTextures::names()) {
        if (ProceduralTextures::isSurface(n)) {
            tiling.push_back(n);
        }
    }
    for (const std::string& name : tiling) {
        TextureImage t = make(name);
        for (bool rows : {false, true}) {
            int n = rows ? t.height : t.width;
            float largest = 0.0f;
            float total = 0.0f;
            for (int i = 0; i + 1 < n; ++i) {
                float d = lineDifference(t, i, i + 1, rows);
                largest = std::max(largest, d);
                total += d;
            }
            float seam = lineDifference(t, n - 1, 0, rows);
            EXPECT_LE(seam, std::max(3.0f * total / static_cast<float>(n - 1), largest) + 0.02f)
                << name << (rows ? " rows" : " columns");
        }
    }
}

TEST(ProceduralTextures, HudIconsAreSolidWhereTheirShapeIs) {
    struct Case {
        const char* name;
        glm::vec2 solid;  // a point inside the shape, 0..1 across and down
        glm::vec2 clear;  // a point outside it
    };
    const Case cases[] = {
        {"Arrow", {0.5f, 0.3f}, {0.5f, 0.85f}},    // the tip is up; the notch is cut at the back
        {"Heart", {0.5f, 0.55f}, {0.25f, 0.85f}},  // it narrows to its tip at the bottom
        {"Prey", {0.5f, 0.25f}, {0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        TextureImage t = make(c.name);
        auto at = [&t](glm::vec2 uv) {
            return t.at(static_cast<int>(uv.x * static_cast<float>(t.width)),
                        static_cast<int>(uv.y * static_cast<float>(t.height)));
        };
        EXPECT_GT(at(c.solid).a, 0.9f) << c.name;
        EXPECT_LT(at(c.clear).a, 0.1f) << c.name;
    }
    // The hit flash's frame is clear in the middle and thick at the edges.
    TextureImage v = make("Vignette");
    EXPECT_EQ(v.at(v.width / 2, v.height / 2).a, 0.0f);
    EXPECT_GT(v.at(0, 0).a, 0.9f);
}

TEST(ProceduralTextures, SpritesAreShapesOnATransparentGround) {
    for (const char* name :
         {"Circle", "Ring", "JoystickBase", "JoystickKnob", "Lock", "Star", "StarEmpty", "Coin",
          "Pause", "Close", "Play", "Jump", "Attack", "Run", "Marker", "Arrow", "Heart", "Prey"}) {
        TextureImage t = make(name);
        EXPECT_EQ(t.at(0, 0).a, 0.0f) << name;
        EXPECT_EQ(t.at(t.width - 1, t.height - 1).a, 0.0f) << name;
        EXPECT_GT(*std::ranges::max_element(t.rgba), 0) << name;
    }
    // The plain rounded rectangle is white through, so a button drawn with it shows exactly the
    // colour it is given; the button picture has a warm face of its own.
    TextureImage plain = make("RoundedRect");
    EXPECT_EQ(plain.at(plain.width / 2, plain.height / 2), glm::vec4(1.0f));
    EXPECT_EQ(plain.at(plain.width / 8, plain.height / 2), glm::vec4(1.0f));
    glm::vec4 face = make("Button").at(64, 64);
    EXPECT_EQ(face.a, 1.0f);
    EXPECT_GT(face.r, face.b + 0.4f);
    // A full star is gold through its middle; an empty one is only its outline.
    glm::vec4 full = make("Star").at(64, 70);
    EXPECT_EQ(full.a, 1.0f);
    EXPECT_GT(full.r, full.b + 0.5f);
    EXPECT_EQ(make("StarEmpty").at(64, 70).a, 0.0f);
}

}  // namespace
