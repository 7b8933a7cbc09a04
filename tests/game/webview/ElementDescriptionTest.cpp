/*
 * Checks how a page's JSON members become the layout, look and text of a UI element. Most cases go
 * the whole way: members are read into a description, the description is applied to a fresh
 * element, and the element is inspected. Text is checked on the description itself, because its
 * sizes are already scaled there. The names of element types are checked apart from both.
 */
#include "game/webview/elements/ElementDescription.h"

#include <gmock/gmock.h>

namespace Drovik::Elements {
namespace {

using Engine::Ui::Alignment;
using Engine::Ui::Element;

Json Pixels(float value) {
    return {{"type", "Pixel"}, {"value", value}};
}

// Holds one length of each kind, pixels, "auto" and percent, so that a case can name just the
// members it is about. The numbers matter to the cases below: left 1 and width 40 enter the margin
// and transform results.
Json Base() {
    return {{"display", "flex"},
            {"left", Pixels(1)},
            {"top", "auto"},
            {"width", Pixels(40)},
            {"height", {{"type", "Percent"}, {"value", 50}}},
            {"opacity", 1}};
}

struct Case {
    const char* Name;
    Json Members; ///< laid over `Base`
    bool Placed;  ///< under another of the page's elements
    std::function<void(const Element&)> Check;
};

TEST(ElementDescription, MapsThePagesStylesOntoTheElement) {
    const Case cases[]{
        {"block shows", {{"display", "block"}}, false, [](const Element& e) { EXPECT_TRUE(e.Visible); }},
        {"none hides", {{"display", "none"}}, false, [](const Element& e) { EXPECT_FALSE(e.Visible); }},
        {"top level is absolute", {{"position", "relative"}}, false, [](const Element& e) { EXPECT_TRUE(e.Absolute); }},
        {"placed follows position",
         {{"position", "relative"}},
         true,
         [](const Element& e) { EXPECT_FALSE(e.Absolute); }},
        {"lengths", Json::object(), false,
         [](const Element& e) {
             // "auto" reads as 0 units for an offset, and 50 percent becomes a share of 0.5.
             EXPECT_FLOAT_EQ(e.Left.Units, 1);
             EXPECT_FLOAT_EQ(e.Top.Units, 0);
             EXPECT_FLOAT_EQ(e.Width->Units, 40);
             EXPECT_FLOAT_EQ(e.Height->Share, 0.5f);
         }},
        {"three channels are opaque",
         {{"backgroundColor", {1, 0, 0}}},
         false,
         [](const Element& e) { EXPECT_EQ(e.Box.Background, Color(1, 0, 0, 1)); }},
        {"four channels",
         {{"backgroundColor", {1, 0, 0, 0.5}}},
         false,
         [](const Element& e) { EXPECT_EQ(e.Box.Background, Color(1, 0, 0, 0.5f)); }},
        {"bottom left rounds all",
         {{"borderRadius", {{"bottomLeft", Pixels(8)}, {"topRight", Pixels(2)}}}},
         false,
         [](const Element& e) { EXPECT_FLOAT_EQ(e.Box.CornerRadius, 8); }},
        {"unknown packing starts",
         {{"justifyContent", "space-between"}, {"alignItems", "stretch"}},
         false,
         [](const Element& e) {
             // A value that the packing does not know falls back to the start instead of failing
             // the read.
             EXPECT_EQ(e.Justify, Alignment::Start);
             EXPECT_EQ(e.Align, Alignment::Start);
         }},
        {"known packing",
         {{"justifyContent", "flex-end"}, {"alignItems", "center"}},
         false,
         [](const Element& e) {
             EXPECT_EQ(e.Justify, Alignment::End);
             EXPECT_EQ(e.Align, Alignment::Center);
         }},
        {"uneven margins shift",
         {{"margin", {{"left", Pixels(4)}, {"right", Pixels(2)}, {"top", "auto"}, {"bottom", Pixels(6)}}}},
         false,
         [](const Element& e) {
             // The margin is evened out per axis and the element shifted by half the difference.
             // Across, 4 and 2 give (4 + 2) / 2 = 3 and move left from 1 to 1 + (4 - 2) / 2 = 2.
             // Down, "auto" counts as 0, so 0 and 6 give 3 and move top from 0 to -3.
             EXPECT_EQ(e.Margin, Vector2(3, 3));
             EXPECT_FLOAT_EQ(e.Left.Units, 2);
             EXPECT_FLOAT_EQ(e.Top.Units, -3);
         }},
        {"transform",
         {{"transform", {{"scale", {{"x", 2}, {"y", 3}}}, {"origin", {Pixels(10), "auto"}}}}},
         false,
         [](const Element& e) {
             EXPECT_EQ(e.Scale, Vector2(2, 3));
             // The origin is a share of the element's size: 10 of the 40 pixels of width is 0.25,
             // and "auto" is the middle, 0.5.
             EXPECT_EQ(e.Origin, Vector2(0.25f, 0.5f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh copy for each case, since update replaces whole top-level members and would
        // carry them into the next case.
        Json members = Base();
        members.update(c.Members);
        Element element;
        ApplyLayout(ElementDescription::Read(members, ElementType::Universal, c.Placed), element);
        c.Check(element);
    }
}

TEST(ElementDescription, ScalesATextsSizeAndShadow) {
    Json members = Base();
    members.update({{"value", "7"}, {"scale", 2}, {"font", "Face"}, {"fontSize", 14}, {"color", {1, 1, 1}}});
    members["shadow"] = {{"color", {0, 0, 0, 1}}, {"offsetX", 1}, {"offsetY", -2}, {"blurRadius", 3}};
    const ElementDescription description = ElementDescription::Read(members, ElementType::Text, false);
    // Asserted, not expected, because the lines below dereference both.
    ASSERT_TRUE(description.Text && description.Text->Shadow);
    // The text's scale multiplies each of its lengths: 14 * 2 = 28 for the size, (1, -2) * 2 for
    // the shadow's offset and 3 * 2 = 6 for its blur.
    EXPECT_FLOAT_EQ(description.Text->Size, 28);
    EXPECT_EQ(description.Text->Shadow->Offset, Vector2(2, -4));
    EXPECT_FLOAT_EQ(description.Text->Shadow->Blur, 6);
    // Only a text reads the text's members.
    EXPECT_FALSE(ElementDescription::Read(Base(), ElementType::Image, false).Text);
    // The base has no text members, and a text cannot be read without them.
    EXPECT_THROW(ElementDescription::Read(Base(), ElementType::Text, false), std::exception);
}

// Names are case-sensitive, and one that matches no kind gives the universal type, not an error.
TEST(ElementDescription, NamesItsKindsExactly) {
    EXPECT_EQ(TypeNamed("text"), ElementType::Text);
    EXPECT_EQ(TypeNamed("image"), ElementType::Image);
    EXPECT_EQ(TypeNamed("vectorImage"), ElementType::VectorImage);
    EXPECT_EQ(TypeNamed("Text"), ElementType::Universal);
}

} // namespace
} // namespace Drovik::Elements
