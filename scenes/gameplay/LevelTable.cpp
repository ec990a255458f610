#include "scenes/gameplay/LevelTable.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "levelplay/LevelSets.hpp"
#include "platform/engine/Files.hpp"

namespace scenes::gameplay {
namespace {

using nlohmann::json;

// Where in the file a value sits, for error messages ("levels[3].people[0].count").
class Cursor {
public:
    Cursor(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw LevelTableError("level table: " + path_ + ": " + what);
    }

    Cursor at(std::string_view key) const {
        if (!value_.is_object() || !value_.contains(key)) {
            fail("missing \"" + std::string(key) + "\"");
        }
        return Cursor(value_.at(std::string(key)), path_ + "." + std::string(key));
    }
    bool has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

    std::vector<Cursor> items() const {
        if (!value_.is_array()) {
            fail("expected a list");
        }
        std::vector<Cursor> out;
        for (std::size_t i = 0; i < value_.size(); ++i) {
            out.emplace_back(value_[i], path_ + "[" + std::to_string(i) + "]");
        }
        return out;
    }
    std::vector<Cursor> itemsOr(std::string_view key) const {
        return has(key) ? at(key).items() : std::vector<Cursor>{};
    }

    float number() const {
        if (!value_.is_number()) {
            fail("expected a number");
        }
        const auto v = value_.get<double>();
        if (!std::isfinite(v) || std::abs(v) > 1e5) {
            fail("number out of range");
        }
        return static_cast<float>(v);
    }
    int integer(int low, int high) const {
        if (!value_.is_number_integer()) {
            fail("expected a whole number");
        }
        const auto v = value_.get<long long>();
        if (v < low || v > high) {
            fail("expected a value from " + std::to_string(low) + " to " + std::to_string(high));
        }
        return static_cast<int>(v);
    }
    std::string text() const {
        if (!value_.is_string()) {
            fail("expected a text");
        }
        return value_.get<std::string>();
    }
    glm::vec2 vec2() const {
        auto parts = items();
        if (parts.size() != 2) {
            fail("expected [x, z]");
        }
        return {parts[0].number(), parts[1].number()};
    }
    glm::vec3 vec3() const {
        auto parts = items();
        if (parts.size() != 3) {
            fail("expected [x, y, z]");
        }
        return {parts[0].number(), parts[1].number(), parts[2].number()};
    }

    float numberOr(std::string_view key, float fallback) const {
        return has(key) ? at(key).number() : fallback;
    }
    float positiveOr(std::string_view key, float fallback) const {
        const float v = numberOr(key, fallback);
        if (!(v > 0.0f)) {
            at(key).fail("expected a value above 0");
        }
        return v;
    }
    bool flagOr(std::string_view key, bool fallback) const {
        if (!has(key)) {
            return fallback;
        }
        const json& v = value_.at(std::string(key));
        if (!v.is_boolean()) {
            at(key).fail("expected true or false");
        }
        return v.get<bool>();
    }

private:
    const json& value_;
    std::string path_;
};

constexpr int kMaxPerGroup = 200;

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
    if (l.number != expectedNumber) {
        c.at("level").fail("levels must be numbered 1, 2, 3, ... in order");
    }
    const std::string map = tagOf(c.at("map"), {"Beach", "Villagejungle"});
    l.map = map == "Beach" ? LevelDesign::Map::Beach : LevelDesign::Map::Villagejungle;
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
    auto text = engine::Files::readText(file);
    if (!text) {
        throw LevelTableError("level table: cannot read " + file.string());
    }
    return parse(*text);
}

}  // namespace scenes::gameplay
