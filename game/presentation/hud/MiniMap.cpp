/*
 * Draws the HUD map and guides the player to a waypoint. Load builds the elements and replays
 * icons that were asked for earlier; until then LateUpdate does nothing. After that, LateUpdate
 * derives the zoom from speed, shifts and turns the layers around the target, and passes the
 * visible radius on to the tiles and icons. SetWaypoint finds a route and starts a loop that
 * refreshes it. The coroutines share m_NavigationGeneration, and each compares its own copy after
 * a wait to learn whether it is still current.
 */
#include "game/presentation/hud/MiniMap.h"

#include "engine/base/Numbers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Template.h"
#include "game/core/Game.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/hud/UI.h"
#include "game/webview/WebViewSystem.h"
#include "game/world/World.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik {
namespace {

using Engine::Task;
using Engine::Ui::Element;

constexpr float RestZoom = 1.5f, FastZoom = 0.9f;
constexpr float WidestUnscaledShape = 1.75f; ///< of the screen, width over height, beyond which the map keeps its size

// A missing element stops the load with its name, so code that runs after Load can use these
// elements without checks.
Element& FindElement(Element& parent, std::string_view name) {
    Element* element = parent.Find(name);
    if (!element)
        throw Error("The minimap has no element {}", name);
    return *element;
}

// Dropping the height makes arrival a matter of ground distance: a target on a bridge above the
// waypoint still counts as there.
Vector3 Flat(const Vector3& v) {
    return {v.x, 0, v.z};
}

// Degrees clockwise from north: (0, 0, 1) gives 0 and (1, 0, 0) gives 90. A vector pointing almost
// straight up or down has no usable heading and gives 0.
float Yaw(const Vector3& forward) {
    return Math::Length(Vector2(forward.x, forward.z)) > Math::MinLength
               ? std::atan2(forward.x, forward.z) * Math::Rad2Deg
               : 0;
}

} // namespace

// Linear between the two zooms: up to 15 m/s f is 1 and the zoom 1.5, at 25 m/s f is 0.5 and the
// zoom 1.2, and from 35 m/s the min holds f at 0 and the zoom at 0.9.
float MiniMap::ZoomFor(float speed) {
    const float f = speed < MinZoomingVelocity
                        ? 1
                        : 1 - std::min(speed - MinZoomingVelocity, MaxZoomingVelocity) / MaxZoomingVelocity;
    return FastZoom + (RestZoom - FastZoom) * f;
}

Task<> MiniMap::Load() {
    const auto layout = co_await Engine::Asset<Engine::Ui::Template>::Load(TemplateAddress);
    if (!layout)
        throw Error("The minimap has no layout");
    Element& main = layout->Instantiate(UI::Root());
    m_MainElement = &main;
    m_MapElement = &FindElement(main, "Map");
    m_MaskElement = &FindElement(*m_MapElement, "Mask");
    m_MapImageElement = &FindElement(*m_MaskElement, "Image");
    m_BordersElement = &FindElement(main, "Borders");
    m_PlayerElement = &FindElement(main, "Player");
    m_IconsElement = &FindElement(*m_MapElement, "Icons");
    m_NavigationElement = &FindElement(*m_MapImageElement, "Navigation");

    main.Visible = false;
    // The list is swapped out first because AddObject calls RemoveObject, which erases from
    // m_Waiting and would disturb the loop. The icon layer must already be found, or each icon
    // would simply be queued again.
    for (const WaitingIcon& icon : std::exchange(m_Waiting, {}))
        AddObject(icon.Name, icon.Position, icon.Icon, 0, icon.Style);
    m_IconsElement->Width = m_IconsElement->Height = m_MapImageElement->Width = m_MapImageElement->Height = MapSize;
    ScaleToScreen();

    const std::pair<std::string_view, Engine::Ref<Element>*> sprites[] = {
        {"Assets/Textures/Common/Map/MiniMap Background.png", &m_MainElement},
        {"Assets/Textures/Common/Map/Map.png", &m_MapImageElement},
        {"Assets/Textures/Common/Map/MiniMap Borders.png", &m_BordersElement},
        {"Assets/Textures/Common/Map/MiniMap Player.png", &m_PlayerElement},
    };
    for (const auto& [address, element] : sprites) {
        m_Sprites.push_back(co_await Engine::Asset<Engine::Ui::Bitmap>::Load(address));
        // The element is looked at again after each wait, and a picture whose element has gone is
        // not assigned. The map's own picture is cut up instead of being set whole.
        if (*element == m_MapImageElement)
            CutIntoTiles(m_Sprites.back().Get());
        else if (*element)
            (*element)->Picture = m_Sprites.back().Share();
    }
    // OnEnable does nothing while there is no main element, so the object's present state is
    // applied here.
    main.Visible = Object().IsActiveInHierarchy();

    WebViewSystem::AddMessageEvent("resetWaypoint", [this](const Json&) { ResetWaypoint(); });
    WebViewSystem::AddMessageEvent("updateNavigationPath", [this](const Json&) { SendNavigationPath(); });
}

