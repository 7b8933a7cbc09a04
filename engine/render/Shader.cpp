/*
 * Holds the GLSL of the two shaders defined here and the register that finds shaders by name. Both
 * use one fragment stage, and the second adds a vertex stage that bends it in the wind.
 * Constructing a `Shader` enters its address in the register, where `Find` looks it up. The
 * register owns neither the shaders nor the characters of their names, so both must outlive the
 * lookups.
 */
#include "engine/render/Shader.h"

#include "engine/base/Error.h"
#include "engine/render/Material.h"

namespace Drovik::Engine {
namespace {

/// Written only during static initialisation.
std::map<std::string_view, const Shader*>& Known() {
    // Made at the first call, so shaders defined in other source files can register in whatever
    // order their initialisers run.
    static std::map<std::string_view, const Shader*> shaders;
    return shaders;
}

// The opacity tests come before the lighting, so that discarded pixels skip its cost. Reflections
// sit inside the lit branch, so `_UNLIT` turns them off too. At `_Smoothness` 1 the mirrored share
// is 0.05 seen head-on and 0.5 edge-on, and the highlight's exponent is 64; at 0 both the
// mirroring and the highlight vanish. Emission is added after the light, so it shows in the dark,
// but before the fog, which covers it.
constexpr std::string_view StandardSurface = R"(
uniform vec4 _Color, _EmissionColor, _MainTex_ST;
uniform float _Cutoff, _Smoothness;
uniform sampler2D _MainTex, _EmissionMap;
uniform samplerCube _SkyboxCubemap;

// Half a step of an 8-bit target.
const float ClearAlpha = 0.5 / 255.0;

vec4 Shade() {
    vec4 surface = _Color * v_Tint;
#if defined(HAS_MainTex) || defined(HAS_EmissionMap)
    vec2 uv = v_TexCoord * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
#ifdef HAS_MainTex
    surface *= texture(_MainTex, uv);
#endif
#ifdef CUTOUT
    if (surface.a < _Cutoff)
        discard;
#endif
#ifdef TRANSPARENT
    // What would change nothing isn't lit: most of a sheet of sparks or drops is clear.
    if (surface.a < ClearAlpha)
        discard;
#endif
    vec3 light = ToLinear(surface.rgb);
#ifndef _UNLIT
    vec3 normal = SurfaceNormal();
    vec3 sun = Sunlight(normal);
    light *= Lit(normal, sun);
#ifdef _REFLECTIONS
    vec3 view = ViewDirection(), mirrored = reflect(view, normal);
    float grazing = 1.0 - abs(dot(view, normal));
    grazing *= grazing;
    float mirror = _Smoothness * (0.05 + 0.45 * grazing * grazing);
    light = mix(light, ToLinear(textureLod(_SkyboxCubemap, mirrored, 0.0).rgb), mirror);
    light += sun * _Smoothness * pow(max(dot(mirrored, u_ToSun), 0.0), 8.0 + 56.0 * _Smoothness);
#endif
#endif
#ifdef _EMISSION
    vec3 glow = _EmissionColor.rgb;
#ifdef HAS_EmissionMap
    glow *= texture(_EmissionMap, uv).rgb;
#endif
    light += ToLinear(glow);
#endif
    return vec4(Fogged(light), surface.a);
})";

// The strength is `WindZone::Strength`; a plant bends by the square of the height above its origin.
constexpr std::string_view Sway = R"(
uniform vec4 _Wind;          // main, pulse magnitude, turbulence, pulse frequency
uniform vec4 _WindDirection; // the way that it blows, and seconds
uniform float _Sway;         // metres that a metre of height moves in a wind of 1 m/s, a metre up

void Displace(inout vec3 position, inout vec3 normal) {
    vec3 root = vec3(a_ToWorldRows[0].w, a_ToWorldRows[1].w, a_ToWorldRows[2].w);
    float height = max(position.y - root.y, 0.0);
    float seconds = _WindDirection.w;
    float phase = dot(root.xz, vec2(0.37, 0.23));
    float pulse = sin(6.2831853 * _Wind.w * seconds + phase);
    float gust = sin(1.9 * seconds + 3.0 * phase + 0.5 * root.y);
    float strength = max(_Wind.x + _Wind.y * pulse + 0.5 * _Wind.z * gust, 0.0);
    position += _WindDirection.xyz * (strength * _Sway * height * height);
})";

ShaderSource StandardSource(std::string_view name, std::string_view vertexStage,
                            std::vector<std::pair<std::string_view, Vector4>> defaults = {}) {
    defaults.insert(
        defaults.end(),
        {{"_Color", Color(1)}, {"_Cutoff", Vector4(0.5f)}, {Material::MainTextureScaleAndOffset, Vector4(1, 1, 0, 0)}});
    return {.Name = name,
            .VertexStage = vertexStage,
            .FragmentStage = StandardSurface,
            .Keywords = {"_EMISSION", "_REFLECTIONS", "_UNLIT"},
            .OptionalTextures = {"_MainTex", "_EmissionMap"},
            .Defaults = std::move(defaults)};
}

} // namespace

const Shader Shader::Standard(StandardSource("Standard", {}));
// In a steady wind of 10 m/s, without pulse or turbulence, a point 2 metres above the origin moves
// by 10 * 0.012 * 2 * 2 = 0.48 metres.
const Shader Shader::Vegetation(StandardSource("Vegetation", Sway, {{"_Sway", Vector4(0.012f)}}));

Shader::Shader(ShaderSource source) : m_Source(std::move(source)) {
    // Takes the name from the member, as `source` has been moved from. A later shader of the same
    // name replaces the earlier one here.
    Known()[m_Source.Name] = this;
}

const Shader& Shader::Find(std::string_view name) {
    // Uses `find`, as `[]` would add a null entry for an unknown name.
    const auto found = Known().find(name);
    if (found == Known().end())
        throw Error("There is no shader \"{}\"", name);
    return *found->second;
}

} // namespace Drovik::Engine
