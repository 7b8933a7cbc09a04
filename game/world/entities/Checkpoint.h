#pragma once

#include "engine/assets/Asset.h"
#include "engine/model/Model.h"

namespace Drovik::Entities {

enum class CheckpointType { Simple, Race };

/// A marker in the world and on the page's map. There is at most one of each type; the server notices who reaches it.
class Checkpoint final : public Engine::Component {
public:
    /// Null while it is hidden.
    static Checkpoint* Get(CheckpointType type);

    /// One that is shown is moved. It settles on ground that lies just below.
    static void SetSimple(const Vector3& position, float size);
    static void SetRace(const Vector3& position, float size);
    /// The page has one mark, which goes with either.
    static void HideSimple() { Hide(CheckpointType::Simple); }
    static void HideRace() { Hide(CheckpointType::Race); }

private:
    static void Set(CheckpointType type, const Vector3& position, const Vector3& scale);
    static void Hide(CheckpointType type);

    void OnCreate() override { LoadModel(); }
    Engine::Task<> LoadModel();

    Engine::Asset<Engine::Model> m_Handle;
};

} // namespace Drovik::Entities
