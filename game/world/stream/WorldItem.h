#pragma once

#include "engine/assets/Asset.h"
#include "engine/model/Model.h"
#include "game/world/stream/WorldStreamTarget.h"

namespace Drovik {

class ObjectDefinition;

enum class WorldItemLoadingStatus { None, InCreateQueue, Loading, Completed };

struct WorldItemPartData {
    static constexpr int NoLayer = -1;

    Engine::Ref<Engine::SceneObject> Object;
    Engine::Asset<Engine::Model> AssetsHandle;
    Engine::Task<> Load;
    WorldItemLoadingStatus LoadingStatus = WorldItemLoadingStatus::None;
    int LoadingLayer = NoLayer; ///< while queued

    // The job's own while it runs

    struct Usage {
        const WorldStreamTarget* Target;
        float Distance;
    };
    std::vector<Usage> Targets; ///< those that want this part
    int WantedLayer = NoLayer;  ///< that of the nearest of them
};

/// What a job knows of the world beyond its targets.
struct StreamConditions {
    float Distance = 0;  ///< metres, for models
    float TimeOfDay = 0; ///< hours
};

/// Base of everything that the world stream loads. Its collision and its models come and go separately. Hold it by
/// `shared_ptr`, and fill it in before handing it to the stream. Main thread only, but for what is marked as the job's.
class WorldItem : public Engine::TaskOwner, public std::enable_shared_from_this<WorldItem> {
public:
    static constexpr int CollisionPartIndex = 0;
    static constexpr int ModelsPartIndex = 1;
    static constexpr int PartCount = 2;

    virtual ~WorldItem() { EndTasks(); }

    virtual std::string Name() const = 0;
    virtual Vector3 GetPosition() const { return m_Position; }
    /// Moves its scene object too. For an item in the stream, use `WorldStream::SetItemPosition`.
    virtual void SetPosition(const Vector3& position);

    const std::shared_ptr<WorldCell>& Cell() const { return m_Cell; }
    const WorldItemPartData& GetPartData(int part) const { return m_PartData.at(part); }
    Engine::Ref<Engine::SceneObject> ModelsObject() const { return m_PartData[ModelsPartIndex].Object; }
    bool IsDestroyed() const { return m_Destroyed; }

    /// The parent of the parts' objects; it exists while either is loading or loaded.
    Engine::Ref<Engine::SceneObject> SceneObject;
    const ObjectDefinition* ModelInfo = nullptr; ///< without one, there is no collision
    float DrawDistance = 0;                      ///< metres
    uint8_t Interior = 0;

    // For the stream

    void SetCell(std::shared_ptr<WorldCell> cell);
    /// Fixes the position at which jobs see it. Only between jobs.
    void RecordPosition() { m_RecordedPosition = GetPosition(); }
    const Vector3& RecordedPosition() const { return m_RecordedPosition; }
    /// Queues or deletes each part, as the jobs have decided. Only between jobs.
    void ApplyUsage();
    /// Takes a part out of the load queue and begins its load.
    void StartLoading(int part);
    void DeletePart(int part);
    /// For good.
    void Delete();

    /// An attached item is filed wherever it is carried, and gets `Follow` between jobs.
    virtual bool IsAttached() const { return false; }
    virtual void Follow() {}

    // The job's. Each returns whether `ApplyUsage` is due.

    /// Decides which parts the target wants.
    bool Update(const WorldStreamTarget& target, const StreamConditions& conditions);
    bool TargetRemove(const WorldStreamTarget& target);
    /// Decides for all the targets that cover its cell, and forgets the others.
    bool UpdateAll(const StreamConditions& conditions);

protected:
    /// An override calls `LoadPart`. If it doesn't, the part is complete and empty.
    virtual void LoadCollision() {}
    virtual void LoadModels() {}
    /// Loads the model and instantiates it under the scene object, as "Collision" or "Models". A load that fails leaves
    /// the part complete and empty.
    void LoadPart(int part, std::string_view address);

    virtual void OnSceneObjectCreated() {}
    virtual void OnPartObjectCreated(int /*part*/, Engine::SceneObject&) {}
    /// `object` is dead already if it went with a parent.
    virtual void DestroyPartObject(int part, Engine::Ref<Engine::SceneObject> object);

    Vector3 m_Position;

private:
    Engine::Task<> AwaitPart(int part);
    void CreateObjectIfNotExists();
    void DestroyObjectIfNotUsed();
    void SetLoadingStatus(int part, WorldItemLoadingStatus status);
    void SetLoadingLayer(int part, int layer);
    void CountCollisionLoad(int change) const;

    bool SetPartUsage(int part, const WorldStreamTarget& target, bool wanted, float distance);
    bool UpdateWantedLayer(int part);
    bool IsVisibleAt(float timeOfDay) const;

    Vector3 m_RecordedPosition;
    std::array<WorldItemPartData, PartCount> m_PartData;
    std::shared_ptr<WorldCell> m_Cell;
    bool m_Destroyed = false;
};

} // namespace Drovik
