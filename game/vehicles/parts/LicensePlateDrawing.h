#pragma once

#include "engine/render/Font.h"
#include "engine/render/RenderTexture.h"

#include <string>
#include <string_view>

namespace Drovik::Vehicles {

/// The designs of plate that the server chooses from, by their wire numbers.
enum class LicensePlateType : int32_t { None, RU, KZ, BY, UA, Custom, Police, Taxi };

/// What a design looks like: its assets by name, and where its texts stand.
struct LicensePlateStyle {
    std::string_view TextureName;
    std::string_view MaterialName;
    std::string_view FontName;
    /// The centre of a text and its baseline, as fractions of the plate's width and height from its top left.
    Vector2 FirstPosition;
    float FirstSize; ///< pixels of the plate
    bool HasSecondText;
    Vector2 SecondPosition;
    float SecondSize;
    float TextColor; ///< grey, opaque

    /// A number outside the designs reads as `None`, but opaque.
    static const LicensePlateStyle& Of(LicensePlateType type);
};

/// The text drawn as the first line: for `UA` the second text's first two characters, the first text and the rest of
/// the second, with single spaces between those that aren't empty.
std::string PlateFirstLine(LicensePlateType type, std::string_view first, std::string_view second);

/// Draws `text` centred on `center.x` with its baseline at `center.y`, at `size` pixels. Characters the font lacks are
/// left out, and so are the last ones while the text would run past either edge of the picture.
void DrawPlateText(Engine::RenderTexture& target, const Engine::Font& font, std::string_view text,
                   const Vector2& center, float size, const Color& color);

/// The whole plate: background, then the texts of its design.
void DrawPlate(Engine::RenderTexture& target, const Engine::Texture& background, const Engine::Font& font,
               LicensePlateType type, std::string_view first, std::string_view second);

} // namespace Drovik::Vehicles
