#pragma once

#include "engine/base/Files.h"
#include "engine/math/Vector.h"

#include <map>
#include <memory>
#include <string_view>

namespace Drovik::Engine {

class Texture;

/// Where one glyph lies in its font's atlas, and how big it is there.
struct GlyphInfo {
    float Width = 0;  ///< pixels at the font's own size; a blank glyph's is its advance
    float Height = 0; ///< pixels at the font's own size
    float MaxY = 0;   ///< pixels above the baseline that its top stands
    /// Texture coordinates of its corners, x rightwards and y down from the atlas's top row. A glyph stored turned a
    /// quarter has the same x at its bottom-left and bottom-right; ours never are.
    Vector2 BottomLeft, BottomRight, TopRight, TopLeft;
};

/// The glyphs of a TrueType or OpenType face rasterised once, at one size, into one atlas whose pixels are white and
/// whose opacity is the glyphs' coverage. An asset type; safe on any thread once made.
class Font final {
public:
    /// Printable ASCII, Latin-1 letters, Cyrillic and the numero sign.
    static constexpr std::pair<char32_t, char32_t> CoveredRanges[]{
        {0x20, 0x7e}, {0xc0, 0xff}, {0x400, 0x45f}, {0x2116, 0x2116}};
    static constexpr int DefaultSize = 96; ///< pixels per em of fonts loaded as assets

    /// Throws if the bytes are no face that can be read.
    Font(std::string_view bytes, int size);
    static std::shared_ptr<Font> Decode(const Path& file);

    /// Pixels per em that the glyphs were rasterised at.
    int FontSize() const { return m_Size; }
    /// Null for a character the face lacks or that isn't covered.
    const GlyphInfo* Find(char32_t character) const;
    const std::shared_ptr<Texture>& Atlas() const { return m_Atlas; }

private:
    int m_Size;
    std::map<char32_t, GlyphInfo> m_Glyphs;
    std::shared_ptr<Texture> m_Atlas;
};

/// The code points of UTF-8 text; bytes that begin no valid sequence are left out.
std::u32string DecodeUtf8(std::string_view text);

} // namespace Drovik::Engine
