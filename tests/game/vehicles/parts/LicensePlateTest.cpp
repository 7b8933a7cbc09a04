/*
 * Checks a licence plate from its text up to the finished material. The text tests need no scene:
 * they split a UA series and look designs up. The drawing tests render onto a white plate and
 * measure which columns are dark or how dark the darkest pixel is. The component tests put
 * stand-alone assets in the catalogue, let renderers claim slots through the setup event, and run
 * frames until loading and drawing are done, since a change of plate takes effect only later.
 */
#include "game/vehicles/parts/LicensePlate.h"

#include "engine/assets/Catalog.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Vehicles {
namespace {

using Type = LicensePlateType;
using Pixel = Engine::Image::Pixel;

// Serves the drawing tests directly and stands behind both font addresses of the catalogue, so the
// component tests depend on the same file.
const Path Face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
constexpr glm::ivec2 PlateSize{512, 118};

std::shared_ptr<Engine::Texture> WhitePlate() {
    return std::make_shared<Engine::Texture>(Engine::Image(PlateSize, Pixel(255, 255, 255, 255)));
}

/// The columns that hold a pixel darker than mid-grey, or none.
std::optional<std::pair<int, int>> InkColumns(const Engine::Image& image) {
    std::optional<std::pair<int, int>> columns;
    for (int y = 0; y < image.Size.y; ++y) {
        for (int x = 0; x < image.Size.x; ++x) {
            // The alpha test matters on a transparent plate, whose empty pixels may be black
            // without being ink.
            if (image.At(x, y).a > 200 && image.At(x, y).r < 128)
                columns =
                    columns ? std::pair(std::min(columns->first, x), std::max(columns->second, x)) : std::pair(x, x);
        }
    }
    return columns;
}

TEST(LicensePlateText, TheFirstLineOfAUAPlateTakesTheSeriesApartByCharacters) {
    struct Case {
        Type Type;
        std::string_view First, Second, Line;
    };
    // For UA the second text's first two characters go before the first text and the rest after
    // it: KX1234 with AB gives KX, AB, 1234. Missing parts bring no stray space, as K alone gives
    // "K AB". Other designs return the first text unchanged.
    const Case cases[]{
        {Type::UA, "AB", "KX1234", "KX AB 1234"},
        {Type::UA, "AB", "КХ1234", "КХ AB 1234"}, // two Cyrillic letters are four bytes
        {Type::UA, "AB", "K", "K AB"},
        {Type::UA, "AB", "", "AB"},
        {Type::RU, "A123BC", "77", "A123BC"},
        {Type::Custom, "HELLO", "ignored", "HELLO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlateFirstLine(c.Type, c.First, c.Second), c.Line) << c.First << " " << c.Second;
}

TEST(LicensePlateText, StylesFollowTheDesignAndUnknownNumbersReadAsAnOpaqueNone) {
    EXPECT_EQ(LicensePlateStyle::Of(Type::Police).TextColor, 1);
    EXPECT_EQ(LicensePlateStyle::Of(Type::Taxi).TextColor, 0.01f);
    EXPECT_EQ(LicensePlateStyle::Of(Type::BY).TextColor, 0.02f);
    EXPECT_FALSE(LicensePlateStyle::Of(Type::UA).HasSecondText);
    EXPECT_EQ(LicensePlateStyle::Of(Type::None).MaterialName, "Transparent");
    // Numbers on both sides of the designs' range, which a cast lets through. They fall back to
    // the texture of None but with the opaque material, whereas the real None is transparent.
    for (const int number : {8, -1, 1 << 30}) {
        const LicensePlateStyle& style = LicensePlateStyle::Of(static_cast<Type>(number));
        EXPECT_EQ(style.TextureName, "None");
        EXPECT_EQ(style.MaterialName, "Opaque");
    }
}

class PlateDrawing : public testing::Test {
protected:
    // The font is loaded once for the whole suite at size 64, and the width test below relies on
    // that number for its scale.
    static void SetUpTestSuite() { s_Font = std::make_shared<Engine::Font>(Files::Read(Face), 64); }
    static void TearDownTestSuite() { s_Font.reset(); }

    /// Dark text on a white plate.
    Engine::RenderTexture Draw(std::string_view text, float x, float size = 110) {
        Engine::RenderTexture target(PlateSize);
        target.Clear(Color(1));
        DrawPlateText(target, *s_Font, text, {x, 80}, size, Color(0, 0, 0, 1));
        return target;
    }

    static std::shared_ptr<Engine::Font> s_Font;
};

std::shared_ptr<Engine::Font> PlateDrawing::s_Font;

TEST_F(PlateDrawing, ATextIsCentredOnItsSummedGlyphWidthsAndSpacing) {
    const float scale = 110.f / 64, x = 250;
    // Every glyph takes its scaled width plus 5 of spacing. Were an H 40 wide, it would take
    // 1.71875 * 40 + 5 = 73.75, the text 147.5, and the ink would run from about 176 to 319 around
    // x = 250.
    const float width = 2 * (scale * s_Font->Find('H')->Width + 5);
    const auto ink = InkColumns(Draw("HH", x).Pixels());
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->first, x - width / 2, 2);
    EXPECT_NEAR(ink->second, x + width / 2 - 5, 2) << "the last glyph's spacing is blank";
}

TEST_F(PlateDrawing, CharactersTheFontLacksAreLeftOutAndALongTextIsCutToThePlate) {
    const auto plain = InkColumns(Draw("AA", 200).Pixels());
    // Between the two letters stand a control character and a four-byte emoji, and after them a
    // byte that is not valid UTF-8. Equal columns show that none of them adds width or spacing,
    // which would have moved the centred text. The literal is split because a hex escape would
    // otherwise swallow the following A as another digit.
    EXPECT_EQ(InkColumns(Draw("A\x01\xf0\x9f\x98\x80"
                              "A\xff",
                              200)
                             .Pixels()),
              plain);
    EXPECT_FALSE(InkColumns(Draw("\x01\x02", 200).Pixels()));

    const auto cut = InkColumns(Draw(std::string(40, 'W'), 200).Pixels());
    ASSERT_TRUE(cut);
    // Cutting happens on both sides' account: the kept text must still be centred closely enough
    // to begin on the plate.
    EXPECT_GE(cut->first, 0);
    EXPECT_LT(cut->second, PlateSize.x);
    EXPECT_GT(cut->second - cut->first, 300) << "as many as fit are kept";
}

TEST_F(PlateDrawing, APlateIsItsBackgroundAndTheTextsOfItsDesignInItsColour) {
    // On a white background the smallest red value is that of the text, or 255 if nothing darker
    // was drawn.
    const auto darkest = [&](Type type, std::string_view first, std::string_view second) {
        Engine::RenderTexture target(PlateSize);
        DrawPlate(target, *WhitePlate(), *s_Font, type, first, second);
        uint8_t least = 255;
        for (const Pixel& pixel : target.Pixels().Pixels)
            least = std::min(least, pixel.r);
        return least;
    };
    // 0.02 * 255 is 5.1 and 0.01 * 255 is 2.55, so with a tolerance of 1 the two colours can't be
    // taken for each other.
    EXPECT_NEAR(darkest(Type::RU, "A123BC", "77"), 0.02f * 255, 1);
    EXPECT_NEAR(darkest(Type::Taxi, "A123BC", "77"), 0.01f * 255, 1);
    EXPECT_EQ(darkest(Type::Police, "A123BC", "77"), 255) << "white on white";
    EXPECT_EQ(darkest(Type::None, "A123BC", "77"), 255) << "no text at all";

    // The second text of a one-line design isn't drawn on its own.
    Engine::RenderTexture custom(PlateSize), alone(PlateSize);
    DrawPlate(custom, *WhitePlate(), *s_Font, Type::Custom, "ABC", "XYZ");
    DrawPlate(alone, *WhitePlate(), *s_Font, Type::Custom, "ABC", "");
    EXPECT_EQ(custom.Pixels().Pixels, alone.Pixels().Pixels);
}

/// A plate on an object of its own, with the designs' assets in a catalogue.
class LicensePlateTest : public Testing::SceneTest {
protected:
    // The addresses have to match the names the styles give, or the plate would find nothing to
    // load. Only the None texture is clear, and each material is a one-line JSON text that names
    // its surface, so a test can tell from surface and pixels which design was drawn.
    LicensePlateTest() {
        Engine::Image clear(PlateSize), white(PlateSize, Pixel(255, 255, 255, 255));
        for (const std::string_view name : {"RU", "KZ", "BY", "UA", "Custom", "Police", "Taxi", "None"})
            Add(fmt::format("Assets/Textures/Common/License Plates/{}.png", name),
                (name == "None" ? clear : white).EncodePng());
        for (const std::string_view surface : {"Opaque", "Transparent"})
            Add(fmt::format("Assets/Materials/Common/License Plates/{}", surface),
                fmt::format(R"({{"surface": "{}"}})", surface));
        for (const std::string_view font : {"RoadNumbers2.0", "Roboto-Medium"})
            Engine::Catalog::Add(fmt::format("Assets/Fonts/{}.ttf", font), Face);
        Plate.Setup(SetupEvent, RemoveEvent);
    }

    void Add(const std::string& address, std::string_view bytes) {
        // Addresses contain slashes, so the file gets a running number, which also keeps every
        // asset in a file of its own.
        const Path file = m_Folder / std::to_string(m_Files++);
        Files::Write(file, bytes);
        Engine::Catalog::Add(address, file);
    }

    /// A renderer whose slot 0 the plate claims.
    MaterialSlot
    Claim(VehicleModelData::VisualComponentType type = VehicleModelData::VisualComponentType::LicensePlate) {
        auto& renderer = Engine::SceneObject::Create("Body").Add<Engine::MeshRenderer>(
            nullptr, Engine::MaterialList{std::make_shared<Engine::Material>()});
        MaterialSlot slot{&renderer, 0};
        auto material = renderer.MaterialAt(0);
        // The handlers answer through the material variable, which is then written to the slot. A
        // handler that set the renderer directly would be overwritten by the next line.
        SetupEvent.Raise(type, material, slot);
        renderer.SetMaterial(0, material);
        return slot;
    }

    /// Until the plate has drawn its latest, or a second has gone.
    void RunUntilDrawn() {
        RunUntil([&] { return Plate.PlateMaterial() && Plate.PlateMaterial()->MainTexture(); });
        // The wait above also ends on an older picture, so the further half second gives a later
        // change time to replace it.
        RunFor(0.5f);
    }

    const Engine::Image& Picture() const { return Plate.PlateMaterial()->MainTexture()->Levels().front(); }

    Parts::LicensePlate::HandleMaterialEvent SetupEvent, RemoveEvent;
    Parts::LicensePlate& Plate = Engine::SceneObject::Create("Car").Add<Parts::LicensePlate>();

private:
    Testing::TempFolder m_Folder;
    int m_Files = 0;
};

TEST_F(LicensePlateTest, ValuesSetBeforeTheStartAreDrawnAtTheStartIntoEveryClaimedSlot) {
    const MaterialSlot slot = Claim();
    // A slot of another component type goes through the same event and must be ignored.
    const MaterialSlot paint = Claim(VehicleModelData::VisualComponentType::FirstColor);
    Plate.Set(Type::RU, "A123BC", "77");
    EXPECT_FALSE(Plate.PlateMaterial()) << "nothing is drawn before the start";
    RunUntilDrawn();

    EXPECT_EQ(Plate.Slots(), std::vector{slot}) << "only the plate's slots are claimed";
    EXPECT_EQ(slot.Renderer->MaterialAt(0), Plate.PlateMaterial());
    EXPECT_NE(paint.Renderer->MaterialAt(0), Plate.PlateMaterial());
    EXPECT_EQ(Plate.PlateMaterial()->Surface(), Engine::SurfaceKind::Opaque);
    EXPECT_TRUE(InkColumns(Picture()));

    // A slot claimed after the drawing gets the plate's material at once.
    const MaterialSlot later = Claim();
    EXPECT_EQ(later.Renderer->MaterialAt(0), Plate.PlateMaterial());
}

TEST_F(LicensePlateTest, APlateNeverSetIsTransparentAndBlank) {
    // Without a call to Set the plate still draws at its start, as the None design.
    Claim();
    RunUntilDrawn();
    EXPECT_EQ(Plate.PlateMaterial()->Surface(), Engine::SurfaceKind::Transparent);
    for (const Pixel& pixel : Picture().Pixels)
        ASSERT_EQ(pixel.a, 0);
}

TEST_F(LicensePlateTest, OfChangesThatOverlapWhileLoadingTheLastIsDrawnAndNoHandleIsKept) {
    // Counted before the start, so that the assets of the initial drawing are part of the sum as
    // well.
    const size_t before = Engine::LiveAssetCount();
    RunFrame(); // started
    // No frame runs between the three calls, so their loads overlap. The last one differs from
    // both others in what can be seen: it is opaque, unlike None, and has no text, unlike RU.
    Plate.Set(Type::RU, "A123BC", "77");
    Plate.Set(Type::None, "", "");
    Plate.Set(Type::Custom, "", "");
    RunUntilDrawn();
    EXPECT_EQ(Plate.Type(), Type::Custom);
    EXPECT_EQ(Plate.PlateMaterial()->Surface(), Engine::SurfaceKind::Opaque);
    EXPECT_FALSE(InkColumns(Picture())) << "the empty custom plate, not the RU one";
    // Anything above three would mean that an overtaken load had kept its handles.
    EXPECT_EQ(Engine::LiveAssetCount(), before + 3) << "its material, background and font only";

    Plate.Set(Type::BY, "1234 AB", "7");
    // The object goes while the BY design may still be loading, and that load must give its
    // handles back too.
    Plate.Object().Destroy();
    RunFor(0.5f);
    EXPECT_EQ(Engine::LiveAssetCount(), before);
}

TEST_F(LicensePlateTest, ASlotGivenUpIsNoLongerRedrawn) {
    const MaterialSlot kept = Claim(), removed = Claim();
    RunUntilDrawn();
    auto material = removed.Renderer->MaterialAt(0);
    RemoveEvent.Raise(VehicleModelData::VisualComponentType::LicensePlate, material, removed);
    EXPECT_EQ(Plate.Slots(), std::vector{kept});

    const auto old = Plate.PlateMaterial();
    Plate.Set(Type::RU, "B456CD", "99");
    // This change brings a different material object instead of altering the old one, which is why
    // a comparison is enough to wait on, and why the slot given up still shows the old plate.
    RunUntil([&] { return Plate.PlateMaterial() != old; });
    EXPECT_EQ(kept.Renderer->MaterialAt(0), Plate.PlateMaterial());
    EXPECT_EQ(removed.Renderer->MaterialAt(0), old);
}

} // namespace
} // namespace Drovik::Vehicles
