/*
 * Builds the scene side of a map object and moves it. Collision and models load as separate parts,
 * each set up once its own object is there, and the lights come and go with the models. The pose
 * lives in the fields and is passed on only if there is a scene object, so an object can be placed
 * and moved without one. A move is a loop that steps a `Movement` once a frame and tells the world
 * stream when the object has got far enough.
 */
#include "game/world/objects/MapObjectPlace.h"

#include "engine/async/Waits.h"
#include "engine/render/LodGroup.h"
#include "game/data/definitions/Definitions.h"
#include "game/services/ModelUtils.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik {
namespace {

using Combine = Engine::PhysicsMaterial::Combine;

constexpr Engine::PhysicsMaterial MapObjectMaterial{.StaticFriction = 1,
                                                    .DynamicFriction = 0.5f,
                                                    .FrictionCombine = Combine::Multiply,
                                                    .BounceCombine = Combine::Multiply};

void SetupLevelsOfDetail(Engine::LodGroup& group) {
    constexpr std::array HeightsFromLast{0.04f, 0.08f, 0.16f, 0.32f};
    constexpr float LeastSize = 5;

    std::vector<Engine::LodGroup::Level> levels = group.Levels();
    // Heights are dealt out from the last level backwards: three levels get 0.16, 0.08 and 0.04.
    // With more than four, the first ones keep the height they had.
    for (size_t i = 0; i < std::min(levels.size(), HeightsFromLast.size()); ++i)
        levels[levels.size() - 1 - i].ScreenHeight = HeightsFromLast[i];
    group.SetLevels(std::move(levels));
    // A group smaller than 5 counts as 5, so small models don't drop to a coarser level too early.
    group.Size = std::max(group.Size, LeastSize);
}

} // namespace

MapObjectPlace::MapObjectPlace(const ObjectDefinition& definition, float drawDistanceScale) : Model(definition.ID) {
    ModelInfo = &definition;
    DrawDistance = static_cast<float>(definition.DrawDistance) * drawDistanceScale;
}

std::string MapObjectPlace::Name() const {
    return ModelInfo->Name;
}

void MapObjectPlace::SetPosition(const Vector3& position) {
    WorldItem::SetPosition(position);
    // The culling system is given a position of its own, which has to be kept up with the
    // object's.
    MoveLights();
}

void MapObjectPlace::SetRotation(const Vector3& angles) {
    Rotation = Math::Euler(angles);
    if (SceneObject)
        SceneObject->SetRotation(Rotation);
}

void MapObjectPlace::SetPose(const Pose& pose) {
    // Writes the field directly instead of going through `SetPosition`; during a move it is
    // `RunMove` that reports to the stream.
    m_Position = pose.Position;
    Rotation = pose.Rotation;
    if (SceneObject)
        SceneObject->SetPose(pose.Position, pose.Rotation);
    MoveLights();
}

void MapObjectPlace::Move(const Vector3& position, const Quaternion& rotation, float speed) {
    if (!m_Movement)
        m_Movement = std::make_unique<Movement>(*this);
    m_Movement->SetTarget({position, rotation}, speed);
    // The old loop ends before the new one starts, so one loop at most steps `m_Movement`. The
    // `Movement` itself is kept, along with the body it may have made.
    m_MoveLoop.Cancel();
    m_MoveLoop = RunMove();
}

void MapObjectPlace::StopMove() {
    // The loop uses `m_Movement` every frame, so it has to stop before that goes. The object stays
    // where it had got to.
    m_MoveLoop.Cancel();
    m_Movement = nullptr;
}

Engine::Task<> MapObjectPlace::RunMove() {
    while (m_Movement->Update()) {
        if (Math::Distance(GetPosition(), RecordedPosition()) >= WorldStream::MoveThreshold)
            WorldStream::OnItemMoved(shared_from_this());
        co_await Engine::NextFrame();
    }
    // Covers the last stretch, which may be shorter than the threshold, and a jump, where the
    // first `Update` already returns false.
    WorldStream::OnItemMoved(shared_from_this());
    m_Movement = nullptr;
}

void MapObjectPlace::OnSceneObjectCreated() {
    Place();
}

void MapObjectPlace::LoadCollision() {
    LoadPart(CollisionPartIndex, ModelInfo->CollisionAssetPath);
}

void MapObjectPlace::LoadModels() {
    LoadPart(ModelsPartIndex, ModelInfo->ModelAssetPath);
}

void MapObjectPlace::OnPartObjectCreated(int part, Engine::SceneObject& object) {
    if (part == CollisionPartIndex)
        SetupCollision(object);
    else
        SetupModels(object);
}

void MapObjectPlace::DestroyPartObject(int part, Engine::Ref<Engine::SceneObject> object) {
    WorldItem::DestroyPartObject(part, object);
    // Lights belong to the models part, so losing the collision alone leaves them as they are.
    if (part == ModelsPartIndex)
        RemoveLights();
}

void MapObjectPlace::SetupCollision(Engine::SceneObject& collision) const {
    // A placed object has no server id, so its collision carries no reference.
    if (ID != NoID)
        collision.Add<MapObjectReference>(ID);
    for (Engine::Collider* collider : collision.GetAllInChildren<Engine::Collider>())
        collider->SetMaterial(MapObjectMaterial);
}

void MapObjectPlace::SetupModels(Engine::SceneObject& models) {
    if (auto* group = models.GetInChildren<Engine::LodGroup>())
        SetupLevelsOfDetail(*group);
    SetupLights(models);
    Utils::SetupModelInstance(models, static_cast<int>(ModelInfo->Flags));
    Utils::SetupHingeJoint(models, *SceneObject);
}

void Barrier::OnSceneObjectCreated() {
    constexpr float Tilt = 300;
    // The base sets the local pose and would overwrite a turn made before it. The tilt is
    // multiplied on the right, so it is about the object's own axis; 300 degrees is 60 the other
    // way.
    MapObjectPlace::OnSceneObjectCreated();
    SceneObject->SetLocalRotation(SceneObject->LocalRotation() * Math::AngleAxis(Tilt, Math::Right));
}

} // namespace Drovik
