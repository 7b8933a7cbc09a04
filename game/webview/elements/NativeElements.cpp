#include "game/webview/elements/NativeElements.h"

#include "engine/assets/Catalog.h"
#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Config.h"
#include "game/core/Loader.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

using Elements::ElementDescription;
using Engine::Ui::Element;

constexpr std::string_view CatalogFile = "catalog_webview.hash";
constexpr std::string_view AssetFolder = "Assets/WebView/";
constexpr std::string_view FontFolder = "Assets/WebView/fonts/";

/// What shows a picture of its own, as opposed to a background picture.
class ImageElement final : public Element {};

Element& Make(Element& parent, Elements::ElementType type, std::string name) {
    switch (type) {
    case Elements::ElementType::Text: return parent.Add<Engine::Ui::Label>(std::move(name));
    case Elements::ElementType::Image:
    case Elements::ElementType::VectorImage: return parent.Add<ImageElement>(std::move(name));
    case Elements::ElementType::Universal: break;
    }
    return parent.Add(std::move(name));
}

/// A message that can't be read whole is refused whole.
WebViewSystem::MessageEvent Refusing(std::string_view name, void (NativeElements::*handle)(const Json&),
                                     NativeElements& self) {
    return [name, handle, &self](const Json& message) {
        try {
            (self.*handle)(message);
        } catch (const std::exception& error) {
            Log::Warning("Refused \"{}\": {}", name, error.what());
        }
    };
}

std::string ElementId(const Json& message) {
    std::string id = Read<std::string>(message, "elementID");
    if (id.empty())
        throw Error("An element needs an id");
    return id;
}

} // namespace

Element* NativeElements::Find(std::string_view name) const {
    if (!m_Document || name.empty())
        return nullptr;
    return m_Document->Root().Find(name);
}

void NativeElements::OnCreate() {
    m_Document = Object().Get<Engine::Ui::Document>();
    if (!m_Document)
        throw Error("Native elements need a document on \"{}\"", Object().Name());
    Start();
}

Engine::Task<> NativeElements::Start() {
    // The page's catalogue may come with the resources, so it is looked for once they are in place.
    co_await Loader::WaitForLoadedCatalogs();
    if (const Path catalog = Config::ResourcesPath() / CatalogFile; std::filesystem::exists(catalog))
        co_await Engine::Catalog::Load(catalog);
    co_await WebViewSystem::WaitForReadyToReceiveMessages();

    const std::pair<std::string_view, void (NativeElements::*)(const Json&)> messages[]{
        {"updateScreenSize", &NativeElements::UpdateScreenSize},
        {"createNativeElement", &NativeElements::Create},
        {"updateNativeElement", &NativeElements::Update},
        {"removeNativeElement", &NativeElements::Remove},
    };
    for (const auto& [name, handle] : messages)
        WebViewSystem::AddMessageEvent(name, Refusing(name, handle, *this));
    WebViewSystem::ExecuteJavaScript("window.nativeElements.onReadyToReceiveMessages()");
}

void NativeElements::UpdateScreenSize(const Json& message) {
    const int width = Read<int>(message, "width"), height = Read<int>(message, "height");
    if (width <= 0 || height <= 0)
        throw Error("A viewport of {} × {} has no room", width, height);
    const glm::ivec2 screen = Engine::Screen::Size();
    m_PanelScale = static_cast<float>(screen.x + screen.y) / static_cast<float>(width + height);
    m_Document->SetScale(m_PanelScale);
}

void NativeElements::Create(const Json& message) {
    const Json& element = Member(message, "element");
    if (!element.is_object())
        return;
    std::string id = ElementId(message);
    const auto type = Elements::TypeNamed(Read<std::string>(message, "elementType"));
    const auto parentName = Read<std::string>(element, "parent", "");
    Element* parent = &m_Document->Root();
    if (!parentName.empty() && !(parent = Find(parentName)))
        throw Error("No element \"{}\" to put \"{}\" under", parentName, id);
    const ElementDescription description = ElementDescription::Read(element, type, !parentName.empty());
    if (description.Src && type != ElementType::Image && type != ElementType::VectorImage)
        throw Error("\"{}\" shows no picture of its own", id);

    Element& made = Make(*parent, type, std::move(id));
    made.Pickable = false; // touches go through to what lies below
    Apply(description, made);
}

void NativeElements::Update(const Json& message) {
    const std::string id = ElementId(message);
    Element* element = Find(id);
    if (!element)
        throw Error("No element \"{}\"", id);
    const auto type = Elements::TypeNamed(Read<std::string>(message, "elementType"));
    const ElementDescription description =
        ElementDescription::Read(ObjectMember(message, "element"), type, element->Parent() != &m_Document->Root());
    if (description.Text && !dynamic_cast<Engine::Ui::Label*>(element))
        throw Error("\"{}\" is not a text", id);
    if (description.Src && !dynamic_cast<ImageElement*>(element))
        throw Error("\"{}\" shows no picture of its own", id);
    Apply(description, *element);
}

void NativeElements::Remove(const Json& message) {
    if (Element* element = Find(ElementId(message)))
        element->Remove();
}

void NativeElements::Apply(const ElementDescription& description, Element& element) {
    Elements::ApplyLayout(description, element);
    if (description.Text) {
        auto& label = dynamic_cast<Engine::Ui::Label&>(element);
        label.Text = description.Text->Value;
        label.Style.Size = description.Text->Size;
        label.Style.Tint = description.Text->Tint;
        label.Style.RichText = false;
        if (description.Text->Shadow)
            label.Style.Shadow = *description.Text->Shadow;
        SetFont(label, description.Text->Font);
    }
    // An element shows one picture, so its own comes after its background's.
    if (description.BackgroundImage)
        SetPicture(element, fmt::format("{}{}", AssetFolder, *description.BackgroundImage));
    if (description.Src)
        SetPicture(element, fmt::format("{}{}", AssetFolder, *description.Src));
}

Engine::Task<> NativeElements::SetFont(Engine::Ref<Engine::Ui::Label> label, std::string font) {
    const std::string address = fmt::format("{}{}.ttf", FontFolder, font);
    auto found = m_Fonts.find(address);
    if (found == m_Fonts.end())
        found = m_Fonts.emplace(address, Engine::Asset<Engine::Ui::FontFace>::Load(address)).first;
    const Engine::Asset<Engine::Ui::FontFace> face = co_await found->second;
    if (face && label)
        label->Style.Font = face->Family();
}

Engine::Task<> NativeElements::SetPicture(Engine::Ref<Element> element, std::string address) {
    m_WantedPictures[element.Get()] = address;
    const Element* key = element.Get();
    const auto picture = co_await Engine::Asset<Engine::Ui::Bitmap>::Load(address);
    const auto wanted = m_WantedPictures.find(key);
    if (wanted == m_WantedPictures.end() || wanted->second != address)
        co_return;
    m_WantedPictures.erase(wanted);
    if (picture && element)
        element->Picture = picture.Share();
}

} // namespace Drovik
