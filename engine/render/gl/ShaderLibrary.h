#pragma once

#include "engine/render/Shader.h"

#include <array>
#include <string>

namespace Drovik::Engine {

constexpr int MaxCascades = 4;

/// The uniform block `Pass`, as the shaders lay it out. Colours are linear.
struct PassUniforms {
    struct Cascade {
        Vector3 Scale; ///< from the sun's space to the shadow map
        float NormalBias = 0;
        Vector3 Offset;
        float End = 0; ///< metres from the eye
    };

    Matrix4 OffsetToClip{1};
    Matrix4 OffsetToSun{1};
    Vector3 Eye;
    float ToneKnee = 1;
    Vector3 ToSun{0, 1, 0};
    float ShadowStrength = 0;
    Vector3 SunColor;
    float FogScale = 0;
    Vector3 Ambient;
    float FogOffset = 0;
    Vector3 FogColor;
    float ShadowTexel = 0;
    std::array<Cascade, MaxCascades> Cascades;
    float FogDensity = 0; ///< per metre, over ln 2, so that the shader can raise 2 to it
};

/// Three of the vectors of `u_Lights`.
struct LightUniforms {
    Vector3 Offset; ///< from the eye
    float InverseSqrRange = 0;
    Vector3 Color;
    float ConeOffset = 1;
    Vector4 ConeAxis; ///< scaled so that the cone's edge fades over 0..1
};

/// What the vertex stage reads of each instance, one vector a slot from `InstanceSlot` on: the three rows of its
/// matrix, its tint and the scale and offset of its texture coordinates.
struct InstanceValues {
    glm::mat3x4 ToWorldRows;
    Color Tint;
    Vector4 TexCoordScaleAndOffset;
};

constexpr int InstanceVectors = sizeof(InstanceValues) / sizeof(Vector4);

/// The vertex attributes' locations.
enum AttributeSlot { PositionSlot, NormalSlot, TexCoordSlot, TintSlot, InstanceSlot };

/// The shaders' own `ToLinear`: a square is near enough to the sRGB curve, and a root undoes it at little cost.
inline Vector3 ToLinear(const Color& color) {
    return color * color;
}

std::string CompleteVertexStage(const ShaderSource& source, std::string_view defines);
std::string CompleteFragmentStage(const ShaderSource& source, std::string_view defines);

} // namespace Drovik::Engine
