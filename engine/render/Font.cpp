/*
 * Rasterises a font's covered characters into one atlas with FreeType and looks them up by
 * character. The constructor does all the work in order: Rasterise copies each glyph out of the
 * face, Pack gives it a place, and the last loop writes its coverage into the image and its
 * corners into the map. Glyphs and places match by index, so neither list may be reordered alone.
 * DecodeUtf8 turns text into the code points that Find takes.
 */
#include "engine/render/Font.h"

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Drovik::Engine {
namespace {

constexpr size_t MaxFileSize = size_t{32} << 20;
constexpr int AtlasWidth = 1024;
constexpr int Padding = 2; ///< clear pixels around each glyph, so that smooth sampling doesn't bleed into the next

struct Rasterised {
    char32_t Character;
    GlyphInfo Info;
    glm::ivec2 Size;
    std::vector<uint8_t> Coverage; ///< rows top first
};

std::vector<Rasterised> Rasterise(FT_Face face) {
    std::vector<Rasterised> glyphs;
    for (const auto& [first, last] : Font::CoveredRanges) {
        for (char32_t character = first; character <= last; ++character) {
            // Index 0 is the face's picture for missing characters; skipping it lets Find return
            // null instead.
            if (FT_Get_Char_Index(face, character) == 0 || FT_Load_Char(face, character, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            Rasterised glyph{character, {}, {bitmap.width, bitmap.rows}, {}};
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                // The pitch is the step between rows in bytes and can exceed the width, so rows
                // are copied singly and Coverage has no gaps. The copy is needed because the next
                // load reuses the slot.
                const uint8_t* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                glyph.Coverage.insert(glyph.Coverage.end(), line, line + bitmap.width);
            }
            const bool blank = bitmap.width == 0 || bitmap.rows == 0;
            // Advances come in 64ths of a pixel: 1664 is 26 pixels. A space has no bitmap, so its
            // advance serves as its width.
            glyph.Info.Width = blank ? static_cast<float>(slot->advance.x) / 64 : static_cast<float>(bitmap.width);
            glyph.Info.Height = static_cast<float>(bitmap.rows);
            glyph.Info.MaxY = blank ? 0 : static_cast<float>(slot->bitmap_top);
            glyphs.push_back(std::move(glyph));
        }
    }
    return glyphs;
}

/// Lays the glyphs in rows from the top left; returns the places of their top-left corners and the atlas's size.
std::pair<std::vector<glm::ivec2>, glm::ivec2> Pack(const std::vector<Rasterised>& glyphs) {
    std::vector<glm::ivec2> places;
    glm::ivec2 pen(Padding);
    int rowHeight = 0;
    for (const Rasterised& glyph : glyphs) {
        // The widest that fits is 1020, as 2 + 1020 + 2 = 1024; a wider one would overrun even a
        // fresh row.
        if (glyph.Size.x + 2 * Padding > AtlasWidth)
            throw Error("A glyph is wider than the atlas: {} pixels", glyph.Size.x);
        // At x 930 a glyph 100 wide would need 1032, so it starts a new row below the tallest
        // glyph of this one.
        if (pen.x + glyph.Size.x + Padding > AtlasWidth) {
            pen = {Padding, pen.y + rowHeight + Padding};
            rowHeight = 0;
        }
        places.push_back(pen);
        pen.x += glyph.Size.x + Padding;
        rowHeight = std::max(rowHeight, glyph.Size.y);
    }
    return {places, {AtlasWidth, std::max(1, pen.y + rowHeight + Padding)}};
}

} // namespace

Font::Font(std::string_view bytes, int size) : m_Size(size) {
    if (size < 1 || size > Image::MaxSide / 8)
        throw Error("Bad font size: {}", size);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw Error("FreeType could not start");
    // Declared before the face's guard and so run after it: the face must be freed before its
    // library.
    const ScopeExit freeLibrary([library] { FT_Done_FreeType(library); });
    FT_Face face = nullptr;
    // FreeType reads from these bytes without copying them, so they must outlive the face, which
    // is gone when the constructor ends.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                           0, &face) != 0)
        throw Error("Not a font that can be read");
    const ScopeExit freeFace([face] { FT_Done_Face(face); });
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0)
        throw Error("The font has no size {}", size);

    const std::vector<Rasterised> glyphs = Rasterise(face);
    const auto [places, atlasSize] = Pack(glyphs);
    // Clear pixels are white too, so that smooth sampling at a glyph's edge blends only opacity
    // and leaves no dark fringe.
    Image atlas(atlasSize, Image::Pixel(255, 255, 255, 0));
    const Vector2 scale = 1.f / Vector2(atlasSize);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Rasterised& glyph = glyphs[i];
        for (int y = 0; y < glyph.Size.y; ++y) {
            for (int x = 0; x < glyph.Size.x; ++x)
                atlas.At(places[i].x + x, places[i].y + y).a =
                    glyph.Coverage[static_cast<size_t>(y) * glyph.Size.x + x];
        }
        GlyphInfo info = glyph.Info;
        const Vector2 min = Vector2(places[i]) * scale, max = Vector2(places[i] + glyph.Size) * scale;
        info.TopLeft = min;
        info.TopRight = {max.x, min.y};
        info.BottomLeft = {min.x, max.y};
        info.BottomRight = max;
        m_Glyphs.emplace(glyph.Character, info);
    }
    m_Atlas = std::make_shared<Texture>(std::move(atlas), Sampling{.Repeat = false});
}

std::shared_ptr<Font> Font::Decode(const Path& file) {
    return std::make_shared<Font>(Files::Read(file, MaxFileSize), DefaultSize);
}

const GlyphInfo* Font::Find(char32_t character) const {
    const auto glyph = m_Glyphs.find(character);
    return glyph != m_Glyphs.end() ? &glyph->second : nullptr;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        // The number of continuation bytes that should follow; -1 marks a byte that can't begin a
        // sequence, which is skipped.
        const int length = lead < 0x80             ? 0
                           : (lead & 0xe0) == 0xc0 ? 1
                           : (lead & 0xf0) == 0xe0 ? 2
                           : (lead & 0xf8) == 0xf0 ? 3
                                                   : -1;
        if (length < 0)
            continue;
        // Keeps the lead byte's payload bits: for 0xd0 0x96 the mask is 0x1f, giving 0x10, and the
        // next byte makes it 0x416.
        char32_t code = length == 0 ? lead : lead & (0x3f >> length);
        int taken = 0;
        // A byte that doesn't continue the sequence isn't consumed, so it is read next as a lead,
        // and a cut-off sequence costs only itself.
        while (taken < length && i < text.size() && (static_cast<uint8_t>(text[i]) & 0xc0) == 0x80) {
            code = code << 6 | (static_cast<uint8_t>(text[i++]) & 0x3f);
            ++taken;
        }
        // The least code that needs each length. Overlong forms are refused: 0xc0 0x80 decodes to
        // 0, below 0x80. So are surrogates and codes past 0x10ffff.
        constexpr char32_t Smallest[]{0, 0x80, 0x800, 0x10000};
        const bool valid =
            taken == length && code >= Smallest[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        if (valid)
            result.push_back(code);
    }
    return result;
}

} // namespace Drovik::Engine
