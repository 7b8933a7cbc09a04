/*
 * Lays out small trees of elements in a real document and compares each rectangle with a table. A
 * case describes its tree as nested Box values; Build turns them into elements, a frame lays them
 * out, and Collect reads the rectangles back. Build and Collect both visit a parent before its
 * children and children in order, which is what lets results and expectations be matched by index.
 */
#include "engine/ui/Document.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Engine::Ui {
namespace {

struct Box {
    // Left empty, a size is not fixed: in the column case the parent's width comes from its
    // children.
    std::optional<Length> Width, Height;
    float Shrink = 0;
    Vector2 Margin;
    std::vector<Box> Children;
};

struct FlowCase {
    const char* Name;
    Flow Direction = Flow::Row;
    bool Wrap = false;
    // Justify places children along the flow, Align across it within their line.
    Alignment Justify = Alignment::Start, Align = Alignment::Start;
    Box Parent;
    /// Left, top, width and height of the parent and of each below it, depth first.
    std::vector<Vector4> Expected;
};

// Of the parent 99 wide this is 19.8, which a float can't hold exactly, hence the case about five
// of them still fitting one line.
const Length Fifth = Length::Percent(20);

// In the factor case the children need 140 of 100, so 40 must go. The weights are 80 * 1 and 40 *
// 3, 200 together: the first gives up 40 * 80 / 200 = 16 and keeps 64, the second gives up 24 and
// keeps 16. In the case about zero, 114 must fit 50; equal weights ask 32 of each child, but the
// first has only 10, so the second gives up 54 and keeps 46. Margins don't shrink.
const FlowCase FlowCases[]{
    {.Name = "Lines wrap, and each is justified and aligned on its own",
     .Wrap = true,
     .Justify = Alignment::End,
     .Align = Alignment::Center,
     .Parent = {100, 50, 0, {}, {{40, 10}, {40, 20}, {40, 10}}},
     .Expected = {{0, 0, 100, 50}, {20, 5, 40, 10}, {60, 0, 40, 20}, {60, 20, 40, 10}}},
    {.Name = "A column wraps into columns, margins take room, and its width is theirs",
     .Direction = Flow::Column,
     .Wrap = true,
     .Parent = {{}, 30, 0, {}, {{10, 10, 0, {1, 2}}, {10, 10, 0, {1, 2}}, {10, 10, 0, {1, 2}}}},
     .Expected = {{0, 0, 24, 30}, {1, 2, 10, 10}, {1, 16, 10, 10}, {13, 2, 10, 10}}},
    {.Name = "Percentages are of the wrapping parent, and five fifths fill a line though their sum rounds up",
     .Wrap = true,
     .Parent = {99,
                40,
                0,
                {},
                {{Fifth, Length::Percent(25)},
                 {Fifth, 10},
                 {Fifth, 10},
                 {Fifth, 10},
                 {Fifth, 10},
                 {Length::Percent(50), 10}}},
     .Expected = {{0, 0, 99, 40},
                  {0, 0, 19.8f, 10},
                  {19.8f, 0, 19.8f, 10},
                  {39.6f, 0, 19.8f, 10},
                  {59.4f, 0, 19.8f, 10},
                  {79.2f, 0, 19.8f, 10},
                  {0, 10, 49.5f, 10}}},
    {.Name = "Children shrink by their factors times their sizes",
     .Parent = {100, 10, 0, {}, {{80, 10, 1}, {40, 10, 3}, {20, 10}}},
     .Expected = {{0, 0, 100, 10}, {0, 0, 64, 10}, {64, 0, 16, 10}, {80, 0, 20, 10}}},
    {.Name = "None shrinks below zero; the others give up what it couldn't",
     .Parent = {50, 10, 0, {}, {{10, 10, 10, {2, 0}}, {100, 10, 1}}},
     .Expected = {{0, 0, 50, 10}, {2, 0, 0, 10}, {4, 0, 46, 10}}},
    {.Name = "Without factors children overflow",
     .Justify = Alignment::End,
     .Parent = {50, 10, 0, {}, {{40, 10}, {40, 10}}},
     .Expected = {{0, 0, 50, 10}, {-30, 0, 40, 10}, {10, 0, 40, 10}}},
    {.Name = "A wrapping parent doesn't shrink a child that is wider than a line",
     .Wrap = true,
     .Parent = {50, 40, 0, {}, {{60, 10, 1}, {20, 10, 1}}},
     .Expected = {{0, 0, 50, 40}, {0, 0, 60, 10}, {0, 10, 20, 10}}},
    {.Name = "A parent as wide as its children neither wraps nor shrinks them",
     .Wrap = true,
     .Parent = {{}, 10, 0, {}, {{40, 10, 1}, {40, 10, 1}}},
     .Expected = {{0, 0, 80, 10}, {0, 0, 40, 10}, {40, 0, 40, 10}}},
    {.Name = "A shrunk child lays out its own children for its new size",
     .Parent = {40, 10, 0, {}, {{60, {}, 1, {}, {{Length::Percent(50), 10}}}}},
     .Expected = {{0, 0, 40, 10}, {0, 0, 40, 10}, {0, 0, 20, 10}}},
};

class UiFlow : public Testing::SceneTest {
protected:
    static void Build(Element& element, const Box& box) {
        element.Width = box.Width;
        element.Height = box.Height;
        element.Shrink = box.Shrink;
        element.Margin = box.Margin;
        for (const Box& child : box.Children)
            Build(element.Add(), child);
    }

    static void Collect(const Element& element, std::vector<Vector4>& rects) {
        rects.emplace_back(element.Position(), element.Size());
        for (const auto& child : element.Children())
            Collect(*child, rects);
    }

    Document& Page = SceneObject::Create("Document").Add<Document>(200);
};

TEST_F(UiFlow, WrapsAndShrinksChildrenAlongTheFlow) {
    for (const FlowCase& flow : FlowCases) {
        SCOPED_TRACE(flow.Name);
        Element& parent = Page.Root().Add();
        parent.Direction = flow.Direction;
        parent.Wrap = flow.Wrap;
        parent.Justify = flow.Justify;
        parent.Align = flow.Align;
        Build(parent, flow.Parent);
        // Sizes and positions are read only after a frame has laid the new tree out.
        RunFrame();

        std::vector<Vector4> rects;
        Collect(parent, rects);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(rects.size(), flow.Expected.size());
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_THAT(rects[i], Testing::IsNear(flow.Expected[i], 1e-3f)) << "element " << i;
        // Each case expects its parent at (0, 0), so the previous one must not stay in the root
        // and take up room.
        parent.Remove();
    }
}

} // namespace
} // namespace Drovik::Engine::Ui
