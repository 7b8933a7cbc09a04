#pragma once

#include "engine/assets/Asset.h"
#include "engine/async/Task.h"
#include "engine/ui/Document.h"
#include "engine/ui/FontFace.h"
#include "game/webview/elements/ElementDescription.h"

#include <map>

namespace Drovik {

/// Boxes, texts and pictures of the page that the game draws in a document of its own, under the page, named by the
/// page's ids. It needs a `Document` on its object. Main thread only.
class NativeElements final : public Engine::Component {
public:
    using ElementType = Elements::ElementType;

    /// The first element of that name, or null; the root has none.
    Engine::Ui::Element* Find(std::string_view name) const;
    /// Pixels for a page pixel, once the page has told its size.
    float PanelScale() const { return m_PanelScale; }

private:
    void OnCreate() override;
    void Start() override;
    /// Takes the page's messages once its catalogue is loaded and the page listens.
    Engine::Task<> Listen();

    /// Runs a message's handler: a message that can't be read whole is refused whole, with a warning.
    void Refuse(const Json& message, void (NativeElements::*handle)(const Json&));
    void UpdateScreenSize(const Json& message);
    void CreateNativeElement(const Json& message);
    void UpdateNativeElement(const Json& message);
    void RemoveNativeElement(const Json& message);
    /// Applies a description already read whole.
    void Apply(const Elements::ElementDescription& description, Engine::Ui::Element& element);

    /// The last font asked for a label wins over one that loads later.
    Engine::Task<> SetFont(Engine::Ref<Engine::Ui::Label> label, std::string address);
    /// The last picture asked for an element wins over one that loads later.
    Engine::Task<> SetPicture(Engine::Ref<Engine::Ui::Element> element, std::string address);

    Engine::Ref<Engine::Ui::Document> m_Document;
    std::map<std::string, Engine::Asset<Engine::Ui::FontFace>, std::less<>> m_Fonts; ///< by address, kept for the run
    /// The last request for each element, which a load must still be to be applied: an element that takes the
    /// place of a removed one in memory is asked for anew.
    std::map<const Engine::Ui::Element*, uint64_t> m_WantedFonts, m_WantedPictures;
    uint64_t m_Requests = 0;
    float m_PanelScale = 0;
};

} // namespace Drovik
