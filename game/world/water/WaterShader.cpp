/*
 * Draws the water in two stages. The vertex stage sums the waves at the vertex's world position,
 * scales them by the heights blended from the four corners, and lifts the vertex; the slopes from
 * the same loop give the normal. It also passes on the sky's colour behind the vertex and the
 * amount of haze, which the fragment stage mixes in last before the fog. `share` is one over the
 * wave count but 0 for a count of 0, which leaves flat water without dividing by zero. Tables and
 * loop must match Waves.cpp, or sampled heights part from the drawn ones.
 */
#include "game/world/water/WaterShader.h"

namespace Drovik::Tidewell {
namespace {

// The vertices move only up and down, so that what is drawn above a point is what is sampled there.
constexpr std::string_view VertexStage = R"(
uniform float _CustomTime, _Speed, _WaveSpeed, _WaveCount, _WaveDistance, _PlaneWidth, _PlaneHeight;
uniform float _WaveHeightRightTop, _WaveHeightLeftTop, _WaveHeightRightBottom, _WaveHeightLeftBottom;
uniform vec4 _PlanePointRightTop, _PlanePointLeftTop, _PlanePointRightBottom, _PlanePointLeftBottom;
uniform vec4 _WaveDirection, _FadeRange;
uniform samplerCube _SkyboxCubemap;
VARYING vec4 v_Haze;

const vec4 Amplitudes = vec4(0.3, 0.35, 0.25, 0.25);
const vec4 Frequencies = vec4(1.3, 1.35, 1.25, 1.25);
const vec4 Speeds = vec4(1.2, 1.375, 1.1, 1);
const vec4 DirectionsX = vec4(0.3, 0.85, 0.1, -0.5);
const vec4 DirectionsZ = vec4(0.85, 0.25, 0.9, -0.5);

float Share(vec2 local, vec4 corner) {
    vec2 nearness = 1.0 - abs(local - corner.xz) / vec2(_PlaneWidth, _PlaneHeight);
    return nearness.x * nearness.y;
}

float WavesHeightAt(vec2 local) {
    return Share(local, _PlanePointRightTop) * _WaveHeightRightTop +
           Share(local, _PlanePointLeftTop) * _WaveHeightLeftTop +
           Share(local, _PlanePointRightBottom) * _WaveHeightRightBottom +
           Share(local, _PlanePointLeftBottom) * _WaveHeightLeftBottom;
}

void Displace(inout vec3 position, inout vec3 normal) {
    vec4 x = DirectionsX * _WaveDirection.xzxz, z = DirectionsZ * _WaveDirection.ywyw;
    vec4 along = x * position.x + z * position.z;
    vec4 phase = Speeds * (_CustomTime * _Speed * _WaveSpeed);
    vec4 frequency = Frequencies * (1.0 - _WaveDistance) * 3.0;

    float count = clamp(floor(_WaveCount), 0.0, 16.0), share = min(count, 1.0) / max(count, 1.0);
    vec3 wave = vec3(0); // the height, between its slopes along x and z
    for (float i = 0.0; i <= count; ++i) {
        frequency *= i * share + 1.0;
        vec4 angle = frequency * along + phase, slope = cos(angle) * Amplitudes * frequency;
        wave += vec3(dot(slope, x), dot(sin(angle), Amplitudes), dot(slope, z));
    }
    wave *= share * WavesHeightAt(position.xz - vec2(a_ToWorldRows[0].w, a_ToWorldRows[2].w));
    position.y += wave.y;
    normal = vec3(-wave.x, 1, -wave.z);

    vec3 offset = position - u_Eye;
    v_Haze.rgb = ToLinear(textureLod(_SkyboxCubemap, offset, 0.0).rgb);
    v_Haze.a = smoothstep(_FadeRange.x, _FadeRange.y, length(offset.xz));
})";

// Ripples tilt only the normal, so the sampled heights needn't know of them. Their strength falls
// with the range, from 0.06 at the eye to 0.03 at a range of 40. The mirrored ray is folded
// upwards, so it never looks up the sky below the horizon. The sky's share grows with the fourth
// power of `grazing`, from 0.06 looking along the normal to 0.61 at a right angle to it. The glint
// ends where the squared miss reaches 1/40; at 1/80 it adds a quarter of the sun's colour.
constexpr std::string_view FragmentStage = R"(
uniform vec4 _Color, _Direction;
uniform float _CustomTime, _Speed;
uniform samplerCube _SkyboxCubemap;
VARYING vec4 v_Haze;

// Near enough a sine of `turns`, at a fraction of its cost.
vec4 Wobble(vec4 turns) {
    vec4 saw = fract(turns) * 2.0 - 1.0;
    return 4.0 * saw * (1.0 - abs(saw));
}

vec2 Ripples(vec2 at) {
    const vec4 AlongX = vec4(0.13, -0.23, 0.41, 0.17), AlongZ = vec4(0.19, 0.14, 0.29, -0.67);
    float time = _CustomTime * _Speed;
    at += _Direction.xy * time;
    vec4 turns = AlongX * at.x + AlongZ * at.y + time * vec4(0.21, 0.27, 0.36, 0.43);
    vec4 slope = Wobble(turns + 0.3 * Wobble(turns.wzxy * 0.31));
    return vec2(dot(slope, vec4(0.5, -0.8, 0.7, 0.2)), dot(slope, vec4(0.8, 0.5, 0.5, -0.8)));
}

vec4 Shade() {
    float range = length(v_Offset);
    vec3 view = v_Offset / range;
    vec2 ripples = Ripples(WorldPosition().xz) * (2.4 / (40.0 + range));
    vec3 normal = normalize(v_Normal + vec3(ripples.x, 0, ripples.y));
    vec3 mirrored = reflect(view, normal);
    mirrored.y = abs(mirrored.y) + 0.03;

    float grazing = 1.0 - abs(dot(view, normal));
    grazing *= grazing;
    vec3 depths = ToLinear(_Color.rgb) * (u_Ambient + u_SunColor * max(dot(normal, u_ToSun), 0.0));
    vec3 sky = ToLinear(textureLod(_SkyboxCubemap, mirrored, 0.0).rgb);
    vec3 light = mix(depths, sky, 0.06 + 0.55 * grazing * grazing);

    vec3 miss = mirrored - u_ToSun;
    float glint = max(1.0 - 40.0 * dot(miss, miss), 0.0);
    light += u_SunColor * (2.0 * glint * glint * glint);
    return vec4(Fogged(mix(light, v_Haze.rgb, v_Haze.a)), 1);
})";

} // namespace

// By default the haze starts only at a horizontal distance of 100000, so a material that leaves
// the range alone shows none nearer than that. The two distances must differ and rise, as
// smoothstep is undefined otherwise.
const Engine::Shader WaterShader({.Name = "Drovik/Water",
                                  .VertexStage = VertexStage,
                                  .FragmentStage = FragmentStage,
                                  .Defaults = {{"_FadeRange", {1e5f, 2e5f, 0, 0}}}});

} // namespace Drovik::Tidewell
