/*
 * Defines the cloud shader, whose fragment stage computes a round puff from the texture
 * coordinates alone.
 */
#include "game/presentation/ambience/CloudShader.h"

namespace Drovik {
namespace {

// Squaring `body` softens the rim: halfway out it is 0.75, which leaves 0.5625 of the colour's
// alpha. The corners clamp to 0 and are discarded.
constexpr std::string_view FragmentStage = R"(
uniform vec4 _Color;

vec4 Shade() {
    vec2 across = v_TexCoord * 2.0 - 1.0;
    float body = clamp(1.0 - dot(across, across), 0.0, 1.0);
    vec4 color = _Color * v_Tint;
    float opacity = color.a * body * body;
    if (opacity < 0.002)
        discard;
    // The texture's rows run downwards: the foot is in the shade of the rest.
    vec3 light = ToLinear(color.rgb * (1.0 - 0.25 * v_TexCoord.y));
    return vec4(FoggedFar(light, ViewDirection()), opacity); // the fog lies below them, as it does below the sky
})";

} // namespace

const Engine::Shader
    CloudShader({.Name = "Drovik/Clouds", .FragmentStage = FragmentStage, .Defaults = {{"_Color", Color(1)}}});

} // namespace Drovik
