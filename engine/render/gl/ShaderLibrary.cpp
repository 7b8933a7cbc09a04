/*
 * Assembles the complete GLSL ES 3.00 source of each stage around the snippet that a material
 * brings. Fixed text comes first, then the snippet, then a `main` that calls into it: `Displace`
 * in the vertex stage, `Shade` in the fragment stage. Both stages take in the same `Common` text,
 * so that their uniform block and varyings agree. Nothing is kept between calls.
 */
#include "engine/render/gl/ShaderLibrary.h"

#include <fmt/format.h>

// The renderer defines CASCADES and LIGHTS as counts, and CUTOUT, TRANSPARENT, TWO_SIDED and SKY as they apply.
// Software rasterisers run both sides of a branch and are slow to index by a variable, so the shaders do neither.
namespace Drovik::Engine {
namespace {

// The block must match `PassUniforms` byte for byte. Under std140 a vec3 starts on 16 bytes, so a
// float fills the 4 left after each. Two matrices take 128 bytes, five such pairs 80 and four
// cascades 128, which puts u_FogDensity at byte 336. A new field has to go into both at the same
// place.
constexpr std::string_view Common = R"(
precision highp float;

struct Cascade { vec3 Scale; float NormalBias; vec3 Offset; float End; };
layout(std140) uniform Pass {
    mat4 u_OffsetToClip;
    mat4 u_OffsetToSun;
    vec3 u_Eye;      float u_ToneKnee;
    vec3 u_ToSun;    float u_ShadowStrength;
    vec3 u_SunColor; float u_FogScale;
    vec3 u_Ambient;  float u_FogOffset;
    vec3 u_FogColor; float u_ShadowTexel;
    Cascade u_Cascades[4];
    float u_FogDensity; // per metre, over the natural logarithm of 2
};

VARYING vec3 v_Offset; // from the eye, along the world's axes
VARYING vec3 v_Normal;
VARYING vec2 v_TexCoord;
VARYING vec4 v_Tint;

vec3 ToLinear(vec3 color) { return color * color; }
)";

// The locations follow `AttributeSlot`. A mat3x4 takes one for each of its three columns, here 4
// to 6, so the instance's tint comes at 7.
constexpr std::string_view VertexLibrary = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_TexCoord;
layout(location = 3) in vec4 a_Tint;
layout(location = 4) in mat3x4 a_ToWorldRows;
layout(location = 7) in vec4 a_InstanceTint;
layout(location = 8) in vec4 a_InstanceTexCoord; // scale, then offset
)";

// Gives `VertexMain` a `Displace` to call when the material has no vertex stage.
constexpr std::string_view NoDisplacement = "void Displace(inout vec3 position, inout vec3 normal) {}";

// Each column of a_ToWorldRows holds a row of the matrix, so vectors stand on the left of the
// product. The normal is divided by the squared scale and then scaled by the matrix, which keeps
// it square to stretched surfaces: with a scale of 2 along x, (1, 1, 0) becomes (0.25, 1, 0), then
// (0.5, 1, 0). The sky's depth lands just short of the far plane, behind the world but not
// clipped.
constexpr std::string_view VertexMain = R"(
void main() {
    mat3 rows = mat3(a_ToWorldRows);
    vec3 sqrScale = rows[0] * rows[0] + rows[1] * rows[1] + rows[2] * rows[2];
    vec3 normal = (a_Normal / max(sqrScale, 1e-12)) * rows;
    vec3 position = vec4(a_Position, 1) * a_ToWorldRows;
    v_TexCoord = a_TexCoord * a_InstanceTexCoord.xy + a_InstanceTexCoord.zw;
    v_Tint = a_Tint * a_InstanceTint;
    Displace(position, normal);
    v_Offset = position - u_Eye;
    v_Normal = normal;
    gl_Position = u_OffsetToClip * vec4(v_Offset, 1);
#ifdef SKY
    gl_Position.z = gl_Position.w * 0.999999;
#endif
})";

// The last `CONSIDER` that holds wins: with cascades that end at 7, 20, 47 and 100 m, a range of
// 30 passes the first two ends and gets cascade 2. Shadows are whole up to 80% of the last end and
// gone at the end itself. `Lit` reads three lights if LIGHTS is above 0 and eight if it is above
// 3, so u_Lights must be long enough for that.
constexpr std::string_view FragmentLibrary = R"(
out vec4 o_Color;

vec3 WorldPosition() { return u_Eye + v_Offset; }
vec3 ViewDirection() { return normalize(v_Offset); }

vec3 SurfaceNormal() {
#ifdef TWO_SIDED
    return normalize(gl_FrontFacing ? v_Normal : -v_Normal);
#else
    return normalize(v_Normal);
#endif
}

#if CASCADES > 0
uniform highp sampler2DShadow u_ShadowMap;

#define CONSIDER(i) if (CASCADES > i && range > u_Cascades[i - 1].End) cascade = u_Cascades[i];

