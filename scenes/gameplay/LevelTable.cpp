/*
 * Turns the level table's JSON into a LevelTable, checking values as it goes. Loading reads the
 * file's bytes and passes them to the parser, which builds both maps and then the levels in order.
 * Small helpers each turn one JSON node into one design struct, and maps and levels share those
 * for water and props. A bad value is reported through the cursor of the field it came from, and
 * no partly filled table is returned.
 */
#include "scenes/gameplay/LevelTable.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "levelplay/LevelSets.hpp"
#include "platform/engine/Files.hpp"
#include "scenes/gameplay/JsonCursor.hpp"

namespace scenes::gameplay {
namespace {

using Cursor = JsonCursor;
using nlohmann::json;

// The limit holds for each crowd entry by itself, so a level with several crowds can hold more
// people than this.
constexpr int kMaxPerGroup = 200;

// Matches exactly, case included. Nothing is returned after the loop, so this relies on fail()
// never coming back.
std::string tagOf(const Cursor& c, std::initializer_list<std::string_view> allowed) {
    std::string tag = c.text();
    for (std::string_view a : allowed) {
        if (tag == a) {
            return tag;
        }
    }
    c.fail("unknown tag \"" + tag + "\"");
}

std::vector<glm::vec2> waypoints(const Cursor& c) {
    std::vector<glm::vec2> out;
    for (const Cursor& p : c.items()) {
        out.push_back(p.vec2());
    }
    return out;
}

LevelDesign::Water water(const Cursor& c) {
    LevelDesign::Water w;
    w.center = c.at("center").vec3();
    w.size = c.at("size").vec3();
    // Written as a negated test so that a NaN side, which compares false with everything, is
    // refused along with zero and negative ones.
    if (!(w.size.x > 0 && w.size.y > 0 && w.size.z > 0)) {
        c.at("size").fail("every side must be above 0");
    }
    return w;
}

LevelDesign::Prop prop(const Cursor& c) {
    LevelDesign::Prop p;
    p.kind = tagOf(c.at("kind"), {"crate", "ball", "fence", "hut", "palm", "rock"});
    p.position = c.at("position").vec2();
    p.yaw = c.numberOr("yaw", 0.0f);
    return p;
}

// Jet skis are read with `needsWaypoint` set and bikes without, so only a bike may have an empty
// waypoint list. The speed already in the struct serves as the default.
LevelDesign::Vehicle vehicle(const Cursor& c, bool needsWaypoint) {
    LevelDesign::Vehicle v;
    v.waypoints = waypoints(c.at("waypoints"));
    if (needsWaypoint && v.waypoints.empty()) {
        c.at("waypoints").fail("needs at least one waypoint");
    }
    v.speed = c.positiveOr("speed", v.speed);
    return v;
}

MapDesign mapDesign(const Cursor& c) {
    MapDesign m;
    m.groundCenter = c.at("groundCenter").vec2();
    m.groundSize = c.at("groundSize").vec2();
    if (!(m.groundSize.x > 0 && m.groundSize.y > 0)) {
        c.at("groundSize").fail("every side must be above 0");
    }
    for (const Cursor& w : c.itemsOr("water")) {
        m.water.push_back(water(w));
    }
    for (const Cursor& p : c.itemsOr("props")) {
        m.props.push_back(prop(p));
    }
    for (const Cursor& p : c.itemsOr("paths")) {
        m.paths.push_back(waypoints(p));
    }
    return m;
}

LevelDesign level(const Cursor& c, int expectedNumber) {
    LevelDesign l;
    l.number = c.at("level").integer(1, 1000);
    // `expectedNumber` is the entry's place counted from 1, so gaps, duplicates and swaps are all
    // refused: with 1, 2, 4 the third entry fails, as 3 was due.
    if (l.number != expectedNumber) {
        c.at("level").fail("levels must be numbered 1, 2, 3, ... in order");
    }
    const std::string map = tagOf(c.at("map"), {"Beach", "Villagejungle"});
    // tagOf has let through just two names, so whatever is not Beach must be Villagejungle.
    l.map = map == "Beach" ? LevelDesign::Map::Beach : LevelDesign::Map::Villagejungle;
    // The map is also fixed by the game's own rule for the level number; the table may repeat that
    // choice but not contradict it.
    if ((l.map == LevelDesign::Map::Beach) != levelplay::isBeachLevel(l.number)) {
        c.at("map").fail("level " + std::to_string(l.number) + " is played on the " +
                         (levelplay::isBeachLevel(l.number) ? "Beach" : "Villagejungle") + " map");
    }
    l.target = c.at("target").integer(1, 10000);
    l.instruction = c.at("instruction").text();
    l.spawn = c.at("spawn").vec3();
    l.spawnYaw = c.numberOr("spawnYaw", 0.0f);
    for (const Cursor& p : c.itemsOr("people")) {
        LevelDesign::Crowd crowd;
        crowd.tag = tagOf(p.at("tag"), {"Respawn", "Noscore"});
        crowd.count = p.at("count").integer(0, kMaxPerGroup);
        crowd.center = p.at("center").vec2();
        // The struct's own value is passed as the fallback, so the defaults stay in LevelDesign
        // alone.
        crowd.radius = p.positiveOr("radius", crowd.radius);
        crowd.health = p.positiveOr("health", crowd.health);
        l.people.push_back(crowd);
    }
    for (const Cursor& e : c.itemsOr("enemies")) {
        LevelDesign::Fighter f;
        f.tag = tagOf(e.at("tag"), {"Enemy", "Wolf"});
        f.position = e.at("position").vec2();
        f.health = e.positiveOr("health", f.health);
        f.projectile = e.flagOr("projectile", false);
        l.enemies.push_back(f);
    }
    for (const Cursor& v : c.itemsOr("jetSkis")) {
        l.jetSkis.push_back(vehicle(v, true));
    }
    for (const Cursor& v : c.itemsOr("bikes")) {
        l.bikes.push_back(vehicle(v, false));
    }
    for (const Cursor& p : c.itemsOr("props")) {
        l.props.push_back(prop(p));
    }
    for (const Cursor& w : c.itemsOr("water")) {
        l.water.push_back(water(w));
    }
    return l;
}

}  // namespace

LevelTable LevelTable::parse(std::string_view text) {
    // With exceptions switched off, the JSON library marks bad text as a discarded value, which
    // becomes a LevelTableError here so callers have one error type to catch.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw LevelTableError("level table: not valid JSON");
    }
    Cursor root(doc, "$");
    LevelTable table;
    Cursor maps = root.at("maps");
    table.beach = mapDesign(maps.at("Beach"));
    table.village = mapDesign(maps.at("Villagejungle"));
    int number = 1;
    for (const Cursor& l : root.at("levels").items()) {
        table.levels.push_back(level(l, number++));
    }
    if (table.levels.empty()) {
        root.at("levels").fail("needs at least one level");
    }
    return table;
}

LevelTable LevelTable::load(const std::filesystem::path& file) {
    engine::ReadResult read = engine::Files::read(file);
    if (!read.bytes) {
        throw LevelTableError("level table: " +
                              (read.missing() ? "no such file " + file.string() : read.error));
    }
    try {
        // The bytes are viewed as text without a copy; `read` outlives the call.
        return parse(std::string_view(reinterpret_cast<const char*>(read.bytes->data()),
                                      read.bytes->size()));
    } catch (const LevelTableError& e) {
        throw LevelTableError(file.string() + ": " + e.what());
    }
}

}  // namespace scenes::gameplay
