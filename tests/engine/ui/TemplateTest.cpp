/*
 * Parses a JSON description into a template, instantiates it twice under one root and reads the
 * elements back. The copies must carry the described values and share no state with each other.
 * Malformed descriptions must throw while they are parsed, before anything is instantiated.
 */
#include "engine/ui/Template.h"

#include <gmock/gmock.h>

namespace Drovik::Engine::Ui {
namespace {

TEST(UiTemplate, MakesIndependentCopiesOfItsTree) {
    const Template tree = Template::Parse(ParseJson(R"({
        "name": "Tag", "absolute": true, "height": 0, "justify": "end", "align": "center", "direction": "row",
        "children": [
            {"name": "Bar", "width": 64, "height": "50%", "margin": [0, 1.5], "background": [1, 0, 0, 1],
             "borderWidth": 1, "children": [{"name": "Progress", "height": "100%"}]},
            {"name": "Name", "visible": false, "text": {"value": "Ann", "size": 17, "bold": true, "rich": false}}
        ]})"));
    Element root;
    Element& first = tree.Instantiate(root);
    Element& second = tree.Instantiate(root);
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_NE(&first, &second);

    EXPECT_TRUE(first.Absolute);
    // Resolve takes the length that percentages refer to: a plain number ignores it, so 64 stays
    // 64 below, while 50% of 10 gives 5.
    EXPECT_EQ(first.Height->Resolve(100), 0);
    EXPECT_EQ(std::tuple(first.Justify, first.Align, first.Direction),
              std::tuple(Alignment::End, Alignment::Center, Flow::Row));
    const Element& bar = *first.Find("Bar");
    EXPECT_EQ(std::tuple(bar.Width->Resolve(10), bar.Height->Resolve(10), bar.Margin),
              std::tuple(64, 5, Vector2(0, 1.5f)));
    EXPECT_EQ(bar.Box.Background, Color(1, 0, 0, 1));
    EXPECT_TRUE(first.Find("Progress"));
    // The "text" key is what makes this element a Label; the cast yields null for any other kind,
    // so it is asserted before use.
    const auto* name = dynamic_cast<const Label*>(first.Find("Name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(std::tuple(name->Text, name->Style.Size, name->Style.Bold, name->Style.RichText, name->Visible),
              std::tuple("Ann", 17, true, false, false));

    // Changing one copy must leave the other at the template's 64.
    first.Find("Bar")->Width = 1;
    EXPECT_EQ(second.Find("Bar")->Width->Resolve(0), 64);
}

TEST(UiTemplate, RefusesWhatItCantRead) {
    // Each is valid JSON with one wrong thing: a unit in a length, an unknown alignment, a child
    // that is no object, a size that is no number, and an array at the top.
    for (const char* bad : {R"({"width": "50px"})", R"({"justify": "middle"})", R"({"children": [1]})",
                            R"({"text": {"size": "big"}})", R"([])"})
        EXPECT_THROW(Template::Parse(ParseJson(bad)), std::exception) << bad;
}

} // namespace
} // namespace Drovik::Engine::Ui