void MiniMap::CutIntoTiles(const Engine::Ui::Bitmap* picture) {
    if (!picture)
        return;
    const glm::ivec2 side = picture->Size / TilesASide;
    for (int row = 0; row < TilesASide; ++row) {
        for (int column = 0; column < TilesASide; ++column) {
            auto tile = std::make_shared<Engine::Ui::Bitmap>(side);
            for (int y = 0; y < side.y; ++y) {
                // Skips the pixel rows above this one, then the tiles to its left. With 100-pixel
                // tiles, row 2 and column 3 start at pixel (300, 200).
                const auto from = picture->Pixels.begin() + (row * side.y + y) * picture->Size.x + column * side.x;
                std::copy_n(from, side.x, tile->Pixels.begin() + y * side.x);
            }
            Element& element = m_MapImageElement->Add();
            element.Absolute = true;
            element.Width = element.Height = MapSize / TilesASide;
            element.Left = static_cast<float>(column) * MapSize / TilesASide;
            element.Top = static_cast<float>(row) * MapSize / TilesASide;
            element.Picture = std::move(tile);
            // ShowTilesAround works out a tile's place from its index, so the order of these loops
            // must stay row by row.
            m_Tiles.push_back(&element);
        }
    }
}

// A tile is shown when its nearest point is closer than the radius; a target inside it is at
// distance 0. Tiles are 600 m wide, so index 21 is column 1, row 1, and its south-west corner is
// at (-5400, 4800).
void MiniMap::ShowTilesAround(const Vector3& target, float radius) {
    constexpr float TileEdge = MapEdge / TilesASide; ///< metres
    for (size_t i = 0; i < m_Tiles.size(); ++i) {
        const auto place = Vector2(static_cast<float>(i % TilesASide), static_cast<float>(i / TilesASide));
        // The tile's square in the world, north up, and its nearest point to the target.
        const Vector2 min(-MapEdge / 2 + place.x * TileEdge, MapEdge / 2 - (place.y + 1) * TileEdge);
        const Vector2 nearest = glm::clamp(Vector2(target.x, target.z), min, min + TileEdge);
        if (Element* tile = m_Tiles[i].Get())
            tile->Visible = Math::Distance(nearest, Vector2(target.x, target.z)) < radius;
    }
}

void MiniMap::ScaleToScreen() {
    const Vector2 screen = Engine::Screen::Size();
    // A 4:3 screen gives 1.333 / 1.75, a scale of about 0.76. A screen without height counts as 1,
    // which avoids dividing by zero.
    const float shape = screen.y > 0 ? screen.x / screen.y / WidestUnscaledShape : 1;
    if (shape <= 1) {
        m_MainElement->Origin = Vector2(0);
        m_MainElement->Scale = Vector2(shape);
    }
}

void MiniMap::OnEnable() {
    if (m_MainElement)
        m_MainElement->Visible = true;
}

void MiniMap::OnDisable() {
    if (m_MainElement)
        m_MainElement->Visible = false;
}

Engine::SceneObject& MiniMap::TargetTransform() const {
    const MainCamera& camera = Game::MainCamera();
    const bool follows = camera.Mode() == CameraMode::Ped || camera.Mode() == CameraMode::Vehicle;
    Engine::SceneObject* target = follows ? camera.TargetTransform() : nullptr;
    return target ? *target : Engine::Camera::Main()->Object();
}

float MiniMap::TargetSpeed() const {
    const MainCamera& camera = Game::MainCamera();
    const ICameraTarget* target = camera.Target();
    if (!target)
        return 0;
    if (camera.Mode() == CameraMode::Ped)
        return Math::Length(target->Velocity());
    if (camera.Mode() == CameraMode::Vehicle && target->IsDrivenByLocalPlayer())
        return Math::Length(target->Velocity());
    return 0;
}

void MiniMap::LateUpdate() {
    if (!m_MainElement)
        return;
    const float speed = TargetSpeed();
    // A speed that isn't finite is taken as 0, since NaN would pass through ZoomFor into the
    // layers' scale.
    Zoom = ZoomFor(std::isfinite(speed) ? speed : 0) * CurrentZoomPercent;

    const Engine::Camera* camera = Engine::Camera::Main();
    const float cameraYaw = camera ? Yaw(camera->Object().Forward()) : 0;
    const Engine::SceneObject& target = TargetTransform();
    const Vector3 position = target.Position();
    // With an invalid position the layers keep their last placement.
    if (!WorldStream::IsValidPosition(position))
        return;

    m_MapElement->Rotation = -cameraYaw;
    // The map moves against the target, and z changes sign because the screen's y runs downwards.
    // At 100 m east, 200 m north and zoom 1.5, the shift is (-38.4, 76.8). Both layers get the
    // same shift and scale, which keeps the icons on their places.
    const Vector2 shift = Vector2(-position.x, position.z) * TranslateMultiplier * Zoom;
    for (Element* layer : {m_MapImageElement.Get(), m_IconsElement.Get()}) {
        layer->Translate = shift;
        layer->Scale = Vector2(Zoom);
    }
    // The player's mark is not a child of the turning map, so the camera's yaw is subtracted here
    // as well.
    m_PlayerElement->Rotation = Yaw(target.Forward()) - cameraYaw;
    UpdateIcons(position, m_MapElement->Rotation);
}

