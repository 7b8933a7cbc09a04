#include "engine/ui/Document.h"

#include "engine/platform/Screen.h"
#include "engine/render/gl/GlObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Engine::Ui {
namespace {

/// Two pixels to a unit: the root is 160 by 90.
class UiTest : public DrawingTest {
protected:
    static Element& AddBox(Element& parent, Length width, Length height, const Color& color) {
        Element& box = parent.Add();
        box.Width = width;
        box.Height = height;
        box.Box.Background = color;
        return box;
    }

    Color Unit(int x, int y) const { return Pixel(2 * x, 2 * y); }

    Document& Page = SceneObject::Create("Document").Add<Document>(90);
    Element& Root = Page.Root();
};

TEST_F(UiTest, LaysOutRowsAndDrawsTransformsBordersAndClips) {
    Element& row = AddBox(Root, Length::Percent(50), 20, Blue);
    row.Direction = Flow::Row;
    row.Justify = row.Align = Alignment::End;
    AddBox(row, 10, 10, Red).Margin = {5, 0};
    AddBox(row, 30, 10, White).Visible = false;
    AddBox(row, 10, Length::Percent(100), Green).Opacity = 0.5f;

    Element& mask = AddBox(Root, 40, 40, Color(0));
    mask.Box = {.Border = Borders::All({4, Green}), .CornerRadius = 20};
    mask.ClipsChildren = true;
    Element& hand = AddBox(mask, 100, 10, Red);
    hand.Absolute = true;
    hand.Left = hand.Top = Length::Percent(50);
    hand.Anchor = hand.Origin = {0, 0.5f};
    hand.Rotation = 45;
    Draw();

    EXPECT_THAT(Unit(60, 15), Shows(Red));
    EXPECT_THAT(Unit(60, 5), Shows(Blue));
    EXPECT_THAT(Unit(67, 15), Shows(Blue));
    EXPECT_THAT(Unit(75, 5), Shows(Color(0, 0.5f, 0.5f, 1)));
    EXPECT_THAT(Unit(20, 22), Shows(Green));
    EXPECT_THAT(Unit(30, 50), Shows(Red));
    EXPECT_THAT(Unit(38, 58), Shows(Black));
}

TEST_F(UiTest, ShowsTextAndPicturesEvenBeyondWhatOneTextureHolds) {
    for (int i = 0; i < 2; ++i)
        AddBox(Root, 1, 1, Color(0)).Picture = std::make_shared<Bitmap>(glm::ivec2(1100));
    const Testing::TempFolder folder;
    Files::Write(folder.Root() / "a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
                                             <rect width="4" height="8" fill="blue"/></svg>)");
    AddBox(Root, 20, 8, White).Picture = Bitmap::Decode(folder.Root() / "a.svg");
    Label& label = Root.Add<Label>();
    label.Text = "<color=#FF0000>█</color>█";
    label.Style.Tint = Green;
    Draw();

    const glm::ivec2 size = label.Size();
    EXPECT_THAT(Unit(5, 6), Shows(Blue));
    EXPECT_THAT(Unit(15, 6), Shows(White));
    EXPECT_THAT(Unit(size.x / 4, 10 + size.y / 2), Shows(Red));
    EXPECT_THAT(Unit(size.x * 3 / 4, 10 + size.y / 2), Shows(Green));

    label.Text = "Привет, мир \xff";
    Draw();
    EXPECT_GT(label.Size().x, 3 * size.x);
}

TEST_F(UiTest, EachSideOfABorderHasItsOwnColourAndTheyMeetOnTheDiagonals) {
    const Color yellow(1, 1, 0, 1);
    Element& box = AddBox(Root, 40, 30, yellow);
    box.Box.Border = {.Top = {4, Red}, .Right = {0, Green}, .Bottom = {2, Blue}, .Left = {8, White}};
    box.Box.CornerRadius = 6;
    Draw();

    EXPECT_THAT(Unit(20, 1), Shows(Red));
    EXPECT_THAT(Unit(39, 15), Shows(yellow));
    EXPECT_THAT(Unit(20, 29), Shows(Blue));
    EXPECT_THAT(Unit(3, 15), Shows(White));
    EXPECT_THAT(Unit(20, 15), Shows(yellow));
    // Top and left meet on the line from (0, 0) through (8, 4); beyond the rounded corner is nothing.
    EXPECT_THAT(Unit(6, 1), Shows(Red));
    EXPECT_THAT(Unit(2, 4), Shows(White));
    EXPECT_THAT(Unit(0, 0), Shows(Black));
}

TEST_F(UiTest, AShadowFallsOffsetUnderTheTextAndTakesNoRoom) {
    Element& row = Root.Add();
    row.Direction = Flow::Row;
    std::vector<Label*> labels;
    for (const std::optional<float> blur : {std::optional<float>(), {0.f}, {4.f}}) {
        Label& label = row.Add<Label>();
        label.Text = "█";
        label.Style.Tint = White;
        if (blur)
            label.Style.Shadow = {.Tint = Red, .Offset = {6, 4}, .Blur = *blur};
        label.Margin = {10, 10};
        labels.push_back(&label);
    }
    Draw();
    const Label &plain = *labels[0], &sharp = *labels[1], &blurred = *labels[2];
    const Vector2 size = plain.Size();
    const auto at = [&](const Label& label, const Vector2& offset) {
        const glm::ivec2 pixel = glm::floor(2.f * (label.Position() + offset));
        return Pixel(pixel.x, pixel.y);
    };

    EXPECT_EQ(sharp.Size(), size);
    EXPECT_EQ(blurred.Size(), size);
    EXPECT_THAT(at(sharp, size / 2.f), Shows(White));
    EXPECT_THAT(at(sharp, {size.x + 3, size.y / 2}), Shows(Red));
    EXPECT_THAT(at(sharp, {size.x / 2, size.y + 2}), Shows(Red));
    EXPECT_THAT(at(sharp, {3, size.y + 2}), Shows(Black));
    EXPECT_THAT(at(plain, {size.x + 3, size.y / 2}), Shows(Black));

    // Two units beyond the sharp shadow's edge, the blurred one has faded to a sixth or so.
    const Vector2 beyond(size.x + 8, size.y / 2);
    EXPECT_THAT(at(sharp, beyond), Shows(Black));
    const Color faded = at(blurred, beyond);
    EXPECT_THAT(faded.r, testing::AllOf(testing::Gt(0.05f), testing::Lt(0.4f)));
    EXPECT_THAT(Vector2(faded.g, faded.b), Testing::IsNear(Vector2(), 0.02f));
}

TEST_F(UiTest, APointerGoesToTheUppermostElementAndUpFromIt) {
    std::vector<std::string> heard;
    Root.OnPointer.Subscribe(
        [&](const PointerEvent& event) { heard.push_back(fmt::to_string(event.ScreenPosition.y)); });
    for (const char* name : {"under", "over"}) {
        Element& button = AddBox(Root, 10, 10, Red);
        button.Absolute = button.Pickable = true;
        button.Translate = {50, 10};
        button.OnPointer.Subscribe([&heard, &button, name](const PointerEvent&) {
            heard.push_back(name);
            button.Remove();
        });
    }
    RunFrame();
    for (const float y : {30.f, 15.f, 15.f})
        Page.Send({.Position = {55, y}});
    EXPECT_THAT(heard, testing::ElementsAre("120", "over", "150", "under", "150"));
}

/// The names of the textures that exist, among the first few thousand.
std::vector<GLuint> LiveTextures() {
    constexpr GLuint Names = 4096;
    std::vector<GLuint> live;
    for (GLuint name = 1; name < Names; ++name) {
        if (glIsTexture(name))
            live.push_back(name);
    }
    return live;
}

// A software driver takes tens of milliseconds to make a texture as big as an atlas, or to build the code of a program
// on its first draw: a document made while loading must have done both before the frame in which it first shows
// something, or that frame stalls.
TEST_F(UiTest, ADocumentNeedsNothingNewToShowItsFirstPicture) {
    AddBox(Root, 10, 10, Red);
    Document& later = SceneObject::Create("Later").Add<Document>(90);
    Draw();
    const std::vector<GLuint> textures = LiveTextures();
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);

