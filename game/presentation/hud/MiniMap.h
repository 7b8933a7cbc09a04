#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Element.h"
#include "game/presentation/hud/MiniMapObject.h"
#include "game/world/roads/RoadNode.h"

namespace Drovik {

/// The small map of the HUD: the city's picture centred on what the camera follows, turned with the camera, zoomed out
/// with speed, with the server's icons, the checkpoints and the waypoint, and the route to that waypoint, which the
/// page draws. Its object stays inactive until the HUD is shown. Main thread only.
class MiniMap final : public Engine::Component {
public:
    static constexpr float MapSize = 3072;                          ///< units of the map picture's side
    static constexpr float MapEdge = 12000;                         ///< metres that the picture's side covers
    static constexpr float TranslateMultiplier = MapSize / MapEdge; ///< units a metre
    static constexpr float MinZoomingVelocity = 15;                 ///< m/s at which zooming out begins
    static constexpr float MaxZoomingVelocity = 20;                 ///< m/s more, at which it ends
    static constexpr float ArrivalDistance = 15;                    ///< metres from the waypoint that end the guidance
    static constexpr float RouteUpdatePeriod = 0.5f;                ///< seconds of play between route updates

    static constexpr std::string_view TemplateAddress = "Assets/UI/MiniMap/MiniMap.json";
    static constexpr std::string_view IconAddress = "Assets/Textures/Common/Map/Icons/{}.svg";
    static constexpr int WaypointIcon = 41;

    /// Builds its elements from the HUD's resources; subscribed to the end of loading.
    Engine::Task<> Load();
    bool IsLoaded() const { return static_cast<bool>(m_MainElement); }

    /// Adds the icon, or replaces the one of that name. The colour is unused.
    void AddObject(const std::string& name, const Vector3& position, uint8_t icon, int32_t color, MapIconStyle style);
    void RemoveObject(std::string_view name);
    /// Null if there is none of that name.
    MiniMapObject* FindObject(std::string_view name) const;

    /// Puts the waypoint there and guides the target to it along the roads, until it arrives or the waypoint is reset.
    Engine::Task<> SetWaypoint(Vector3 position);
    void ResetWaypoint();
    bool IsNavigationActive() const { return m_IsNavigationActive; }
    const std::optional<NavigationPath>& Route() const { return m_NavigationPath; }
    /// Has the page draw the route, if there is one.
    void SendNavigationPath() const;

    float Zoom = 1.3f;
    float CurrentZoomPercent = 1; ///< a multiplier on the speed's zoom

    Engine::Ui::Element* MapElement() const { return m_MapElement.Get(); }
    Engine::Ui::Element* MaskElement() const { return m_MaskElement.Get(); }
    Engine::Ui::Element* MainElement() const { return m_MainElement.Get(); }
    /// The camera's target, or the camera.
    Engine::SceneObject& TargetTransform() const;

    /// The zoom for a target going at that speed, in m/s.
    static float ZoomFor(float speed);

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// The speed of the camera's target that zooms the map out: that of a vehicle counts only for its driver.
    float TargetSpeed() const;
    void UpdateIcons(const Vector3& target, float rotation);
    Engine::Task<> FollowRoute(uint64_t generation);
    /// False if guidance ended meanwhile.
    Engine::Task<bool> UpdateRoute(uint64_t generation);
    void ScaleToScreen();
    /// The map's picture is drawn in tiles, of which only those under the disc are shown: one picture as large as the
    /// map would be shaded over the whole screen, however little of it the disc lets through.
    void CutIntoTiles(const Engine::Ui::Bitmap* picture);
    void ShowTilesAround(const Vector3& target, float radius);

    Engine::Ref<Engine::Ui::Element> m_MainElement, m_MapElement, m_MaskElement, m_MapImageElement, m_BordersElement,
        m_PlayerElement, m_IconsElement, m_NavigationElement;
    std::vector<Engine::Asset<Engine::Ui::Bitmap>> m_Sprites;
    static constexpr int TilesASide = 20;
    std::vector<Engine::Ref<Engine::Ui::Element>> m_Tiles; ///< row by row from the north-west
    /// Icons asked for before it was loaded.
    struct WaitingIcon {
        std::string Name;
        Vector3 Position;
        uint8_t Icon;
        MapIconStyle Style;
    };
    std::vector<WaitingIcon> m_Waiting;

    std::optional<NavigationPath> m_NavigationPath;
    bool m_IsNavigationActive = false;
    Vector3 m_NavigationPoint;
    /// Counts waypoints and resets, so that a route that comes back after either is dropped.
    uint64_t m_NavigationGeneration = 0;
};

} // namespace Drovik
