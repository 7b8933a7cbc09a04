#pragma once

#include "engine/base/Json.h"
#include "engine/ui/Label.h"

namespace Drovik::Engine::Ui {

/// A tree of elements described in JSON, to be copied into documents; an asset type. Each node is an object whose
/// members are all optional:
///
///     {"name": "Bar", "width": 80, "height": "100%", "left": 0, "top": 0, "absolute": false, "visible": true,
///      "margin": [2, 0], "direction": "row", "justify": "end", "align": "center",
///      "background": [0, 0, 0, 0.5], "borderColor": [1, 1, 1, 1], "borderWidth": 1, "cornerRadius": 4,
///      "opacity": 1, "clips": false,
///      "text": {"value": "", "font": "DejaVu Sans", "size": 20, "bold": false, "color": [1, 1, 1, 1],
///               "outline": 0, "wrap": 0, "rich": true},
///      "children": [...]}
///
/// A length is a number of units or a percentage such as "50%"; a colour has four numbers from 0 to 1. A node with
/// "text" is a `Label`.
class Template {
public:
    /// Throws on a member of the wrong kind, so that a bad file fails when it loads rather than when it is used.
    static Template Parse(const Json& root);
    static std::shared_ptr<Template> Decode(const Path& file);

    /// A copy of the tree, as the last child of `parent`. Main thread only.
    Element& Instantiate(Element& parent) const { return m_Root.AddTo(parent); }

private:
    struct Node {
        explicit Node(const Json& description);
        Element& AddTo(Element& parent) const;

        std::string Name;
        std::optional<Length> Width, Height;
        Length Left, Top;
        bool Absolute = false, Visible = true, ClipsChildren = false;
        Vector2 Margin;
        Flow Direction = Flow::Column;
        Alignment Justify = Alignment::Start, Align = Alignment::Start;
        BoxStyle Box;
        float Opacity = 1;
        std::optional<std::pair<std::string, TextStyle>> Text; ///< the value and its style
        std::vector<Node> Children;
    };

    explicit Template(Node root) : m_Root(std::move(root)) {}

    Node m_Root;
};

} // namespace Drovik::Engine::Ui