    AddBox(later.Root(), 10, 10, Blue).Translate = {20, 0};
    Draw();
    GLint laterProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &laterProgram);
    EXPECT_THAT(Unit(5, 5), Shows(Red));
    EXPECT_THAT(Unit(25, 5), Shows(Blue));
    EXPECT_EQ(LiveTextures(), textures);
    EXPECT_NE(program, 0);
    EXPECT_EQ(laterProgram, program);
}

/// Eight pixels square: red at the top left, green at the top right, blue at the bottom left and white at the bottom
/// right.
std::shared_ptr<Bitmap> Quarters() {
    auto bitmap = std::make_shared<Bitmap>(glm::ivec2(8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            bitmap->Pixels[y * 8 + x] = y < 4 ? (x < 4 ? 0xFFFF0000 : 0xFF00FF00) : (x < 4 ? 0xFF0000FF : 0xFFFFFFFF);
    }
    return bitmap;
}

/// The corners of the last batch that a document drew, in pixels.
std::vector<Vector2> LastCorners() {
    constexpr int FloatsACorner = 13; // place and texel, tint, clipping place and radius
    GLint bytes = 0;                  // of the buffer that it left bound
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    const auto* floats = static_cast<const float*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_READ_BIT));
    std::vector<Vector2> corners;
    for (size_t at = 0; floats && at + FloatsACorner <= bytes / sizeof(float); at += FloatsACorner)
        corners.emplace_back(floats[at], floats[at + 1]);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    return corners;
}

