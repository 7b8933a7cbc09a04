#include "game/webview/elements/NativeElements.h"

#include "KeptPicture.h"
#include "engine/scene/SceneObject.h"
#include "tests/harness/GameTest.h"

namespace Drovik {
namespace {

using Testing::Picture;

bool IsRed(const Color& c) {
    return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
}
bool IsDialRim(const Color& c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f;
}

/// The menu in a 640 × 360 window, with the page's viewport the same size, so that a page pixel is a pixel.
class NativePageElements : public Testing::PictureGameTest {
protected:
    NativePageElements() : Testing::PictureGameTest({640, 360}) {
        LaunchToMenu();
        RunUntil([&] { return Page().CountScripts("window.nativeElements.onReadyToReceiveMessages()") > 0; });
        Post({{"type", "updateScreenSize"}, {"width", 640}, {"height", 360}});
    }

    void Post(const Json& message) { Page().Post(ToText(message)); }
    static NativeElements& Elements() { return *Engine::SceneObject::Find("Native Elements")->Get<NativeElements>(); }
    static Json Box(float left, float top, float width, float height) {
        const auto pixels = [](float value) { return Json{{"type", "Pixel"}, {"value", value}}; };
        return {{"display", "flex"},      {"left", pixels(left)},     {"top", pixels(top)},
                {"width", pixels(width)}, {"height", pixels(height)}, {"opacity", 1}};
    }
    static Testing::ScreenBox Area(float left, float top, float width, float height) {
        return Testing::ScreenBox::Spanning({left, 360 - top - height, 0}, {left + width, 360 - top, 0});
    }
};

TEST_F(NativePageElements, AreCreatedUpdatedHiddenAndRemoved) {
    EXPECT_FLOAT_EQ(Elements().PanelScale(), 1);
    Json text = Box(20, 20, 200, 80);
    text.update({{"value", "88"},
                 {"scale", 2},
                 {"font", "DejaVuSans-Bold"},
                 {"fontSize", 20},
                 {"color", {1, 1, 1}},
                 {"backgroundColor", {1, 0, 0}},
                 {"shadow", {{"color", {0, 0, 0, 1}}, {"offsetX", 1}, {"offsetY", 2}, {"blurRadius", 0}}}});
    Post({{"type", "createNativeElement"}, {"elementID", "speed"}, {"elementType", "text"}, {"element", text}});
    Json dial = Box(300, 100, 128, 128);
    dial["src"] = "speedometer.svg";
    Post({{"type", "createNativeElement"}, {"elementID", "dial"}, {"elementType", "image"}, {"element", dial}});
    RunUntil([] { return Elements().Find("dial") && Elements().Find("dial")->Picture; });

    auto* label = dynamic_cast<Engine::Ui::Label*>(Elements().Find("speed"));
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->Style.Size, 40);
    EXPECT_EQ(label->Style.Shadow.Offset, Vector2(2, 4));
    RunUntil([&] { return label->Style.Font == "DejaVu Sans"; });
    const Picture shown = Testing::KeptPicture(Capture(), "native text and image");
    EXPECT_GT(shown.Count(Area(25, 25, 190, 70), IsRed), 5000);
    EXPECT_GT(shown.Count(Area(300, 100, 128, 128), IsDialRim), 300);

    text["display"] = "none";
    Post({{"type", "updateNativeElement"}, {"elementID", "speed"}, {"elementType", "text"}, {"element", text}});
    Post({{"type", "removeNativeElement"}, {"elementID", "dial"}});
    EXPECT_EQ(Elements().Find("dial"), nullptr);
    const Picture hidden = Capture();
    EXPECT_EQ(hidden.Count(Area(25, 25, 190, 70), IsRed), 0);
    EXPECT_EQ(hidden.Count(Area(300, 100, 128, 128), IsDialRim), 0);
}

TEST_F(NativePageElements, RefuseBadMessagesWhole) {
    Json missing = Box(0, 0, 10, 10);
    missing.erase("opacity");
    Json wrongColour = Box(0, 0, 10, 10);
    wrongColour["backgroundColor"] = {1, "red", 0};
    for (const Json& element : {missing, wrongColour})
        Post({{"type", "createNativeElement"}, {"elementID", "bad"}, {"elementType", "box"}, {"element", element}});
    EXPECT_EQ(Elements().Find("bad"), nullptr);

    Post({{"type", "createNativeElement"},
          {"elementID", "box"},
          {"elementType", "box"},
          {"element", Box(0, 0, 10, 10)}});
    Json update = Box(50, 0, 10, 10);
    update["opacity"] = "half";
    Post({{"type", "updateNativeElement"}, {"elementID", "box"}, {"elementType", "box"}, {"element", update}});
    EXPECT_FLOAT_EQ(Elements().Find("box")->Left.Units, 0); // nothing of it applied

    // A picture comes only through the page's catalogue, never from a path of the page's choice.
    Json image = Box(0, 0, 10, 10);
    image["src"] = "../../catalog_resources.json";
    Post({{"type", "createNativeElement"}, {"elementID", "image"}, {"elementType", "image"}, {"element", image}});
    Post({{"type", "updateScreenSize"}, {"width", 0}, {"height", 0}});
    RunFor(0.5f);
    EXPECT_EQ(Elements().Find("image")->Picture, nullptr);
    EXPECT_FLOAT_EQ(Elements().PanelScale(), 1);
    EXPECT_EQ(TakeProblems().size(), 6u);
}

} // namespace
} // namespace Drovik
