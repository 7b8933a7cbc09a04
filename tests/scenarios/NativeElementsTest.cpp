/*
 * These tests play the web page's part: they post JSON messages that create, update and remove
 * elements drawn by the game, then check the elements' fields and the pixels captured from the
 * window. Opening follows a fixed order: load the client, announce that the page is ready, wait
 * for the answer, then give the viewport's size, from which the panel's scale comes. Elements are
 * known by the ID given at creation, and updates and children refer to it. Fonts and pictures load
 * after the message is handled, so tests wait for them before they look at pixels. The last
 * fixture runs the real main page, which makes its own elements.
 */
#include "game/webview/elements/NativeElements.h"

#include "KeptPicture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/harness/GameTest.h"

namespace Drovik {
namespace {

using testing::HasSubstr;
using Testing::Picture;

// The limits leave room for smoothed edges, so these tests count pixels in an area rather than
// compare single ones.
bool IsRed(const Color& c) {
    return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
}
bool IsWhite(const Color& c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
bool IsDialRim(const Color& c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f;
}

Json Pixels(float value) {
    return {{"type", "Pixel"}, {"value", value}};
}

/// The menu in a 640 × 360 window, with the page's viewport the same size, so that a page pixel is a pixel.
class NativePageElements : public Testing::PictureGameTest {
protected:
    NativePageElements() : Testing::PictureGameTest({640, 360}) {}

    void Open(const Path& dataFolder) {
        Launch(dataFolder);
        // A folder without the resources asks before it downloads them.
        RunUntil(
            [&] {
                // With resources already installed no question comes up, and this only waits for
                // loading to finish.
                if (Page().CountScripts("showConfirmation") > 0)
                    Post({{"type", "startUpdateDownload"}});
                return Client().IsLoaded();
            },
            1);
        Post({{"type", "readyToReceiveMessages"}});
        // The elements' side answers once it has heard that the page is ready. The screen size is
        // posted after that, and equal sizes for page and window give a scale of 1.
        RunUntil([&] { return Page().CountScripts("window.nativeElements.onReadyToReceiveMessages()") > 0; });
        Post({{"type", "updateScreenSize"}, {"width", 640}, {"height", 360}});
    }
    void Open() { Open(Servers.InstalledDataFolder()); }

    void Post(const Json& message) { Page().Post(ToText(message)); }
    void Send(std::string_view type, std::string_view id, std::string_view kind, const Json& element) {
        Post({{"type", type}, {"elementID", id}, {"elementType", kind}, {"element", element}});
    }
    // Holds the fields that a plain element needs; the test of bad messages takes opacity out and
    // expects a refusal.
    static Json Box(float left, float top, float width, float height) {
        return {{"display", "flex"},      {"left", Pixels(left)},     {"top", Pixels(top)},
                {"width", Pixels(width)}, {"height", Pixels(height)}, {"opacity", 1}};
    }
    /// Twice as large as `fontSize` says.
    static Json Text(std::string_view value, float fontSize) {
        // The scale of 2 applies to the font size and to the shadow's offsets: size 20 becomes 40,
        // and an offset of (1, 2) becomes (2, 4). The box itself is not doubled.
        Json text = Box(20, 20, 200, 80);
        text.update({{"value", value}, {"scale", 2}, {"font", "Roboto-Bold"}, {"fontSize", fontSize}});
        text["color"] = {1, 1, 1};
        return text;
    }
    static Json Dial(float left, float top) {
        Json dial = Box(left, top, 128, 128);
        dial["src"] = "speedometer.svg";
        return dial;
    }

public:
    // Public and static so that tests of the main page's fixture can use it as well. It searches
    // the current scene anew on each call and throws if there is none, so the result needs no
    // check.
    static NativeElements& Elements() {
        for (const auto& object : Engine::Scene::Current().Objects()) {
            if (auto* elements = object->Get<NativeElements>())
                return *elements;
        }
        throw Error("No native elements");
    }
    /// In pixels from the top left of a window that high.
    static Testing::ScreenBox Area(float left, float top, float width, float height, float window = 360) {
        // Page coordinates run down from the top, screen pixels up from the bottom. With a window
        // of 360, a top of 25 and a height of 70 cover the rows from 265 to 335.
        return Testing::ScreenBox::Spanning({left, window - top - height, 0}, {left + width, window - top, 0});
    }
};

TEST_F(NativePageElements, AreCreatedUpdatedHiddenAndRemoved) {
    Open();
    EXPECT_FLOAT_EQ(Elements().PanelScale(), 1);
    Json text = Text("88", 20);
    text.update({{"backgroundColor", {1, 0, 0}},
                 {"shadow", {{"color", {0, 0, 0, 1}}, {"offsetX", 1}, {"offsetY", 2}, {"blurRadius", 0}}}});
    Send("createNativeElement", "speed", "text", text);
    Send("createNativeElement", "dial", "image", Dial(300, 100));
    Json needle = Box(0, 0, 10, 10);
    // A child needs a position as well as a parent; without one it is refused, as the test of bad
    // messages shows. The parent is created first so that its ID can be found.
    needle["position"] = "absolute";
    needle["parent"] = "dial";
    Send("createNativeElement", "needle", "universal", needle);
    RunUntil([] { return Elements().Find("dial")->Picture != nullptr; });

    // The pointer is used through the updates below, which change this label in place.
    auto* label = dynamic_cast<Engine::Ui::Label*>(Elements().Find("speed"));
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->Style.Size, 40);
    EXPECT_EQ(label->Style.Shadow.Offset, Vector2(2, 4));
    EXPECT_EQ(Elements().Find("needle")->Parent(), Elements().Find("dial"));
    // The font's name is set only once it has loaded. "Roboto-Bold" then turns into the family
    // Roboto with the bold flag.
    RunUntil([&] { return label->Style.Font == "Roboto"; });
    EXPECT_TRUE(label->Style.Bold);
    const Picture shown = Testing::KeptPicture(Capture(), "native text and image");
    // The area lies 5 pixels inside the text's box and holds 13300 pixels. Requiring 9000 red ones
    // leaves room for the figures and their shadow.
    EXPECT_GT(shown.Count(Area(25, 25, 190, 70), IsRed), 9000);
    EXPECT_GT(shown.Count(Area(25, 25, 190, 70), IsWhite), 300); // the figures
    EXPECT_GT(shown.Count(Area(300, 100, 128, 128), IsDialRim), 1500);

    // A font once loaded is kept, so that going back to it takes no new load.
    text["font"] = "DejaVuSans-Bold";
    Send("updateNativeElement", "speed", "text", text);
    RunUntil([&] { return label->Style.Font == "DejaVu Sans"; });
    text.update({{"font", "Roboto-Bold"}, {"value", "120"}});
    // No wait follows: the font loaded earlier must be in place as soon as the message has been
    // handled.
    Send("updateNativeElement", "speed", "text", text);
    EXPECT_EQ(label->Text, "120");
    EXPECT_EQ(label->Style.Font, "Roboto");

    text["display"] = "none";
    Send("updateNativeElement", "speed", "text", text);
    // Removing the dial must take the needle, its child, along with it.
    Post({{"type", "removeNativeElement"}, {"elementID", "dial"}});
    EXPECT_EQ(Elements().Find("dial"), nullptr);
    EXPECT_EQ(Elements().Find("needle"), nullptr);
    const Picture hidden(Capture());
    EXPECT_EQ(hidden.Count(Area(25, 25, 190, 70), IsRed), 0);
    EXPECT_EQ(hidden.Count(Area(300, 100, 128, 128), IsDialRim), 0);
}

TEST_F(NativePageElements, RefuseBadMessagesWholeWithAWarning) {
    Open();
    // This good element is the target of the bad update and the parent named by the child without
    // a position.
    Send("createNativeElement", "box", "universal", Box(0, 0, 10, 10));
    // Each starts as a good element and has one thing spoiled below. The one with the wrong
    // opacity also moves to 50 from the left, so that an update applied halfway would show in the
    // box's place.
    Json missing = Box(0, 0, 10, 10), wrongColour = Box(0, 0, 10, 10), wrongOpacity = Box(50, 0, 10, 10),
         noPosition = Box(0, 0, 10, 10), shortShadow = Text("1", 9), huge = Text("1", 1e9f);
    missing.erase("opacity");
    wrongColour["backgroundColor"] = {1, "red", 0};
    wrongOpacity["opacity"] = "half";
    noPosition["parent"] = "box";
    // This shadow colour has three parts, where the accepted one in the test above has four.
    shortShadow["shadow"] = {{"color", {0, 0, 0}}, {"offsetX", 1}, {"offsetY", 1}, {"blurRadius", 0}};
    const Json bad[]{
        {{"type", "createNativeElement"}, {"elementID", "bad"}, {"elementType", "box"}, {"element", missing}},
        {{"type", "createNativeElement"}, {"elementID", "bad"}, {"elementType", "box"}, {"element", wrongColour}},
        {{"type", "createNativeElement"}, {"elementID", "bad"}, {"elementType", "box"}, {"element", noPosition}},
        {{"type", "createNativeElement"}, {"elementID", "bad"}, {"elementType", "text"}, {"element", shortShadow}},
        {{"type", "createNativeElement"}, {"elementID", "bad"}, {"elementType", "text"}, {"element", huge}},
        {{"type", "createNativeElement"}, {"elementID", "bad"}, {"elementType", "box"}, {"element", "box"}},
        {{"type", "createNativeElement"}, {"elementID", 7}, {"elementType", "box"}, {"element", Box(0, 0, 1, 1)}},
        {{"type", "createNativeElement"}, {"elementID", "bad"}, {"element", Box(0, 0, 1, 1)}},
        {{"type", "updateNativeElement"}, {"elementID", "box"}, {"elementType", "box"}, {"element", wrongOpacity}},
        {{"type", "updateNativeElement"},
         {"elementID", "nobody"},
         {"elementType", "box"},
         {"element", Box(0, 0, 1, 1)}},
        {{"type", "removeNativeElement"}},
        {{"type", "updateScreenSize"}, {"width", 0}, {"height", 0}},
        {{"type", "updateScreenSize"}, {"width", 640}, {"height", "360"}},
    };
    for (const Json& message : bad) {
        Post(message);
        // Taking the problems also clears them, so each message must give exactly one warning of
        // its own.
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(HasSubstr("Refused"))) << message;
    }
    EXPECT_EQ(Elements().Find("bad"), nullptr);
    EXPECT_FLOAT_EQ(Elements().Find("box")->Left.Units, 0); // nothing of the bad update applied
    EXPECT_FLOAT_EQ(Elements().Find("box")->Opacity, 1);
    // Neither the zero size nor the height sent as text may touch the scale set on opening.
    EXPECT_FLOAT_EQ(Elements().PanelScale(), 1);
}

TEST_F(NativePageElements, ScaleByTheViewportsSizeAgainstTheWindows) {
    Open();
    // The sizes are summed beyond the range of their own type.
    constexpr int Widest = std::numeric_limits<int>::max();
    Post({{"type", "updateScreenSize"}, {"width", Widest}, {"height", Widest}});
    // The scale is the window's width plus height over the viewport's: 1000 / (320 + 180) = 2 for
    // the size posted next. Here the viewport's sum is twice the largest int, so it has to be
    // formed in a wider type.
    EXPECT_FLOAT_EQ(Elements().PanelScale(), 1000.f / (2.f * static_cast<float>(Widest)));
    Post({{"type", "updateScreenSize"}, {"width", 320}, {"height", 180}});
    EXPECT_FLOAT_EQ(Elements().PanelScale(), 2);
    // At two pixels a page pixel, a box of 20 page pixels covers 40 × 40 pixels.
    Json box = Box(10, 10, 20, 20);
    box["backgroundColor"] = {1, 0, 0};
    Send("createNativeElement", "box", "universal", box);
    const Picture picture(Capture());
    // At scale 2 the box covers pixels 20 to 60 both ways. The area is 2 pixels inside that, 36 ×
    // 36 = 1296, of which at most 9 may miss the red; the next check starts 2 pixels beyond the
    // box's far edge.
    EXPECT_GT(picture.Count(Area(22, 22, 36, 36), IsRed), 36 * 36 - 10);
    EXPECT_EQ(picture.Count(Area(62, 62, 20, 20), IsRed), 0);
}

TEST_F(NativePageElements, TakePicturesOnlyFromThePagesCatalogue) {
    Open();
    Json image = Box(0, 0, 10, 10);
    image["src"] = "../../catalog_resources.json";
    Send("createNativeElement", "image", "image", image);
    // Gives a picture time to load if the path were accepted. The element is still created, only
    // without a picture, and the warning names the path.
    RunFor(0.5f);
    EXPECT_EQ(Elements().Find("image")->Picture, nullptr);
    EXPECT_THAT(TakeProblems(), testing::Contains(HasSubstr("catalog_resources.json")));
}

TEST_F(NativePageElements, FindThePagesCatalogueThatTheUpdateBrings) {
    // Starts from a new data folder, so the resources have to be downloaded first. The dial's
    // picture can be found only if the catalogue is read as the update left it.
    Open(Servers.NewDataFolder());
    Send("createNativeElement", "dial", "image", Dial(0, 0));
    RunUntil([] { return Elements().Find("dial")->Picture != nullptr; });
}

/// The main page in its browser, which has the game draw the speedometer's dial and figures.
class MainPageNativeElements : public Testing::DrawnGameTest {
protected:
    MainPageNativeElements() : Testing::DrawnGameTest(glm::ivec2(480, 360)) {}
};

TEST_F(MainPageNativeElements, TheSpeedometersDialShowsTheFiguresUnderThePage) {
    LaunchToMenu();
    const auto find = [](std::string_view name) { return NativePageElements::Elements().Find(name); };
    // Nothing is posted by the test here: the page creates both elements itself, and the dial
    // stays hidden while the menu is up.
    RunUntil([&] { return find("native-dial") && find("native-speed"); });
    EXPECT_FALSE(find("native-dial")->Visible);
    EXPECT_NEAR(NativePageElements::Elements().PanelScale(), 1, 0.01f);

    // The speed of 42.4 must appear without its fraction. The closing true gives the whole
    // expression a plain value, whatever the calls return.
    Client().Evaluate("hideInterface('Menu'), hud.show(), hud.setSpeed(42.4), true");
    const auto* figures = dynamic_cast<const Engine::Ui::Label*>(find("native-speed"));
    ASSERT_TRUE(figures);
    // The text, the visibility and the picture can arrive in different frames, so all three are
    // waited for together.
    RunUntil([&] { return figures->Text == "42" && figures->Visible && find("native-dial")->Picture; });
    // The speedometer goes when the speeds stop coming, and the page has yet to draw itself without the menu.
    Client().Evaluate("hud.setSpeed(42), true");
    RunFor(0.2f);
    const Engine::Ui::Element& dial = *find("native-dial");
    EXPECT_TRUE(dial.Visible);
    const Picture shown = Testing::KeptPicture(Capture(), "main page speedometer");
    // The dial's place is in page pixels. It can be used as window pixels because the scale was
    // found to be about 1 above.
    const Vector2 place(dial.Left.Units, dial.Top.Units), size(dial.Width->Units, dial.Height->Units);
    EXPECT_GT(shown.Count(NativePageElements::Area(place.x, place.y, size.x, size.y, 360), IsDialRim), 300);
}

} // namespace
} // namespace Drovik