// A software driver draws a whole batch on a slow path once any corner lies outside the window, so a quad is cut to
// the window before it is drawn; what shows of it must not change.
TEST_F(UiTest, AQuadThatCrossesTheWindowsEdgeShowsTheSamePartOfItsPicture) {
    const auto addPicture = [&](Length left, Length top) -> Element& {
        Element& picture = AddBox(Root, 40, 40, Color(0));
        picture.Picture = Quarters();
        picture.Absolute = true;
        picture.Left = left;
        picture.Top = top;
        return picture;
    };
    addPicture(-20, 10);
    addPicture(60, 70).Scale = {1.5f, 1};
    addPicture(140, 10).Scale = {-1, 1};
    addPicture(100, -20).Rotation = 90;
    addPicture(-100, 0); // wholly outside
    Draw();

    // Each picture's part that shows, at points of each of its quarters that do.
    const std::pair<glm::ivec2, Color> probes[]{
        {{5, 15}, Green},   {{18, 45}, White},  // cut at the left
        {{52, 75}, Red},    {{98, 85}, Green},  // stretched and cut at the bottom
        {{150, 15}, Green}, {{150, 45}, White}, // mirrored and cut at the right
        {{110, 15}, White}, {{130, 15}, Green}, // turned a quarter and crossing the top
    };
    for (const auto& [unit, color] : probes)
        EXPECT_THAT(Unit(unit.x, unit.y), Shows(color)) << unit.x << ", " << unit.y;
    // Only the turned quad still reaches beyond the window, by three of its six corners.
    const Vector2 window(Screen::Size());
    EXPECT_EQ(std::ranges::count_if(LastCorners(),
                                    [&](const Vector2& corner) {
                                        return corner.x < 0 || corner.y < 0 || corner.x > window.x ||
                                               corner.y > window.y;
                                    }),
              3);
}

TEST(RichTextTest, ColourTagsAreTheOnlyMarkup) {
    const std::vector<TextRun> expected{{"<b>a</color>"}, {"bc", Vector3(1, 0, 0)}, {"d<color=#00"}};
    EXPECT_EQ(ParseRichText("<b>a</color><color=#FF0000>b<color=#oops>c</color></color>d<color=#00"), expected);
}

} // namespace
} // namespace Drovik::Engine::Ui