float Shadow(vec3 normal) {
    float range = length(v_Offset);
    Cascade cascade = u_Cascades[0];
    CONSIDER(1) CONSIDER(2) CONSIDER(3)
    vec3 at = mat3(u_OffsetToSun) * (v_Offset + normal * cascade.NormalBias) * cascade.Scale + cascade.Offset;
#if CASCADES > 2
    vec3 turn = vec3(0.6, 0.3, 0) * u_ShadowTexel, across = vec3(-turn.y, turn.x, 0);
    float light = 0.25 * (texture(u_ShadowMap, at + turn) + texture(u_ShadowMap, at - turn) +
                          texture(u_ShadowMap, at + across) + texture(u_ShadowMap, at - across));
#else
    float light = texture(u_ShadowMap, at);
#endif
    float fade = clamp(5.0 - 5.0 * range / u_Cascades[CASCADES - 1].End, 0.0, 1.0);
    return (1.0 - light) * fade * u_ShadowStrength;
}
#else
float Shadow(vec3 normal) { return 0.0; }
#endif

// The sun's colour, less the shadow.
vec3 Sunlight(vec3 normal) { return u_SunColor * (1.0 - Shadow(normal)); }

#if LIGHTS > 0
uniform vec4 u_Lights[3 * LIGHTS];

vec3 LocalLight(vec3 normal, vec4 place, vec4 color, vec4 axis) {
    vec3 toLight = place.xyz - v_Offset;
    float sqrRange = max(dot(toLight, toLight), 1e-4);
    toLight *= inversesqrt(sqrRange);
    float reach = max(1.0 - sqrRange * place.w, 0.0) * clamp(color.w - dot(toLight, axis.xyz), 0.0, 1.0);
    return color.rgb * (reach * reach * max(dot(normal, toLight), 0.0));
}
#define LOCAL_LIGHT(i) LocalLight(normal, u_Lights[3 * i], u_Lights[3 * i + 1], u_Lights[3 * i + 2])
#endif

// All the light that falls on a matt surface; `sun` is its `Sunlight`. A little less of the ambient light comes from
// below, so that shapes keep their form in the shade.
vec3 Lit(vec3 normal, vec3 sun) {
    vec3 light = u_Ambient * (0.85 + 0.15 * normal.y) + sun * max(dot(normal, u_ToSun), 0.0);
#if LIGHTS > 0
    light += LOCAL_LIGHT(0) + LOCAL_LIGHT(1) + LOCAL_LIGHT(2);
#endif
#if LIGHTS > 3
    light += LOCAL_LIGHT(3) + LOCAL_LIGHT(4) + LOCAL_LIGHT(5) + LOCAL_LIGHT(6) + LOCAL_LIGHT(7);
#endif
    return light;
}

// How much of what lies `range` metres away the fog hides: the larger of its ramp and its murk, so that either alone
// is the fog when the other is none.
float FogAt(float range) {
    float ramp = clamp(range * u_FogScale + u_FogOffset, 0.0, 1.0);
    float murk = 1.0 - exp2(-u_FogDensity * range);
    return max(ramp * ramp, murk);
}

vec3 Fogged(vec3 light) { return mix(light, u_FogColor, FogAt(length(v_Offset))); }

// What lies beyond the drawn world, such as the sky, seen along `view`. The fog lies on the world in a layer, crossed
// the longer the lower one looks; below the horizon is only what is too far to be drawn, which it hides whole.
vec3 FoggedFar(vec3 light, vec3 view) {
    const float FogLayer = 10.0; // metres deep
    return mix(light, u_FogColor, FogAt(FogLayer / max(view.y, 1e-4)));
}
)";

// Tone mapping happens here, so that it needs neither a floating-point target nor a pass of its own.
constexpr std::string_view FragmentMain = R"(
void main() {
    vec4 shaded = Shade();
    vec3 excess = max(shaded.rgb - u_ToneKnee, 0.0);
    float room = 1.0001 - u_ToneKnee;
    o_Color.rgb = sqrt(clamp(shaded.rgb, 0.0, u_ToneKnee) + excess * room / (excess + room));
#ifdef TRANSPARENT
    o_Color.a = shaded.a;
#else
    o_Color.a = 1.0;
#endif
})";

} // namespace

std::string CompleteVertexStage(const ShaderSource& source, std::string_view defines) {
    return fmt::format("#version 300 es\n#define VARYING out\n{}{}{}#line 1\n{}{}", defines, Common, VertexLibrary,
                       source.VertexStage.empty() ? NoDisplacement : source.VertexStage, VertexMain);
}

// There is no fallback as in the vertex stage: the material's code must define `vec4 Shade()`.
std::string CompleteFragmentStage(const ShaderSource& source, std::string_view defines) {
    return fmt::format("#version 300 es\n#define VARYING in\n{}{}{}#line 1\n{}{}", defines, Common, FragmentLibrary,
                       source.FragmentStage, FragmentMain);
}

} // namespace Drovik::Engine
