/*
 * Paints the sprites from signed distances: a function gives a point's distance to a shape's edge,
 * negative inside, and coverage() turns that into alpha with an edge about one texel soft. Small
 * shapes are joined with unite() and cut(), then go to whiteShape() for a single tintable shape or
 * to layered() for several colours stacked. Both call paint(), which asks for a colour at each uv,
 * and centred() first moves that uv into sprite space. The button and the vignette call paint()
 * directly because their colour or alpha varies across the shape.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/render/TextureGenerators.hpp"
#include "platform/engine/render/TextureNoise.hpp"

namespace engine::texturegen {
namespace {

constexpr int kSize = 128;
// Sprite space is 2 units wide, so with 128 texels this is 0.015625. It follows kSize, which keeps
// edges equally soft in texels if the size changes.
constexpr float kPixel = 2.0f / kSize;  // one texel in the -1..1 sprite space

// Sprite space: -1..1 both ways, y up, so shapes read the way they are drawn.
glm::vec2 centred(glm::vec2 uv) {
    // Flips y: uv (0, 0) becomes (-1, 1), the top left corner.
    return {uv.x * 2.0f - 1.0f, 1.0f - uv.y * 2.0f};
}

// `half` is the full half extent with the rounding included, so a larger radius does not enlarge
// the box; the radius should not exceed either half extent. With half 0.98 and radius 0.3, the
// point (0.98, 0) gives q = (0.3, -0.68), hence 0.3 + 0 - 0.3 = 0, exactly on the edge. The min
// term supplies the negative distance deeper inside, where the length is 0.
float roundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    glm::vec2 pa = p - a;
    glm::vec2 ba = b - a;
    // The nearest point on the line, as a fraction of the way from a to b. Clamping it to 0..1
    // gives the stroke round ends that reach `thickness` beyond a and b, so `thickness` is half
    // the stroke's width. The two ends must differ, or this divides zero by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}

// A five-pointed star of outer radius r; rf sets how deep the notches between points go.
float star5(glm::vec2 p, float r, float rf) {
    // The cosine and negated sine of 36 degrees. Mirroring p across the two lines with these
    // normals, and across the y axis, folds the five points onto the upright one, so only one edge
    // has to be measured.
    const glm::vec2 k1{0.809016994f, -0.587785252f};
    const glm::vec2 k2{-k1.x, k1.y};
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    glm::vec2 ba = rf * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    // Tells which side of the folded edge p lies on; the length alone is never negative and could
    // not mark the inside.
    float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0.0f ? -1.0f : 1.0f);
}

// A point is inside the union if it is inside either shape, so the smaller distance decides.
float unite(float a, float b) {
    return std::min(a, b);
}
// Negating the hole turns it inside out, and the larger distance keeps only points inside the
// shape and outside the hole.
float cut(float shape, float hole) {
    return std::max(shape, -hole);
}

// A white shape whose alpha is its coverage: the element's colour tints it.
TextureImage whiteShape(const std::function<float(glm::vec2)>& distance) {
    return paint(kSize, kSize, [&distance](glm::vec2 uv) {
        return glm::vec4(1.0f, 1.0f, 1.0f, coverage(distance(centred(uv)), kPixel));
    });
}

// Layers from bottom to top: each a shape's distance and its colour.
struct Layer {
    // Negative inside, in sprite units. The colour's own alpha is multiplied by the coverage, so a
    // layer can be see-through.
    std::function<float(glm::vec2)> distance;
    glm::vec4 color;
};

TextureImage layered(const std::vector<Layer>& layers) {
    return paint(kSize, kSize, [&layers](glm::vec2 uv) {
        glm::vec2 p = centred(uv);
        glm::vec4 out{0.0f};
        for (const Layer& layer : layers) {
            float a = coverage(layer.distance(p), kPixel) * layer.color.a;
            // Blends this layer over those below. `out` holds plain colour, so it is weighted by
            // its alpha first and divided by the new alpha afterwards. In the middle of
            // joystickBase's rim, 0.9 over 0.3 gives 0.9 + 0.3 * 0.1 = 0.93.
            glm::vec3 rgb = glm::vec3(out) * (1.0f - a) * out.a + glm::vec3(layer.color) * a;
            out.a = a + out.a * (1.0f - a);
            // Where no layer has covered the texel yet alpha is 0, and dividing by it would give
            // NaN.
            out = glm::vec4(out.a > 0.0f ? rgb / out.a : glm::vec3(0.0f), out.a);
        }
        return out;
    });
}

}  // namespace

TextureImage buttonBackground() {
    // A warm, glossy face: lighter at the top, a darker rim, readable under white labels.
    return paint(kSize, kSize, [](glm::vec2 uv) {
        glm::vec2 p = centred(uv);
        // Two boxes with different jobs: `outer` becomes the alpha, while `face` only chooses
        // between the rim's brown and the gradient. The rim is what lies between them, 0.1 wide at
        // the sides and 0.12 at the top and bottom.
        float outer = coverage(roundedBox(p, {0.98f, 0.98f}, 0.35f), kPixel);
        float face = coverage(roundedBox(p, {0.88f, 0.86f}, 0.3f), kPixel);
        glm::vec3 top{1.0f, 0.70f, 0.22f};
        glm::vec3 bottom{0.92f, 0.42f, 0.08f};
        // Maps y from -1..1 to 0..1, so the bottom colour gives way to the top one going up.
        glm::vec3 c = mix3(bottom, top, p.y * 0.5f + 0.5f);
        c = mix3(glm::vec3(0.55f, 0.25f, 0.05f), c, face);
        return glm::vec4(c, outer);
    });
}

TextureImage panel() {
    // A dark, slightly see-through board with a pale edge, for menus and pop-ups.
    return layered({{[](glm::vec2 p) {
                         return roundedBox(p, {0.99f, 0.99f}, 0.2f);
                     },
                     {0.80f, 0.88f, 1.0f, 0.95f}},
                    {[](glm::vec2 p) {
                         return roundedBox(p, {0.95f, 0.95f}, 0.17f);
                     },
                     {0.08f, 0.12f, 0.22f, 0.9f}}});
}

TextureImage roundedRect() {
    // A corner ends 0.02 + 0.3 = 0.32 from the sprite's edge, about 20.5 of the 128 texels, which
    // fits within the 28 texels that the name table keeps unstretched.
    return whiteShape([](glm::vec2 p) { return roundedBox(p, {0.98f, 0.98f}, 0.3f); });
}

TextureImage circle() {
    return whiteShape([](glm::vec2 p) { return glm::length(p) - 0.97f; });
}

TextureImage ring() {
    // The absolute value turns a circle of radius 0.85 into a band 0.1 to either side of it, from
    // 0.75 to 0.95.
    return whiteShape([](glm::vec2 p) { return std::abs(glm::length(p) - 0.85f) - 0.1f; });
}

TextureImage joystickBase() {
    return layered({{[](glm::vec2 p) { return glm::length(p) - 0.97f; }, {1.0f, 1.0f, 1.0f, 0.3f}},
                    {[](glm::vec2 p) { return std::abs(glm::length(p) - 0.9f) - 0.06f; },
                     {1.0f, 1.0f, 1.0f, 0.9f}}});
}

TextureImage joystickKnob() {
    return layered({{[](glm::vec2 p) { return glm::length(p) - 0.97f; }, {0.8f, 0.8f, 0.8f, 1.0f}},
                    {[](glm::vec2 p) { return glm::length(p - glm::vec2(-0.1f, 0.1f)) - 0.75f; },
                     {1.0f, 1.0f, 1.0f, 1.0f}}});
}

TextureImage lock() {
    auto shackle = [](glm::vec2 p) {
        float arch = std::abs(glm::length(p - glm::vec2(0.0f, 0.2f)) - 0.4f) - 0.1f;
        // Keeps only the half of the ring above y = 0.2; the legs carry on from there at x = -0.4
        // and 0.4, the middle of the band.
        return std::max(arch, 0.2f - p.y);
    };
    auto legs = [](glm::vec2 p) {
        return unite(segment(p, {-0.4f, 0.2f}, {-0.4f, -0.1f}, 0.1f),
                     segment(p, {0.4f, 0.2f}, {0.4f, -0.1f}, 0.1f));
    };
    auto body = [](glm::vec2 p) {
        return roundedBox(p - glm::vec2(0.0f, -0.4f), {0.65f, 0.5f}, 0.12f);
    };
    auto keyhole = [](glm::vec2 p) {
        return unite(glm::length(p - glm::vec2(0.0f, -0.3f)) - 0.13f,
                     segment(p, {0.0f, -0.3f}, {0.0f, -0.6f}, 0.06f));
    };
    // The body comes second so that it covers the lower ends of the legs, its top being at y =
    // 0.1. The keyhole is cut from the body alone and shows through as transparent, since no part
    // of the shackle lies behind it.
    return layered(
        {{[=](glm::vec2 p) { return unite(shackle(p), legs(p)); }, {0.55f, 0.57f, 0.6f, 1.0f}},
         {[=](glm::vec2 p) { return cut(body(p), keyhole(p)); }, {0.95f, 0.75f, 0.2f, 1.0f}}});
}

TextureImage star(bool filled) {
    if (filled) {
        // Subtracting -0.08 moves the star down. Its top point reaches 0.87 and its lower points
        // about -0.85, so it sits centred in the sprite. The smaller star on top leaves the darker
        // one showing as a rim.
        return layered({{[](glm::vec2 p) { return star5(p - glm::vec2(0, -0.08f), 0.95f, 0.45f); },
                         {0.85f, 0.55f, 0.05f, 1.0f}},
                        {[](glm::vec2 p) { return star5(p - glm::vec2(0, -0.08f), 0.78f, 0.45f); },
                         {1.0f, 0.85f, 0.15f, 1.0f}}});
    }
    // An empty star slot: only the outline, tinted by the element.
    return whiteShape([](glm::vec2 p) {
        float d = star5(p - glm::vec2(0, -0.08f), 0.9f, 0.45f);
        // Covers distances from -0.12 to 0, so the outline grows inwards and the star keeps its
        // outer radius of 0.9.
        return std::abs(d + 0.06f) - 0.06f;
    });
}

TextureImage coin() {
    return layered({{[](glm::vec2 p) { return glm::length(p) - 0.97f; }, {0.8f, 0.55f, 0.1f, 1.0f}},
                    {[](glm::vec2 p) { return glm::length(p) - 0.8f; }, {1.0f, 0.8f, 0.2f, 1.0f}},
                    {[](glm::vec2 p) { return std::abs(glm::length(p) - 0.55f) - 0.05f; },
                     {0.85f, 0.6f, 0.1f, 1.0f}}});
}

TextureImage pauseIcon() {
    return whiteShape([](glm::vec2 p) {
        // The bars span 0.17 to 0.53 either side of the middle, leaving a gap of 0.34.
        return unite(roundedBox(p - glm::vec2(-0.35f, 0.0f), {0.18f, 0.7f}, 0.08f),
                     roundedBox(p - glm::vec2(0.35f, 0.0f), {0.18f, 0.7f}, 0.08f));
    });
}

TextureImage closeIcon() {
    return whiteShape([](glm::vec2 p) {
        return unite(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                     segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
    });
}

namespace {
// A loudspeaker facing right, drawn left of centre: a box and the cone widening from it.
float speaker(glm::vec2 p) {
    float box = roundedBox(p - glm::vec2(-0.55f, 0.0f), {0.15f, 0.22f}, 0.04f);
    // The cone runs from x = -0.45 to -0.05, and its half height grows from 0.22, matching the
    // box, to 0.22 + 0.4 * 0.9 = 0.58. It starts inside the box, which ends at -0.4, so no seam
    // shows.
    float cone = std::max(std::max(-0.45f - p.x, p.x + 0.05f),
                          std::abs(p.y) - (0.22f + (p.x + 0.45f) * 0.9f));
    return unite(box, cone);
}
}  // namespace

TextureImage volumeOnIcon() {
    return whiteShape([](glm::vec2 p) {
        // Larger than any distance in the sprite, so the first unite() simply takes the first arc.
        float waves = 1e9f;
        for (float radius : {0.35f, 0.6f}) {
            float arc = std::abs(glm::length(p - glm::vec2(-0.1f, 0.0f)) - radius) - 0.07f;
            // Cuts each ring off left of x = 0.1, leaving arcs that open away from the cone.
            waves = unite(waves, std::max(arc, 0.1f - p.x));
        }
        return unite(speaker(p), waves);
    });
}

TextureImage volumeOffIcon() {
    return whiteShape([](glm::vec2 p) {
        float cross = unite(segment(p, {0.25f, -0.3f}, {0.75f, 0.3f}, 0.09f),
                            segment(p, {0.25f, 0.3f}, {0.75f, -0.3f}, 0.09f));
        return unite(speaker(p), cross);
    });
}

TextureImage playIcon() {
    return whiteShape([](glm::vec2 p) {
        // A triangle pointing right: the intersection of three half-planes.
        float left = -0.5f - p.x;
        // The normals are scaled to length 1 so that the slanted edges are as soft as the upright
        // one. Both pass through the tip at (0.7, 0) and meet the left edge at y = 0.6 and -0.6.
        float upper = glm::dot(p - glm::vec2(0.7f, 0.0f), glm::normalize(glm::vec2(0.6f, 1.2f)));
        float lower = glm::dot(p - glm::vec2(0.7f, 0.0f), glm::normalize(glm::vec2(0.6f, -1.2f)));
        return std::max(left, std::max(upper, lower));
    });
}

TextureImage jumpIcon() {
    return whiteShape([](glm::vec2 p) {
        float shaft = segment(p, {0.0f, -0.7f}, {0.0f, 0.6f}, 0.13f);
        float head = unite(segment(p, {0.0f, 0.7f}, {-0.5f, 0.2f}, 0.13f),
                           segment(p, {0.0f, 0.7f}, {0.5f, 0.2f}, 0.13f));
        return unite(shaft, head);
    });
}

TextureImage attackIcon() {
    // Three claw slashes.
    return whiteShape([](glm::vec2 p) {
        float d = segment(p, {-0.7f, -0.3f}, {-0.1f, 0.7f}, 0.09f);
        d = unite(d, segment(p, {-0.35f, -0.6f}, {0.3f, 0.55f}, 0.1f));
        return unite(d, segment(p, {0.05f, -0.75f}, {0.65f, 0.3f}, 0.09f));
    });
}

TextureImage runIcon() {
    // Two chevrons pointing ahead.
    return whiteShape([](glm::vec2 p) {
        float d = 1e9f;
        // Each value is the back of a chevron, whose tip lies 0.45 further right, at 0 and 0.6.
        for (float x : {-0.45f, 0.15f}) {
            d = unite(d, segment(p, {x, 0.6f}, {x + 0.45f, 0.0f}, 0.12f));
            d = unite(d, segment(p, {x, -0.6f}, {x + 0.45f, 0.0f}, 0.12f));
        }
        return d;
    });
}

TextureImage rollIcon() {
    // A circling arrow: most of a ring drawn as short strokes, with a head at its end.
    return whiteShape([](glm::vec2 p) {
        constexpr int kStrokes = 12;
        constexpr float kRadius = 0.55f;
        auto onRing = [](float degrees) {
            const float a = glm::radians(degrees);
            return glm::vec2(std::cos(a), std::sin(a)) * kRadius;
        };
        float d = 1e9f;
        for (int i = 0; i < kStrokes; ++i) {
            // Each stroke covers 270 / 12 = 22.5 degrees, the first from 60 to 82.5 and the last
            // ending at 330, which leaves a quarter of the ring open. Neighbours share an end
            // point, and their round ends hide the joint.
            const float from = 60.0f + 270.0f * static_cast<float>(i) / kStrokes;
            const float to = 60.0f + 270.0f * static_cast<float>(i + 1) / kStrokes;
            d = unite(d, segment(p, onRing(from), onRing(to), 0.11f));
        }
        // The barbs point back along the ring from its end, 40 degrees either side.
        const float end = glm::radians(330.0f);
        const glm::vec2 tip = onRing(330.0f);
        // The ring is drawn anticlockwise, where the direction of travel is (-sin, cos); this is
        // its opposite. At 330 degrees it is about (-0.5, -0.87).
        const glm::vec2 back{std::sin(end), -std::cos(end)};
        for (float turn : {-40.0f, 40.0f}) {
            const float c = std::cos(glm::radians(turn));
            const float s = std::sin(glm::radians(turn));
            // Rotates `back` by `turn`; it keeps length 1, so both barbs are 0.4 long.
            const glm::vec2 barb{back.x * c - back.y * s, back.x * s + back.y * c};
            d = unite(d, segment(p, tip, tip + barb * 0.4f, 0.11f));
        }
        return d;
    });
}

TextureImage marker() {
    // The white disc leaves a dark border 0.25 wide, from radius 0.7 to 0.95.
    return layered({{[](glm::vec2 p) { return glm::length(p) - 0.95f; }, {0.1f, 0.1f, 0.1f, 1.0f}},
                    {[](glm::vec2 p) { return glm::length(p) - 0.7f; }, {1.0f, 1.0f, 1.0f, 1.0f}}});
}

}  // namespace engine::texturegen

namespace engine::texturegen {
namespace {

// The distance to the endless line through a and b, which must differ because a zero vector cannot
// be normalised.
float halfPlane(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    // Positive to the right of a→b, so a counter-clockwise polygon's inside is negative.
    const glm::vec2 e = glm::normalize(b - a);
    return (p - a).x * e.y - (p - a).y * e.x;
}

// Inside means inside all three half-planes, so the largest distance decides. The corners must be
// given anticlockwise; in the other order no point is negative and nothing is drawn.
float triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return std::max({halfPlane(p, a, b), halfPlane(p, b, c), halfPlane(p, c, a)});
}

// An arrowhead pointing up with a notch at its back, so it reads as a direction, not a blob.
float arrowhead(glm::vec2 p) {
    float head = triangle(p, {0.0f, 0.8f}, {-0.62f, -0.62f}, {0.62f, -0.62f});
    // The notch reaches below the head's base at -0.62, so it cuts right through it. At that
    // height it is 0.42 wide to each side, which leaves two barbs of 0.2.
    float notch = triangle(p, {0.0f, -0.2f}, {-0.7f, -0.9f}, {0.7f, -0.9f});
    return cut(head, notch);
}

// Squared length, so heartShape() can compare two distances before taking a single root.
float dot2(glm::vec2 v) {
    return glm::dot(v, v);
}

// The classic heart: two lobes over a point, tip at the bottom.
float heartShape(glm::vec2 p) {
    constexpr float kScale = 0.62f;
    // Mirrors the left half onto the right and moves the tip, at (0, -0.8) in the sprite, to the
    // origin, where the formula below expects it.
    glm::vec2 q{std::abs(p.x) * kScale, (p.y + 0.8f) * kScale};
    float d = 0.0f;
    if (q.y + q.x > 1.0f) {
        // Above the diagonal the edge is a circle round (0.25, 0.75), whose radius of about 0.354
        // takes it through the cleft at (0, 1) and the widest part of the straight side at (0.5,
        // 0.5).
        d = std::sqrt(dot2(q - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    } else {
        // Below it the nearest edge is either the cleft or the straight side along x = y, onto
        // which q is projected. Points with x less than y are inside and get the negative sign.
        d = std::sqrt(std::min(dot2(q - glm::vec2(0.0f, 1.0f)),
                               dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
            (q.x - q.y < 0.0f ? -1.0f : 1.0f);
    }
    // Undoes the scaling, so that offsets such as heartIcon()'s 0.08 are in sprite units.
    return d / kScale;
}

}  // namespace

TextureImage arrowIcon() {
    // Subtracting from the distance grows the shape by 0.12 all round, which also narrows the
    // notch. The white arrowhead on top leaves the growth visible as a dark outline.
    return layered({{[](glm::vec2 p) { return arrowhead(p) - 0.12f; }, {0.05f, 0.05f, 0.05f, 1.0f}},
                    {arrowhead, {1.0f, 1.0f, 1.0f, 1.0f}}});
}

TextureImage heartIcon() {
    return layered(
        {{[](glm::vec2 p) { return heartShape(p) - 0.08f; }, {0.35f, 0.02f, 0.05f, 1.0f}},
         {heartShape, {0.95f, 0.18f, 0.25f, 1.0f}},
         {[](glm::vec2 p) { return glm::length(p - glm::vec2(-0.38f, 0.35f)) - 0.14f; },
          {1.0f, 0.75f, 0.78f, 1.0f}}});
}

TextureImage preyIcon() {
    // A person: a head over rounded shoulders.
    return whiteShape([](glm::vec2 p) {
        float head = glm::length(p - glm::vec2(0.0f, 0.5f)) - 0.3f;
        float body = roundedBox(p - glm::vec2(0.0f, -0.45f), {0.55f, 0.4f}, 0.35f);
        return unite(head, cut(body, glm::length(p - glm::vec2(0.0f, 0.5f)) - 0.4f));
    });
}

TextureImage vignette() {
    // Clear in the middle, thickening towards the edges: a flash that frames the view.
    return paint(kSize, kSize, [](glm::vec2 uv) {
        float r = glm::length(centred(uv));
        // Starts at radius 0.55 and is full at 1.3, so only the corners, at about 1.41, reach full
        // alpha. The middle of an edge, at radius 1, gives 0.6 here.
        float a = std::clamp((r - 0.55f) / 0.75f, 0.0f, 1.0f);
        // Smooths the ramp so that it starts and ends without a visible line; 0.6 becomes 0.36 *
        // 1.8 = 0.648.
        return glm::vec4(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a));
    });
}

}  // namespace engine::texturegen
