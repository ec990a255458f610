#pragma once

#include <string>

// The scene's shaders, in the GLSL that desktop GL 3.3 and OpenGL ES 3.0 share (GlProgram adds
// the version line). Two programs share the vertex stage and the lighting: one samples a texture
// once, at the mesh's coordinates or, for surfaces on flat faces, at the world position projected
// along the face's axis; the other blends three projections for surfaces on round meshes. In the
// variant built with sun shadows both light every pixel and darken the sun's share where the
// shadow map says the sun is hidden; without, the light is worked out at the vertices. Beside
// them: the sky, drawn
// only where nothing else was, and the depth-only pass that fills the shadow map.
namespace window::shaders {

inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTint;
uniform mat4 uModel;
uniform vec4 uTints[3];
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uWorldTile;
uniform vec2 uScroll;
uniform vec4 uFog;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out float vFog;
#ifdef SUN_SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#else
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vLight;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vTint = uTints[int(aTint + 0.5)];
    // The fog grows with the depth into the view, which changes linearly across any face: the
    // corners carry it exactly, however big the face, and no pixel works out a distance.
    vFog = dot(uFog, world);
#ifdef SUN_SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
    vNormal = uNormalMatrix * aNormal;
#ifndef SUN_SHADOWS
    // With no shadow to fall across a face, the light changes too little over it to be worth
    // working out for every pixel: it is worked out at the corners.
    vec3 n = normalize(vNormal);
    vLight = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) +
             uSunColor * max(dot(n, -uSunDirection), 0.0);
#endif
    if (uWorldTile > 0.0) {
        vec3 a = abs(vNormal);
        vec3 p = world.xyz / uWorldTile;
        vUv = (a.y >= a.x && a.y >= a.z ? p.xz : (a.x >= a.z ? p.zy : p.xy)) + uScroll;
    } else {
        vUv = aUv;
    }
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragmentHead = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uWorldTile;
uniform vec2 uScroll;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
out vec4 fragColor;
)";

inline constexpr const char* kAlbedoOnce = R"(
vec4 albedo(vec3 n) {
    return texture(uTexture, vUv);
}
)";

inline constexpr const char* kAlbedoThreeWays = R"(
vec4 albedo(vec3 n) {
    vec3 w = pow(abs(n), vec3(4.0));
    w /= (w.x + w.y + w.z);
    vec3 p = vWorld / uWorldTile;
    return texture(uTexture, p.zy + uScroll) * w.x + texture(uTexture, p.xz + uScroll) * w.y +
           texture(uTexture, p.xy + uScroll) * w.z;
}
)";

inline constexpr const char* kSceneFragmentMain = R"(
#ifdef SUN_SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;

// How much of the sun reaches this point: the shadow map's answer, fading out towards the edge
// of the square it covers so that its end is never seen as a line.
float sunlight(float facing) {
    if (uShadowStrength <= 0.0 || facing <= 0.0) {
        return 1.0;
    }
    vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
    float fade = smoothstep(0.75, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0 || vShadow.z >= 1.0) {
        return 1.0;
    }
    float lit = texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.002));
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}

// The sky's and the ground's light, and the sun's where the shadow map lets it through.
vec3 lightAt(vec3 n) {
    float facing = dot(n, -uSunDirection);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    return ambient + uSunColor * (max(facing, 0.0) * sunlight(facing));
}
#else
in vec3 vLight;

vec3 lightAt(vec3 n) {
    return vLight;
}
#endif

void main() {
#ifdef SUN_SHADOWS
    vec3 n = normalize(vNormal);
#else
    vec3 n = vNormal;  // only the three-way blend reads it, and its weights ignore the length
#endif
    vec4 base = albedo(n) * uColor * vTint;
    vec3 lit = base.rgb * lightAt(n);
    fragColor = vec4(mix(lit, uFogColor, clamp(vFog, 0.0, 1.0)), base.a);
}
)";

// A band of the screen from the horizon up, at the far plane: drawn after the opaque objects with
// the depth test passing only where nothing was drawn. The horizon's colour is the fog's, so the
// far ground melts into it; clouds are a tiling texture projected on a dome overhead.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform float uBottom;
out vec3 vRay;
void main() {
    // A band of the screen from uBottom up, drawn as a strip of two triangles.
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 p = vec2(corner.x * 2.0 - 1.0, mix(uBottom, 1.0, corner.y));
    // The far plane's point behind each corner; in between, the point moves in step with the
    // screen, so the ray to it is interpolated exactly and no pixel pays for the matrix.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uEye;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uCloudDrift;
uniform sampler2D uClouds;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = max(dir.y, 0.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(up));
    // The sun's disc (the 256th power) and its glow (the 6th), by squaring.
    float t2 = max(dot(dir, -uSunDirection), 0.0);
    t2 *= t2;
    float t4 = t2 * t2;
    float t8 = t4 * t4;
    float t16 = t8 * t8;
    float t32 = t16 * t16;
    float t64 = t32 * t32;
    float t128 = t64 * t64;
    sky += uSunColor * (t128 * t128 * 1.2 + t4 * t2 * 0.12);
    if (up > 0.02) {
        vec2 uv = dir.xz / (up + 0.15) * 0.35 + uCloudDrift;
        float cover = texture(uClouds, uv).a * smoothstep(0.02, 0.25, up);
        vec3 cloud = mix(vec3(0.78, 0.80, 0.84), vec3(1.0, 0.98, 0.95), texture(uClouds, uv * 1.7).a);
        sky = mix(sky, cloud, cover * 0.9);
    }
    fragColor = vec4(sky, 1.0);
}
)";

// Depth only, from the sun: what the shadow map stores.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {
}
)";

// Without sun shadows (the low quality) neither stage carries the shadow map's work, and the light
// is worked out per vertex: on a software renderer the pixels are most of the frame.
inline std::string shadowDefine(bool sunShadows) {
    return sunShadows ? "#define SUN_SHADOWS 1\n" : "";
}

inline std::string sceneVertex(bool sunShadows) {
    return shadowDefine(sunShadows) + kSceneVertex;
}

inline std::string sceneFragment(bool threeWays, bool sunShadows) {
    return shadowDefine(sunShadows) + kSceneFragmentHead +
           (threeWays ? kAlbedoThreeWays : kAlbedoOnce) + kSceneFragmentMain;
}

}  // namespace window::shaders
