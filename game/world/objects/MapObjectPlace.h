#pragma once

#include "game/data/models/LightModelData.h"
#include "game/services/ComponentShell.h"
#include "game/world/objects/Movement.h"
#include "game/world/stream/WorldItem.h"

namespace Drovik {

/// On the collision of a server object, so that a shot can tell what it hit.
class MapObjectReference final : public Engine::Component {
public:
    explicit MapObjectReference(uint16_t id) : ID(id) {}

    const uint16_t ID;
};

/// A map object, from a placement file or from the server.
class MapObjectPlace : public WorldItem {
public:
    static constexpr uint16_t NoID = 0xFFFF;

    /// It shows from `drawDistanceScale` times as far as its definition says.
    MapObjectPlace(const ObjectDefinition& definition, float drawDistanceScale);

    /// Switches the lights of every map object, and of those to come.
    static void SetNight(bool isNight);

    std::string Name() const override;
    /// If it is attached to something that exists, that thing's position plus the offset, unrotated.
    Vector3 GetPosition() const override;
    void SetPosition(const Vector3& position) override;
    /// Euler angles.
    void SetRotation(const Vector3& angles);
    /// For a move: it stays in its cell.
    void SetPose(const Pose& pose);

    /// Starts a move or gives the running one a new target; see `Movement`.
    void Move(const Vector3& position, const Quaternion& rotation, float speed);
    void StopMove();

    /// Waits for its scene object, ends the edit in progress and hands this one to the object editor.
    Engine::Task<> StartEdit(bool playerObject);
    /// Ends its edit, if it is in the editor, without telling the server.
    void StopEdit();

    bool IsAttached() const override { return AttachToObjectID != NoID || AttachToVehicleID != NoID; }
    void Follow() override;

    uint16_t ID = NoID; ///< the server's; a placed object has none
    int Model;
    Quaternion Rotation;
    Vector3 Scale{1};
    uint16_t AttachToObjectID = NoID;
    uint16_t AttachToVehicleID = NoID;
    Vector3 AttachOffset;
    Quaternion AttachRotation;

protected:
    void OnSceneObjectCreated() override;

private:
    void LoadCollision() override;
    void LoadModels() override;
    void OnPartObjectCreated(int part, Engine::SceneObject& object) override;
    void DestroyPartObject(int part, Engine::Ref<Engine::SceneObject> object) override;
    void SetupCollision(Engine::SceneObject& collision) const;
    void SetupModels(Engine::SceneObject& models);
    Engine::Task<> RunMove();

    // Attachment
    bool IsInCycle() const;
    Engine::SceneObject* ParentObject() const;
    void Place();

    // Lights
    void SetupLights(Engine::SceneObject& models);
    void RemoveLights();
    void MoveLights();
    void SetLightsEnabled(bool enabled);
    void OnLightsCulled(bool culled);

    std::vector<LightShell> m_Lights;
    Engine::Ref<LightModelData> m_LightData;
    std::unique_ptr<Movement> m_Movement;
    Engine::Task<> m_MoveLoop;
};

/// The one model that is placed with an extra turn.
class Barrier final : public MapObjectPlace {
public:
    static constexpr int ModelID = 1374;

    using MapObjectPlace::MapObjectPlace;

private:
    void OnSceneObjectCreated() override;
};

} // namespace Drovik
