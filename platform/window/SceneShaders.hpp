#pragma once

#include <string>

// The scene's shaders, in the GLSL that desktop GL 3.3 and OpenGL ES 3.0 share (GlProgram adds
// the version line). Two programs share the vertex stage and the lighting: one samples a texture
// once, at the mesh's coordinates or, for surfaces on flat faces, at the world position projected
// along the face's axis; the other blends three projections for surfaces on round meshes.
namespace window::shaders {

inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uWorldTile;
uniform vec2 uScroll;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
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
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uWorldTile;
uniform vec2 uScroll;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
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
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = albedo(n) * uColor;
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uSunColor * sun);
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

inline std::string sceneFragment(bool threeWays) {
    return std::string(kSceneFragmentHead) + (threeWays ? kAlbedoThreeWays : kAlbedoOnce) +
           kSceneFragmentMain;
}

}  // namespace window::shaders
