/*
 * Checks glyph metrics against the pixels of the atlas they point into, and UTF-8 decoding against
 * well-formed and malformed byte strings. The font tests share one font, built once for the suite.
 * Coverage() ties the two halves of a glyph together, since it turns texture corners back into
 * atlas pixels and measures the ink there.
 */
#include "engine/render/Font.h"

#include "engine/base/Error.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace Drovik::Engine {
namespace {

const Path Face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

class FontTest : public testing::Test {
protected:
    // Built once for the suite at size 64 and shared by its tests, so a test must leave it
    // unchanged.
    static void SetUpTestSuite() { s_Font = std::make_shared<Font>(Files::Read(Face), 64); }
    static void TearDownTestSuite() { s_Font.reset(); }
    static std::shared_ptr<Font> s_Font;

    /// How much of the glyph's part of the atlas is covered, 0 to 1.
    static float Coverage(const GlyphInfo& glyph) {
        const Image& atlas = s_Font->Atlas()->Levels().front();
        // Corners are fractions of the atlas, so they are scaled to pixels and rounded, lest a
        // float just under a whole number shift the rectangle by one.
        const glm::ivec2 min(glm::round(glyph.TopLeft * Vector2(atlas.Size)));
        const glm::ivec2 max(glm::round(glyph.BottomRight * Vector2(atlas.Size)));
        float sum = 0;
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x)
                sum += static_cast<float>(atlas.At(x, y).a) / 255;
        }
        // An empty rectangle divides by 1 instead of 0 and so counts as uncovered.
        return sum / static_cast<float>(std::max(1, (max.x - min.x) * (max.y - min.y)));
    }
};

std::shared_ptr<Font> FontTest::s_Font;

TEST_F(FontTest, GlyphsHaveSaneMetricsAndTheirOwnPartOfTheAtlas) {
    EXPECT_EQ(s_Font->FontSize(), 64);
    const GlyphInfo *a = s_Font->Find('A'), *g = s_Font->Find('g'), *zhe = s_Font->Find(U'Ж'), *dot = s_Font->Find('.');
    ASSERT_TRUE(a && g && zhe && dot);
    EXPECT_NEAR(a->Height, a->MaxY, 1) << "a capital stands on the baseline";
    EXPECT_GT(a->Height, 0.6f * 64);
    EXPECT_LT(a->Height, 64);
    EXPECT_GT(g->Height, g->MaxY + 5) << "a descender goes below it";
    EXPECT_LT(dot->Height, a->Height / 3);
    EXPECT_GT(zhe->Width, 0.6f * 64);

    for (const GlyphInfo* glyph : {a, g, zhe, dot}) {
        EXPECT_LT(glyph->TopLeft.x, glyph->TopRight.x);
        EXPECT_LT(glyph->TopLeft.y, glyph->BottomLeft.y) << "y runs down from the atlas's top row";
        EXPECT_EQ(glyph->BottomLeft.x, glyph->TopLeft.x);
        EXPECT_EQ(glyph->BottomRight.y, glyph->BottomLeft.y);
        const Vector2 pixels = (glyph->BottomRight - glyph->TopLeft) * Vector2(s_Font->Atlas()->Size());
        EXPECT_NEAR(pixels.x, glyph->Width, 0.01f);
        EXPECT_NEAR(pixels.y, glyph->Height, 0.01f);
        EXPECT_GT(Coverage(*glyph), 0.2f) << "the atlas holds ink where the glyph is said to be";
    }
    EXPECT_NE(a->TopLeft, g->TopLeft);
}

TEST_F(FontTest, ABlankGlyphIsAsWideAsItsAdvanceAndAbsentCharactersAreNull) {
    const GlyphInfo* space = s_Font->Find(' ');
    // An assertion that stops the test here, because the next lines dereference the pointer.
    ASSERT_NE(space, nullptr);
    EXPECT_GT(space->Width, 10);
    EXPECT_EQ(space->Height, 0);
    EXPECT_EQ(s_Font->Find(U'\x1F600'), nullptr) << "not a covered range";
    EXPECT_EQ(s_Font->Find('\n'), nullptr);
    EXPECT_THROW(Font("not a font", 64), Error);
    EXPECT_THROW(Font(Files::Read(Face), 0), Error);
}

TEST(Utf8, CodePointsAreDecodedAndBadBytesLeftOut) {
    // The two bytes D0 96 carry 0x10 and 0x16, and (0x10 << 6) | 0x16 = 0x416, the middle letter.
    EXPECT_EQ(DecodeUtf8("A\xd0\x96z"), U"AЖz");
    EXPECT_EQ(DecodeUtf8("\xe2\x84\x96\xf0\x9f\x98\x80"), U"№\U0001F600");
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(DecodeUtf8("a\x80\xff"
                         "b"),
              U"ab")
        << "stray continuation and impossible lead bytes";
    EXPECT_EQ(DecodeUtf8("\xc0\xaf"), U"") << "an overlong slash";
    EXPECT_EQ(DecodeUtf8("x\xd0"), U"x") << "cut short";
    // These bytes would decode to 0xD800, which is no character of its own.
    EXPECT_EQ(DecodeUtf8("\xed\xa0\x80"), U"") << "a surrogate";
}

} // namespace
} // namespace Drovik::Engine
