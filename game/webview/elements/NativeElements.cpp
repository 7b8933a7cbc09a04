/*
 * Draws boxes, texts and pictures natively on the page's orders. Listen waits for the catalogues
 * and the page, then registers four message handlers, and Refuse runs each of them so that an
 * error ends as a warning. Create and update read the whole description and check it before Apply
 * touches an element. Apply sets layout and text at once but leaves fonts and pictures to
 * coroutines, which may finish late and in another order. Numbers drawn from m_Requests tell those
 * coroutines whether their result is still the one wanted.
 */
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

// Both picture types share ImageElement, and that class is what UpdateNativeElement later tests
// for. A Universal element leaves the switch and becomes a plain element.
Element& Make(Element& parent, Elements::ElementType type, std::string name) {
    switch (type) {
    case Elements::ElementType::Text: return parent.Add<Engine::Ui::Label>(std::move(name));
    case Elements::ElementType::Image:
    case Elements::ElementType::VectorImage: return parent.Add<ImageElement>(std::move(name));
    case Elements::ElementType::Universal: break;
    }
    return parent.Add(std::move(name));
}

/// Whether `request` is still the last one made for `element`, which then waits for nothing more.
bool TakeWanted(std::map<const Element*, uint64_t>& wanted, const Element* element, uint64_t request) {
    // With requests 5 and 6 made for one label, 5 finds 6 here and gives up without erasing, so 6
    // can still be applied. If 6 ended first, its entry is gone and 5 finds nothing. The pointer
    // is only compared, never followed, so the element may be gone by now.
    const auto found = wanted.find(element);
    if (found == wanted.end() || found->second != request)
        return false;
    wanted.erase(found);
    return true;
}

std::string ElementId(const Json& message) {
    std::string id = Read<std::string>(message, "elementID");
    if (id.empty())
        throw Error("An element needs an id");
    return id;
}

} // namespace

// An empty name never reaches the search, so it can't match an element that has no name.
Element* NativeElements::Find(std::string_view name) const {
    if (!m_Document || name.empty())
        return nullptr;
    return m_Document->Root().Find(name);
}

void NativeElements::OnCreate() {
    // The handlers use m_Document without testing it, so a missing document has to fail here.
    m_Document = Object().Get<Engine::Ui::Document>();
    if (!m_Document)
        throw Error("Native elements need a document on \"{}\"", Object().Name());
}

void NativeElements::Start() {
    Listen();
}

Engine::Task<> NativeElements::Listen() {
    // The page's catalogue may come with the resources, so it is looked for once they are in place.
    co_await Loader::WaitForLoadedCatalogs();
    if (const Path catalog = Config::ResourcesPath() / CatalogFile; std::filesystem::exists(catalog))
        co_await Engine::Catalog::Load(catalog);
    co_await WebViewSystem::WaitForReadyToReceiveMessages();

    // The handlers go in before the script at the end tells the page that it may send; messages it
    // sends in answer then find them in place.
    WebViewSystem::AddMessageEvent("updateScreenSize",
                                   [this](const Json& message) { Refuse(message, &NativeElements::UpdateScreenSize); });
    WebViewSystem::AddMessageEvent(
        "createNativeElement", [this](const Json& message) { Refuse(message, &NativeElements::CreateNativeElement); });
    WebViewSystem::AddMessageEvent(
        "updateNativeElement", [this](const Json& message) { Refuse(message, &NativeElements::UpdateNativeElement); });
    WebViewSystem::AddMessageEvent(
        "removeNativeElement", [this](const Json& message) { Refuse(message, &NativeElements::RemoveNativeElement); });
    WebViewSystem::ExecuteJavaScript("window.nativeElements.onReadyToReceiveMessages()");
}

// Taking the handler as a member pointer lets all four share one catch. A handler refuses a
// message by throwing, so it must do its checks before it changes anything.
void NativeElements::Refuse(const Json& message, void (NativeElements::*handle)(const Json&)) {
    try {
        (this->*handle)(message);
    } catch (const std::exception& error) {
        Log::Warning("Refused \"{}\": {}", message.value("type", ""), error.what());
    }
}

void NativeElements::UpdateScreenSize(const Json& message) {
    const auto width = Read<int>(message, "width"), height = Read<int>(message, "height");
    // A page that isn't laid out yet has no size; its elements keep the scale they have.
    if (width <= 0 || height <= 0)
        throw Error("A viewport of {} × {} has no room", width, height);
    const glm::ivec2 screen = Engine::Screen::Size();
    // Adding in 64 bits keeps two large ints from overflowing, and the double keeps the fraction
    // of the quotient. A 1920 × 1080 screen and a 960 × 540 page give 3000 / 1500, a scale of 2.
    const auto sum = [](int64_t a, int64_t b) { return static_cast<double>(a + b); };
    m_PanelScale = static_cast<float>(sum(screen.x, screen.y) / sum(width, height));
    m_Document->SetScale(m_PanelScale);
}

