/*
 * Lays an element tree out and draws it in the overlay phase, and passes pointer events up the
 * tree. Drawing and sending both work out the size and density afresh from the screen. Picking
 * goes by the last layout, which Draw makes.
 */
#include "engine/ui/Document.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Overlay.h"

namespace Drovik::Engine::Ui {

Document::Document(float height) : m_Height(height) {
    m_Root.Width = m_Root.Height = Length::Percent(100);
}

Document::~Document() = default;

void Document::OnCreate() {
    Scene::Current().On(Phase::DrawOverlay).Subscribe(*this, &Document::Draw);
}

float Document::Density() const {
    if (m_Scale > 0)
        return m_Scale;
    return static_cast<float>(std::max(Screen::Size().y, 1)) / m_Height;
}

Vector2 Document::Size() const {
    return Vector2(Screen::Size()) / Density();
}

void Document::Send(PointerEvent event) {
    // Units have y down and screen pixels y up: with 720 units on 1440 pixels, y = 20 becomes (720
    // - 20) * 2 = 1400.
    event.ScreenPosition = Vector2(event.Position.x, Size().y - event.Position.y) * Density();
    event.ScreenDelta = Vector2(event.Delta.x, -event.Delta.y) * Density();

    Element* picked = m_Root.Pick(event.Position);
    std::vector<Ref<Element>> path; // a handler may remove any of them
    for (Element* element = picked ? picked : &m_Root; element; element = element->Parent())
        path.emplace_back(element);
    for (const Ref<Element>& element : path) {
        if (element)
            element->OnPointer.Raise(event);
    }
}

void Document::Draw() {
    if (!IsActive())
        return;
    m_Root.LayOut(Size(), Density());
    // The layout above is made even without a window; only the drawing needs one.
    if (!Window::Current())
        return;
    if (!m_Overlay)
        m_Overlay = std::make_unique<Overlay>();
    m_Overlay->Draw(m_Root, Density());
}

} // namespace Drovik::Engine::Ui
