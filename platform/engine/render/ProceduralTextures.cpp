/*
 * Looks a texture name up in one static table and answers from the row found: its painting
 * function, its kind or its slice border. The queries by name go through find(), which ignores
 * case, while the two listing functions walk the table in its own order. The table holds functions
 * rather than images, so nothing is painted until generate() runs, and each call paints afresh
 * because no result is kept.
 */
#include "platform/engine/render/ProceduralTextures.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/engine/render/TextureGenerators.hpp"

namespace engine {
namespace {

using texturegen::SkinPattern;
using Marks = SkinPattern::Marks;

// Surfaces tile by world position; skins and patterns tile at the mesh's coordinates (only skins
// are offered in the shop); sprites are single shapes.
enum class Kind { Surface, Skin, Pattern, Sprite };

// One row of the table. The name is only a view, which stays valid because the rows are built from
// string literals. A row that leaves out the border gets 0, meaning no fixed edges.
struct Painter {
    std::string_view name;
    std::function<TextureImage()> paint;
    Kind kind;
    int sliceBorder = 0;
};

// The rounded sprites' corners take this many of their 128 texels.
constexpr int kRoundedBorder = 28;

// Wraps a pattern in a function without arguments, the form the table stores. The pattern is
// captured by value because the argument is long gone when the texture is painted.
std::function<TextureImage()> skinOf(SkinPattern pattern) {
    return [pattern] { return texturegen::skin(pattern); };
}

// Built on the first call; a static local is initialised once even when several threads arrive
// together, and the table is constant afterwards, so worker threads can read it without a lock.
// Row order shows outside: names() and skinNames() return it, so moving a row reorders those
// lists.
const std::vector<Painter>& painters() {
    static const std::vector<Painter> table = {
        {"Sand", texturegen::sand, Kind::Surface},
        {"Water", texturegen::water, Kind::Surface},
        {"Grass", texturegen::grass, Kind::Surface},
        {"Dirt", texturegen::dirt, Kind::Surface},
        {"Wood", texturegen::wood, Kind::Surface},
        {"Thatch", texturegen::thatch, Kind::Surface},
        {"Leaves", texturegen::leaves, Kind::Surface},
        {"Rock", texturegen::rock, Kind::Surface},
        {"SkinGreen",
         skinOf({{0.16f, 0.32f, 0.12f},
                 {0.38f, 0.55f, 0.22f},
                 {0.1f, 0.2f, 0.08f},
                 Marks::None,
                 101u}),
         Kind::Skin},
        {"SkinDesert",
         skinOf({{0.62f, 0.48f, 0.26f},
                 {0.85f, 0.72f, 0.45f},
                 {0.40f, 0.27f, 0.12f},
                 Marks::Spots,
                 102u}),
         Kind::Skin},
        {"SkinSwamp",
         skinOf({{0.20f, 0.25f, 0.14f},
                 {0.35f, 0.38f, 0.20f},
                 {0.45f, 0.42f, 0.15f},
                 Marks::Blotches,
                 103u}),
         Kind::Skin},
        {"SkinAlbino",
         skinOf({{0.88f, 0.85f, 0.80f},
                 {0.98f, 0.96f, 0.92f},
                 {0.95f, 0.75f, 0.72f},
                 Marks::Blotches,
                 104u}),
         Kind::Skin},
        {"SkinTiger",
         skinOf({{0.85f, 0.45f, 0.10f},
                 {0.98f, 0.65f, 0.25f},
                 {0.08f, 0.06f, 0.05f},
                 Marks::Stripes,
                 105u}),
         Kind::Skin},
        {"SkinNight",
         skinOf({{0.10f, 0.12f, 0.22f},
                 {0.22f, 0.26f, 0.42f},
                 {0.35f, 0.85f, 0.90f},
                 Marks::Spots,
                 106u}),
         Kind::Skin},
        {"Button", texturegen::buttonBackground, Kind::Sprite, kRoundedBorder},
        {"Panel", texturegen::panel, Kind::Sprite, kRoundedBorder},
        {"RoundedRect", texturegen::roundedRect, Kind::Sprite, kRoundedBorder},
        {"Circle", texturegen::circle, Kind::Sprite},
        {"Ring", texturegen::ring, Kind::Sprite},
        {"JoystickBase", texturegen::joystickBase, Kind::Sprite},
        {"JoystickKnob", texturegen::joystickKnob, Kind::Sprite},
        {"Lock", texturegen::lock, Kind::Sprite},
        {"Star", [] { return texturegen::star(true); }, Kind::Sprite},
        {"StarEmpty", [] { return texturegen::star(false); }, Kind::Sprite},
        {"Coin", texturegen::coin, Kind::Sprite},
        {"Pause", texturegen::pauseIcon, Kind::Sprite},
        {"Close", texturegen::closeIcon, Kind::Sprite},
        {"Play", texturegen::playIcon, Kind::Sprite},
        {"Jump", texturegen::jumpIcon, Kind::Sprite},
        {"Attack", texturegen::attackIcon, Kind::Sprite},
        {"Run", texturegen::runIcon, Kind::Sprite},
        {"Roll", texturegen::rollIcon, Kind::Sprite},
        {"Marker", texturegen::marker, Kind::Sprite},
        {"Arrow", texturegen::arrowIcon, Kind::Sprite},
        {"Heart", texturegen::heartIcon, Kind::Sprite},
        {"Prey", texturegen::preyIcon, Kind::Sprite},
        {"Vignette", texturegen::vignette, Kind::Sprite},
        {"on", texturegen::volumeOnIcon, Kind::Sprite},
        {"off", texturegen::volumeOffIcon, Kind::Sprite},
        {"Clouds", texturegen::clouds, Kind::Pattern},
        {"SoftSpot", texturegen::softSpot, Kind::Sprite},
        {"Foam", texturegen::foam, Kind::Sprite},
    };
    return table;
}

// Lengths must agree as well, so "star" matches "Star" but not "StarEmpty". The casts to unsigned
// char are needed because std::tolower is undefined for negative values other than EOF, which a
// plain char may hold.
bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Scans from the top, so of two rows differing only in case the first would win. The pointer leads
// into the static table and needs no owner; it is null for an unknown name, which each caller has
// to check.
const Painter* find(std::string_view name) {
    const auto& table = painters();
    auto it =
        std::ranges::find_if(table, [name](const Painter& p) { return sameName(p.name, name); });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::optional<TextureImage> ProceduralTextures::generate(std::string_view name) {
    const Painter* painter = find(name);
    if (painter == nullptr) {
        return std::nullopt;
    }
    // The painting happens here, on the calling thread, and an exception from it passes to the
    // caller.
    return painter->paint();
}

bool ProceduralTextures::has(std::string_view name) {
    return find(name) != nullptr;
}

// False for an unknown name too. A skin or a pattern such as "Clouds" is neither a surface nor a
// sprite, so a false answer here does not imply isSprite().
bool ProceduralTextures::isSurface(std::string_view name) {
    const Painter* painter = find(name);
    return painter != nullptr && painter->kind == Kind::Surface;
}

int ProceduralTextures::sliceBorder(std::string_view name) {
    const Painter* painter = find(name);
    // "button" gives 28 and "Coin" gives 0; an unknown name also gives 0, so this cannot serve as
    // a test of existence.
    return painter != nullptr ? painter->sliceBorder : 0;
}

bool ProceduralTextures::isSprite(std::string_view name) {
    const Painter* painter = find(name);
    return painter != nullptr && painter->kind == Kind::Sprite;
}

std::vector<std::string> ProceduralTextures::names() {
    std::vector<std::string> all;
    for (const Painter& p : painters()) {
        all.emplace_back(p.name);
    }
    return all;
}

std::vector<std::string> ProceduralTextures::skinNames() {
    std::vector<std::string> skins;
    for (const Painter& p : painters()) {
        // Patterns tile like skins but are left out here, so "Clouds" does not appear among the
        // skins.
        if (p.kind == Kind::Skin) {
            skins.emplace_back(p.name);
        }
    }
    return skins;
}

}  // namespace engine