void MiniMap::UpdateIcons(const Vector3& target, float rotation) {
    // Turns half the mask's width from units into metres. A mask 256 units wide at zoom 1.25 shows
    // 128 / 0.256 / 1.25 = 400 m.
    const float radius = m_MaskElement->Size().x / 2 / TranslateMultiplier / Zoom;
    ShowTilesAround(target, radius);
    for (const auto& child : m_IconsElement->Children())
        if (auto* icon = dynamic_cast<MiniMapObject*>(child.get()))
            icon->Update(target, radius, rotation);
}

MiniMapObject* MiniMap::FindObject(std::string_view name) const {
    if (!m_IconsElement)
        return nullptr;
    for (const auto& child : m_IconsElement->Children())
        if (child->Name == name)
            return dynamic_cast<MiniMapObject*>(child.get());
    return nullptr;
}

void MiniMap::AddObject(const std::string& name, const Vector3& position, uint8_t icon, int32_t, MapIconStyle style) {
    // Clears the name from both the waiting list and the layer, so it stays unique whether or not
    // the map is loaded.
    RemoveObject(name);
    if (!m_IconsElement) {
        m_Waiting.push_back({name, position, icon, style});
        return;
    }
    auto& object = m_IconsElement->Add<MiniMapObject>(name);
    object.LoadImage(fmt::format(IconAddress, icon));
    object.SetPosition(position);
    object.SetIconStyle(style);
    // Until its first update it would stand at the world's origin.
    object.Visible = false;
}

void MiniMap::RemoveObject(std::string_view name) {
    std::erase_if(m_Waiting, [&](const WaitingIcon& icon) { return icon.Name == name; });
    if (MiniMapObject* object = FindObject(name))
        object->Remove();
}

Task<> MiniMap::SetWaypoint(Vector3 position) {
    // Taken before the search, so a later waypoint or reset makes this number stale and the path
    // that comes back is dropped.
    const uint64_t generation = ++m_NavigationGeneration;
    m_NavigationPoint = Flat(position);
    AddObject("Waypoint", m_NavigationPoint, WaypointIcon, 0, MapIconStyle::Global);

    const Engine::SceneObject& target = TargetTransform();
    NavigationPath path = co_await World::RoadGraph().GetPath(target.Position(), m_NavigationPoint, target.Forward());
    if (generation != m_NavigationGeneration)
        co_return;
    m_NavigationPath = std::move(path);
    m_IsNavigationActive = true;
    SendNavigationPath();
    // Not awaited, so SetWaypoint ends once the first route is sent.
    FollowRoute(generation);
}

void MiniMap::SendNavigationPath() const {
    if (!m_NavigationPath)
        return;
    std::string nodes;
    for (const RoadNode* node : m_NavigationPath->Nodes)
        nodes += fmt::format("{}[{},{},{}]", nodes.empty() ? "" : ",", FormatNumber(node->Position.x),
                             FormatNumber(node->Position.y), FormatNumber(node->Position.z));
    WebViewSystem::ExecuteJavaScript(fmt::format("window.onNavigationPathUpdated([{}])", nodes));
}

Task<> MiniMap::FollowRoute(uint64_t generation) {
    // Each update is awaited before the next, so a slow search never piles up behind itself; the wait between them
    // keeps the period.
    while (generation == m_NavigationGeneration) {
        if (!co_await UpdateRoute(generation))
            co_return;
        co_await Engine::Delay(RouteUpdatePeriod);
    }
}

Task<bool> MiniMap::UpdateRoute(uint64_t generation) {
    const Engine::SceneObject& target = TargetTransform();
    if (Math::Distance(Flat(target.Position()), m_NavigationPoint) < ArrivalDistance) {
        // The reset also raises the generation, which makes any other pending search stale.
        ResetWaypoint();
        co_return false;
    }
    const NavigationPath path = co_await World::RoadGraph().UpdatePath(target.Position(), target.Forward());
    if (generation != m_NavigationGeneration)
        co_return false;
    if (path.HaveChanges)
        m_NavigationPath = path;
    co_return true;
}

void MiniMap::ResetWaypoint() {
    // Raised first, so searches still under way and the FollowRoute loop stop at their next check.
    ++m_NavigationGeneration;
    RemoveObject("Waypoint");
    m_NavigationPath.reset();
    m_IsNavigationActive = false;
    WebViewSystem::ExecuteJavaScript("window.onDestinationReached()");
}

} // namespace Drovik
