#pragma once

#include "engine/render/DrawCounts.h"
#include "engine/scene/Component.h"
#include "engine/ui/Element.h"

namespace Drovik {

/// For developers: shows what the last frame drew, and the memory in use. It writes to those of the labels "SetPass",
/// "Batches", "Triangles", "Verticles" and "RAM" that are below its panel.
class RenderStats final : public Engine::Component {
public:
    explicit RenderStats(Engine::Ui::Element& panel) : m_Panel(panel) {}

    /// Set it to have the materials of the map's objects counted into the log, once.
    bool Print = false;

private:
    void Update() override;
    void Show(std::string_view name, std::string_view value) const;

    Engine::Ref<Engine::Ui::Element> m_Panel;
    Engine::DrawCounts m_Before = Engine::DrawCounts::Total();
};

} // namespace Drovik
