/*
 * Computes the colour of the sky for one view direction. Shade mixes six bands by height, each a
 * blend of a front and a back colour by the angle to the sun, and adds the glow. Outside the cube
 * map it goes on to the sun's disc, at night the moon and the stars, and last the fog. Colours are
 * made linear before they are added up, and the discs and stars fade out towards the horizon.
 */
#include "game/presentation/ambience/SkyShader.h"

namespace Drovik {
namespace {

// At right angles to the sun, front is 0.5 and its square 0.25, so the bands are a quarter front
// colour. The glow factor is 0.012 / 0.012 = 1 towards the sun and about 0.012 at right angles. A
// disc is full until the squared offset reaches 0.8 of the squared radius, then fades to 0 at the
// rim. A moon phase of 0 lights the whole face and 1 leaves it dark. The small minimum in Ramp
// lets two equal stops make a hard edge instead of dividing by zero.
constexpr std::string_view FragmentStage = R"(
uniform vec4 _FrontColor[6], _BackColor[6];
uniform float _FrontBackDistribution[4];
uniform vec4 _SunColor, _MoonColor, _SunDirection, _MoonDirection;
uniform float _Intensity, _MieScatteringIntensity, _StarsIntensity, _SunScale, _MoonScale, _MoonPhase;
uniform sampler2D _StarsTexture, _SunTexture, _MoonTexture;

float Ramp(float from, float to, float at) { return clamp((at - from) * (1.0 / max(to - from, 1e-4)), 0.0, 1.0); }

#define BAND(i) mix(_BackColor[i].rgb, _FrontColor[i].rgb, front)
#define STOP(i) _FrontBackDistribution[i]

vec3 Bands(float height, float front) {
    vec3 color = mix(BAND(0), BAND(1), Ramp(-1.0, STOP(0), height));
    color = mix(color, BAND(2), Ramp(STOP(0), STOP(1), height));
    color = mix(color, BAND(3), Ramp(STOP(1), STOP(2), height));
    color = mix(color, BAND(4), Ramp(STOP(2), STOP(3), height));
    return mix(color, BAND(5), Ramp(STOP(3), 1.0, height));
}

// Where the view falls on a disc in the sky, in radii from its middle.
vec2 OnDisc(vec3 view, vec3 middle, float radius) {
    vec3 right = normalize(vec3(middle.z, 1e-4, -middle.x));
    return vec2(dot(view, right), dot(view, cross(right, middle))) / radius;
}

float Disc(vec3 view, vec3 middle, float radius) {
    vec3 offset = view - middle;
    return clamp(5.0 - 5.0 * dot(offset, offset) / max(radius * radius, 1e-8), 0.0, 1.0);
}

vec3 Sun(vec3 view) {
    vec3 light = 4.0 * ToLinear(_SunColor.rgb) * Disc(view, _SunDirection.xyz, _SunScale);
#ifdef HAS_SunTexture
    vec4 face = textureLod(_SunTexture, OnDisc(view, _SunDirection.xyz, _SunScale) * 0.5 + 0.5, 0.0);
    light *= ToLinear(face.rgb) * face.a;
#endif
    return light;
}

vec3 MoonAndStars(vec3 view) {
    float disc = Disc(view, -_MoonDirection.xyz, _MoonScale);
    vec2 at = OnDisc(view, -_MoonDirection.xyz, _MoonScale);
    float phase = _MoonPhase * 3.14159;
    float lit = at.x * sin(phase) + sqrt(max(1.0 - dot(at, at), 0.0)) * cos(phase);
    vec3 light = ToLinear(_MoonColor.rgb) * disc * clamp(lit * 6.0, 0.01, 1.0);
#ifdef HAS_MoonTexture
    light *= ToLinear(textureLod(_MoonTexture, at * 0.5 + 0.5, 0.0).rgb);
#endif
#ifdef HAS_StarsTexture
    vec3 stars = textureLod(_StarsTexture, view.xz * (2.5 / (1.0 + abs(view.y))), 0.0).rgb;
    light += ToLinear(stars) * (_StarsIntensity * (1.0 - disc) * Ramp(0.0, 0.25, view.y));
#endif
    return light;
}

vec4 Shade() {
    vec3 view = ViewDirection();
    float toSun = dot(view, _SunDirection.xyz);
    float front = 0.5 + 0.5 * toSun;
    vec3 light = ToLinear(Bands(view.y, front * front)) * _Intensity;

    float aboveHorizon = Ramp(STOP(0), STOP(1), view.y);
    float glow = 0.012 / (1.012 - toSun);
    light += ToLinear(_SunColor.rgb) * (glow * _MieScatteringIntensity * (0.15 + 0.85 * aboveHorizon));
#ifndef CUBEMAP_RENDERING
    light += Sun(view) * aboveHorizon;
#ifdef NIGHT_SKY
    light += MoonAndStars(view) * aboveHorizon;
#endif
    // So that the sea line and the far land melt into the same fog. The cube map, which the water mirrors, keeps the
    // clear sky: the water is fogged for itself.
    light = FoggedFar(light, view);
#endif
    return vec4(light, 1);
})";

} // namespace

// Names here must match those in the stage and those that Sky sets. Each optional texture is read
// only inside an #ifdef of HAS plus its name.
const Engine::Shader SkyShader({.Name = "Drovik/Skybox",
                                .FragmentStage = FragmentStage,
                                .Keywords = {"CUBEMAP_RENDERING", "NIGHT_SKY"},
                                .OptionalTextures = {"_StarsTexture", "_SunTexture", "_MoonTexture"}});

} // namespace Drovik