void NativeElements::CreateNativeElement(const Json& message) {
    const Json& element = ObjectMember(message, "element");
    std::string id = ElementId(message);
    const auto type = Elements::TypeNamed(Read<std::string>(message, "elementType"));
    const auto parentName = Read<std::string>(element, "parent", "");
    Element* parent = &m_Document->Root();
    // The assignment inside the condition runs only for a named parent; without a name, `parent`
    // stays the root.
    if (!parentName.empty() && !(parent = Find(parentName)))
        throw Error("No element \"{}\" to put \"{}\" under", parentName, id);
    const ElementDescription description = ElementDescription::Read(element, type, !parentName.empty());
    if (description.Src && type != ElementType::Image && type != ElementType::VectorImage)
        throw Error("\"{}\" shows no picture of its own", id);

    // What may refuse the description stands above this line, so a refused one adds no element.
    // The id is moved away here and can't be used in a message below.
    Element& made = Make(*parent, type, std::move(id));
    made.Pickable = false; // touches go through to what lies below
    Apply(description, made);
}

void NativeElements::UpdateNativeElement(const Json& message) {
    const std::string id = ElementId(message);
    Element* element = Find(id);
    if (!element)
        throw Error("No element \"{}\"", id);
    const auto type = Elements::TypeNamed(Read<std::string>(message, "elementType"));
    // Whether the element counts as placed comes from its actual parent, not from the message: an
    // update doesn't move an element to another parent.
    const ElementDescription description =
        ElementDescription::Read(ObjectMember(message, "element"), type, element->Parent() != &m_Document->Root());
    // The type in the message may differ from the one the element was made with, so the element's
    // real class decides. Testing before Apply keeps the layout from changing on an element whose
    // text or picture is then refused.
    if (description.Text && !dynamic_cast<Engine::Ui::Label*>(element))
        throw Error("\"{}\" is not a text", id);
    if (description.Src && !dynamic_cast<ImageElement*>(element))
        throw Error("\"{}\" shows no picture of its own", id);
    Apply(description, *element);
}

void NativeElements::RemoveNativeElement(const Json& message) {
    // Removing an unknown id does nothing and gives no warning, unlike updating one.
    if (Element* element = Find(ElementId(message)))
        element->Remove();
}

void NativeElements::Apply(const ElementDescription& description, Element& element) {
    Elements::ApplyLayout(description, element);
    if (description.Text) {
        // A cast to a reference throws on anything but a label, where a pointer would be null.
        auto& label = dynamic_cast<Engine::Ui::Label&>(element);
        label.Text = description.Text->Value;
        label.Style.Size = description.Text->Size;
        label.Style.Tint = description.Text->Tint;
        label.Style.RichText = false;
        // Without a shadow in the description, the label keeps the one it has.
        if (description.Text->Shadow)
            label.Style.Shadow = *description.Text->Shadow;
        SetFont(label, fmt::format("{}{}.ttf", FontFolder, description.Text->Font));
    }
    // An element shows one picture, so its own comes after its background's.
    if (description.BackgroundImage)
        SetPicture(element, fmt::format("{}{}", AssetFolder, *description.BackgroundImage));
    // Both calls write the same entry of m_WantedPictures. The second has the higher number, so
    // the background's picture is dropped even if it loads last.
    if (description.Src)
        SetPicture(element, fmt::format("{}{}", AssetFolder, *description.Src));
}

Engine::Task<> NativeElements::SetFont(Engine::Ref<Engine::Ui::Label> label, std::string address) {
    // The key is taken before the first wait, while the label is sure to exist. The Ref is tested
    // again after the wait, because the label may have been removed meanwhile.
    const Engine::Ui::Element* key = label.Get();
    const uint64_t request = m_WantedFonts[key] = ++m_Requests;
    auto found = m_Fonts.find(address);
    // The entry is stored before the load ends, so a second label asking for the same font waits
    // on the same Asset instead of starting another. Map iterators stay valid when other fonts are
    // added during the wait.
    if (found == m_Fonts.end())
        found = m_Fonts.emplace(address, Engine::Asset<Engine::Ui::FontFace>::Load(address)).first;
    const Engine::Asset<Engine::Ui::FontFace> face = co_await found->second;
    if (!TakeWanted(m_WantedFonts, key, request))
        co_return;
    if (face && label) {
        label->Style.Font = face->Family();
        label->Style.Bold = face->Bold();
    }
}

Engine::Task<> NativeElements::SetPicture(Engine::Ref<Element> element, std::string address) {
    const Element* key = element.Get();
    const uint64_t request = m_WantedPictures[key] = ++m_Requests;
    // Pictures aren't kept in a map here as fonts are: each request calls Load, and the element
    // gets a share of the result.
    const auto picture = co_await Engine::Asset<Engine::Ui::Bitmap>::Load(address);
    if (!TakeWanted(m_WantedPictures, key, request))
        co_return;
    // A load that gives nothing leaves the earlier picture in place, yet its request is already
    // used up.
    if (picture && element)
        element->Picture = picture.Share();
}

} // namespace Drovik
