#include "game/presentation/mapview/MapRendering.h"

#include "engine/async/Jobs.h"
#include "engine/base/Numbers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/presentation/ambience/Clouds.h"
#include "game/presentation/ambience/Lighting.h"

namespace Drovik {
namespace {

using Engine::Task;

constexpr float ProbeHeight = 500, ProbeReach = 1000; ///< metres, of the ray that finds the block's ground
/// The engine draws only in perspective, so a narrow lens from afar stands in for a view from straight above: a 20 m
/// tower at a block's edge leans by a hundredth of a metre.
constexpr float CameraHeight = 3000, CameraNear = 2000, CameraFar = 3600; ///< metres
constexpr float ShadowDistance = 4000;                                    ///< metres, to reach the ground from there
constexpr float NearWait = 3, FarWait = 0.5f; ///< seconds for the stream to load a block, within and beyond `NearArea`
constexpr float NearArea = 4000;              ///< metres from the middle on either axis, beyond which there is nothing
constexpr float LightAngle = 65, LightShadowStrength = 0.65f;
const Color DaylightAt5500K{1, 0.93f, 0.87f, 1};

Engine::SceneLocal<Engine::Ref<MapRendering>> s_Running;

Task<> StartWhenSpawned(int resolution) {
    co_await Engine::WaitUntil([] { return Players::PlayersPool::LocalPlayer().Spawned(); });
    Engine::SceneObject::Create("Map Rendering").Add<MapRendering>(MapRendering::Extent{.MapResolution = resolution});
}

} // namespace

void MapRendering::StartIfAsked() {
    if (const int resolution = Engine::Preferences::GetInt(Switch, 0); resolution > 0)
        StartWhenSpawned(resolution);
}

MapRendering* MapRendering::Running() {
    return s_Running->Get();
}

void MapRendering::OnCreate() {
    if (m_Extent.BlockSize <= 0 || m_Extent.MapSize < m_Extent.BlockSize || m_Extent.MapResolution < BlocksCount())
        throw Error("A map of {} m in blocks of {} m can't be drawn in {} pixels", m_Extent.MapSize, m_Extent.BlockSize,
                    m_Extent.MapResolution);
    *s_Running = this;
    m_MapTexture = Engine::Image(glm::ivec2(m_Extent.MapResolution), {0, 0, 0, 255});

    Engine::SceneObject& lens = Engine::SceneObject::Create("Map Camera", &Object());
    lens.SetRotation(Math::Euler(90, 0, 0)); // straight down, with north at the top
    m_Camera = lens.Add<Engine::Camera>();
    m_Camera->SetEnabled(false); // it draws only when asked
    const float half = static_cast<float>(m_Extent.BlockSize / 2);
    m_Camera->FieldOfView = 2 * std::atan(half / CameraHeight) * Math::Rad2Deg;
    m_Camera->NearClip = CameraNear;
    m_Camera->FarClip = CameraFar;

    if (auto* body = Players::PlayersPool::LocalPlayer().Object().GetInChildren<Engine::Rigidbody>())
        body->SetKinematic(true);
    SetUpLighting();
    Render();
}

void MapRendering::SetUpLighting() {
    if (Engine::Light* sun = Lighting::MainLight())
        sun->SetEnabled(false);
    Engine::Quality::Current().LodBias = 100;
    Engine::Environment::Current().Fog.Enabled = false;
    Clouds::SetActive(false); // they would lie between the lens and the town

    Engine::SceneObject& holder = Engine::SceneObject::Create("Directional Light", &Object());
    holder.SetRotation(Math::Euler(LightAngle, LightAngle, 0));
    Engine::Light& light = holder.Add<Engine::Light>(Engine::LightKind::Directional);
    light.ShadowStrength = LightShadowStrength;
    light.Tint = DaylightAt5500K;

    m_ShadowDistance = std::exchange(Engine::Quality::Current().ShadowDistance, ShadowDistance);
}

void MapRendering::OnDestroy() {
    Engine::Quality::Current().ShadowDistance = m_ShadowDistance;
}

Task<> MapRendering::Render() {
    bool moveToRight = true;
    for (m_VerticalIndex = 0; m_VerticalIndex < BlocksCount(); ++m_VerticalIndex) {
        for (int step = 0; step < BlocksCount(); ++step) {
            ChangePosition();
            const Vector3 at = m_Camera->Object().Position();
            const bool near = std::abs(at.x) <= NearArea && std::abs(at.z) <= NearArea;
            co_await Engine::Delay(near ? NearWait : FarWait, Engine::Clock::Unscaled);
            co_await SaveTexture();
            if (step < BlocksCount() - 1)
                m_HorizontalIndex += moveToRight ? 1 : -1;
        }
        moveToRight = !moveToRight;
    }
}

void MapRendering::ChangePosition() {
    // The camera looks at the block's middle, so that the picture's middle is the world's origin.
    const int half = m_Extent.BlockSize / 2;
    const int x = m_Extent.BlockSize * (m_HorizontalIndex - BlocksCount() / 2) + half;
    const int z = m_Extent.MapSize / 2 - m_Extent.BlockSize * m_VerticalIndex - half;
    Vector3 ground(static_cast<float>(x), ProbeHeight, static_cast<float>(z));
    const auto hit = Engine::Physics::Raycast(ground, -Math::Up, ProbeReach);
    ground.y = hit ? hit->Point.y : 0;
    m_Camera->Object().SetPosition({ground.x, CameraHeight, ground.z});
    // The server's axes: east, north, up.
    Game::Network().SendChatCommand(fmt::format("pos  {} {} {}", x, z, FormatNumber(ground.y)));
}

Task<> MapRendering::SaveTexture() {
    const int side = BlockResolution();
    const Engine::Image block = m_Camera->Capture(glm::ivec2(side));
    // Row 0 of the blocks, the northern edge, is at the top of the picture.
    const glm::ivec2 corner(side * m_HorizontalIndex, side * m_VerticalIndex);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            m_MapTexture.At(corner.x + x, corner.y + y) = {glm::u8vec3(block.At(x, y)), 255};

    co_await Engine::RunJob([picture = m_MapTexture, file = Config::ResourcesPath() / "Map.png"] {
        Files::Write(file, picture.EncodePng());
    });
    ++m_SavedBlocks;
}

} // namespace Drovik
